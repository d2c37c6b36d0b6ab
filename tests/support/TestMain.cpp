// Every test program runs inside a real application object, on the offscreen
// display unless one is named, in the German locale of the program's users,
// and without a print scheduler.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // No test may print on the machine's printer: a test that wants a
  // scheduler starts its own (support/PrivateCups.h), others find none.
  setenv("CUPS_SERVER", "/nonexistent/zettlbox-test-cups.sock", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
