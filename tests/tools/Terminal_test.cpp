// The built zbtool with its output on a pseudo-terminal: a file whose name
// and texts carry terminal commands and line breaks shows them escaped in
// every command, and no line it prints is not its own. Through a pipe the
// CSV keeps the texts as they are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/RowName.h"
#include "tools/ToolFixture.h"

extern char** environ;

namespace {

struct TTerminalRun {
  int Status = -1;
  std::string Shown;  // standard output and error as the terminal got them
};

// Runs zbtool with standard output and error on a new pseudo-terminal in raw
// mode (so that its bytes pass as they are) and collects what it shows.
TTerminalRun RunOnTerminal(const std::vector<std::string>& args) {
  TTerminalRun run;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return run;
  termios mode{};
  tcgetattr(slave, &mode);
  cfmakeraw(&mode);
  tcsetattr(slave, TCSANOW, &mode);
  std::vector<std::string> words = {ZBTOOL_PATH};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, slave, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, slave, STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, master);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(slave);
  if (started == 0) {
    // Read until the child has gone and nothing is left (EIO once the last
    // holder of the other side closed it).
    char chunk[4096];
    for (;;) {
      pollfd ready{master, POLLIN, 0};
      if (poll(&ready, 1, 10000) <= 0) break;
      const ssize_t got = read(master, chunk, sizeof chunk);
      if (got <= 0) break;
      run.Shown.append(chunk, static_cast<size_t>(got));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(master);
  return run;
}

class TerminalTest : public ToolTest {
 protected:
  // A name with a title command and a line break that would fake a hit, and
  // texts with colour and clear-screen commands.
  std::string HostileFile() {
    const std::vector<TArticle> records = {
        ArticleOf({"Bonn \x1B[31mrot\x1B[0m", "\x1B[2J", "Zeile\r\n/x.zbz:9: gef\xE4lscht", "\x9D" "0;Titel\x07", "",
                   ""})};
    return Write("a\x1B]0;Titel\x07\nx.zbz:7: gef\xC3\xA4lscht.zbz", CollectionBytes("ZT", records));
  }
};

struct TTerminalCall {
  const char* Name;
  std::vector<std::string> Args;  // '@' at the start of an argument stands for the hostile file's path
  int Status;
  const char* Escaped;  // how the escape character shows
};

void PrintTo(const TTerminalCall& c, std::ostream* out) { *out << c.Name; }

const TTerminalCall kTerminalCalls[] = {
    {"search", {"search", "bonn", "@"}, ExitSuccess, "\\x1B"},
    {"search csv", {"search", "--format", "csv", "bonn", "@"}, ExitSuccess, "\\x1B"},
    {"search json", {"search", "--format", "json", "bonn", "@"}, ExitSuccess, "\\u001b"},
    {"export csv", {"export", "--format", "csv", "@"}, ExitSuccess, "\\x1B"},
    {"export json", {"export", "--format", "json", "@"}, ExitSuccess, "\\u001b"},
    {"info", {"info", "@"}, ExitSuccess, "\\x1B"},
    {"check", {"check", "@"}, ExitSuccess, "\\x1B"},
    {"missing file", {"search", "bonn", "@\x1B[2J"}, ExitUsage, "\\x1B"},
    {"wrong argument", {"export", "--format", "\x1B[2J", "@"}, ExitUsage, "\\x1B"},
};

class TerminalCall : public TerminalTest, public ::testing::WithParamInterface<TTerminalCall> {};

TEST_P(TerminalCall, NothingThatFilesCarryReachesTheTerminalRaw) {
  const TTerminalCall& call = GetParam();
  const std::string path = HostileFile();
  std::vector<std::string> args;
  for (const std::string& arg : call.Args) args.push_back(arg.starts_with('@') ? path + arg.substr(1) : arg);
  const TTerminalRun run = RunOnTerminal(args);
  EXPECT_EQ(run.Status, call.Status) << run.Shown;
  for (const char* raw : {"\x1B", "\x07", "\xC2\x9D", "\nx.zbz"})
    EXPECT_EQ(run.Shown.find(raw), std::string::npos) << run.Shown;
  EXPECT_NE(run.Shown.find(call.Escaped), std::string::npos) << run.Shown;
}

INSTANTIATE_TEST_SUITE_P(Terminal, TerminalCall, ::testing::ValuesIn(kTerminalCalls), TRowName());

TEST_F(TerminalTest, AHitOnATerminalIsOneLineOfItsOwn) {
  const std::string path = HostileFile();
  const TTerminalRun search = RunOnTerminal({"search", "bonn", path});
  EXPECT_EQ(std::count(search.Shown.begin(), search.Shown.end(), '\n'), 1) << search.Shown;
  EXPECT_NE(search.Shown.find("\\x0Ax.zbz:7: gef\xC3\xA4lscht.zbz:1: Bonn \\x1B[31mrot\\x1B[0m | \\x1B[2J | "
                              "Zeile\\x0D\\x0A/x.zbz:9: gef\xC3\xA4lscht | \\x9D0;Titel\\x07 |  | \n"),
            std::string::npos)
      << search.Shown;
}

TEST_F(TerminalTest, XlsxIsNotPrintedOnATerminal) {
  const std::string path = Write("a.zbz", CollectionBytes("ZT", NumberedRecords(2)));
  const TTerminalRun run = RunOnTerminal({"export", "--format", "xlsx", path});
  EXPECT_EQ(run.Status, ExitUsage);
  EXPECT_NE(run.Shown.find("zbtool: XLSX ist keine Ausgabe für das Terminal; mit -o DATEI.xlsx in eine Datei "
                           "schreiben"),
            std::string::npos)
      << run.Shown;
  EXPECT_EQ(run.Shown.find("PK"), std::string::npos);
}

TEST_F(TerminalTest, ThroughAPipeTheCsvKeepsTheTexts) {
  const std::string path = HostileFile();
  const TRun run = Run({"export", "--format", "csv", path});
  EXPECT_EQ(run.Status, ExitSuccess);
  EXPECT_NE(run.Out.find("Bonn \x1B[31mrot\x1B[0m,\x1B[2J,\"Zeile\r\n/x.zbz:9: gef\xC3\xA4lscht\""), std::string::npos)
      << run.Out;
}

}  // namespace
