/*
 * Starts the program: a request that needs no window is printed with exit code 0, a faulty command
 * line goes to stderr with code 2, and otherwise the application's run gives the exit code.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ClippingApp.h"
#include "shell/CommandLine.h"

int main(int argc, char** argv) {
  // Help and version need no window system: answered before one is asked.
  const std::vector<std::string> given(argv + 1, argv + argc);
  if (const std::optional<std::string> answer = shell::AnswerWithoutWindows(given)) {
    std::fputs(answer->c_str(), stdout);
    return 0;
  }
  // Handed over before the application object exists; the parsing below reads app.Arguments(), not
  // argv.
  TApplication::SetCommandLine(argc, argv);
  TClippingApp app("Zettlbox");
  const TCommandLine line = shell::ParseCommandLine(app.Arguments());
  if (!line.Error.empty()) {
    std::fputs(line.Error.c_str(), stderr);
    return 2;
  }
  if (!line.File.empty()) app.OpenAtStart(line.File);
  return app.Run();
}
