#pragma once
// Names the rows of a parameterised test after their Name field, so that a
// failing row is reported, and can be run, by what it is about.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// A test name may hold letters, digits and '_' only; anything else becomes '_'.
inline std::string TestNameOf(std::string_view text) {
  std::string name;
  for (unsigned char c : text) name += std::isalnum(c) ? static_cast<char>(c) : '_';
  return name;
}

struct TRowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return TestNameOf(info.param.Name);
  }
};
