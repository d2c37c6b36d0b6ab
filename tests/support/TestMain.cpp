// Every test program runs inside a real application object, on the offscreen
// display unless one is named, in the German locale of the program's users,
// and without a print scheduler. A test that leaves a window on the screen
// fails.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/OpenWindows.h"

namespace {

// Runs once the test's fixture is gone, before the result is printed.
class TLeftWindowCheck : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const std::string& caption : OpenWindowCaptions())
      ADD_FAILURE() << "the window \"" << caption << "\" is still open after the test";
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // No test may print on the machine's printer: a test that wants a
  // scheduler starts its own (support/PrivateCups.h), others find none.
  setenv("CUPS_SERVER", "/nonexistent/zettlbox-test-cups.sock", 1);
  // Unsaved work and the marks of running instances go to a folder of the
  // test program's own, never into the user's state folder.
  char state[] = "/tmp/zb_test_state_XXXXXX";
  if (mkdtemp(state)) setenv("XDG_STATE_HOME", state, 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new TLeftWindowCheck);
  if (printer) listeners.Append(printer);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(state, ignored);
  return result;
}
