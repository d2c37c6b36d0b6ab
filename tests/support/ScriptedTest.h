#pragma once
// A fixture whose scripted user answers message boxes and dialogs; the test
// fails when a box came unexpected, did not match, or an expectation was left.

#include <gtest/gtest.h>

#include <string>

#include "platform/Script.h"

class ScriptedTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& problem : User.Problems()) ADD_FAILURE() << problem;
  }
  TScriptedUser User;
};
