/*
 * Keeps the state each variable had before its first Set and writes it back in the destructor.
 */
#pragma once
// Sets or clears environment variables for one test and puts them back.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

class TScopedEnvironment {
 public:
  ~TScopedEnvironment() {
    for (const auto& [name, value] : Saved)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  void Set(const std::string& name, const char* value) {
    // A second Set of the same name must not save again, or the test's own value would be
    // restored.
    if (!Saved.count(name)) {
      const char* old = std::getenv(name.c_str());
      Saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> Saved;
};
