#pragma once
// A fixture whose scripted user answers message boxes and dialogs; the test
// fails when a box came unexpected, did not match, or an expectation was left,
// and when a dialog driver reached for a control that was not there.

#include <gtest/gtest.h>

#include <string>

#include "platform/Dialog.h"
#include "testing/Script.h"

class ScriptedTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& problem : User.Problems()) ADD_FAILURE() << problem;
    for (const std::string& problem : TakeScriptProblems()) ADD_FAILURE() << problem;
  }
  TScriptedUser User;
};
