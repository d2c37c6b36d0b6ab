// The built zbtool under a limit of its address space, as a user's ulimit -v
// sets it: the largest input it takes costs a small multiple of its size,
// and running short of memory ends in a message and status 1, never in an
// abort.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tools/ToolFixture.h"

namespace {

constexpr size_t MiB = 1024 * 1024;
constexpr size_t InputLimit = 16 * MiB;  // the most that import reads

struct TLimitedRun {
  int Status = -1;  // the exit status; 128 + the signal when one ended it
  long PeakKiB = 0;
  std::string Err;
};

class MemoryBoundTest : public ToolTest {
 protected:
  // Runs zbtool with the arguments, standard input from the file at input,
  // in at most addressSpace bytes.
  TLimitedRun RunLimited(const std::vector<std::string>& args, const std::string& input, size_t addressSpace) {
    const std::string errPath = PathOf("stderr.txt");
    const pid_t child = fork();
    if (child == 0) {
      const rlimit limit{addressSpace, addressSpace};
      const int in = open(input.c_str(), O_RDONLY);
      const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int out = open("/dev/null", O_WRONLY);
      if (setrlimit(RLIMIT_AS, &limit) != 0 || in < 0 || err < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
          dup2(err, 2) < 0)
        _exit(120);
      std::vector<char*> argv{const_cast<char*>(ZBTOOL_PATH)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(ZBTOOL_PATH, argv.data());
      _exit(121);
    }
    TLimitedRun run;
    int raw = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &raw, 0, &usage) != child) return run;
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.PeakKiB = usage.ru_maxrss;
    run.Err = Read("stderr.txt");
    return run;
  }

  // A CSV of exactly the input limit whose one quoted field holds nothing
  // but line breaks.
  std::string LineBreaksCsv() {
    const std::string head = "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n\"", tail = "\",,,,,\r\n";
    return Write("breaks.csv", head + std::string(InputLimit - head.size() - tail.size(), '\n') + tail);
  }
};

#if ZB_SANITIZED
#define SKIP_WHEN_SANITIZED() GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves"
#else
#define SKIP_WHEN_SANITIZED() (void)0
#endif

class MemoryBoundSource : public MemoryBoundTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MemoryBoundSource, AFieldOfSixteenMebibytesOfLineBreaksIsRefusedInUnderSixtyFourMegabytes) {
  SKIP_WHEN_SANITIZED();
  const bool fromStandardInput = GetParam();
  const std::string csv = LineBreaksCsv();
  const std::string message =
      "Zeile 2, Feld 1 (Artikel): 16777158 Bytes lang, Platz ist für höchstens 80 Zeichen; keine Sammlung geschrieben\n";
  const std::string source = fromStandardInput ? "-" : csv;
  const TLimitedRun run = RunLimited({"import", source, "--category", "1", PathOf("neu.zbz")}, csv, 64 * MiB);
  EXPECT_EQ(run.Status, ExitFailure) << source << ": " << run.Err;
  EXPECT_EQ(run.Err, "zbtool: " + source + ": " + message) << source;
  RecordProperty(fromStandardInput ? "PeakKiBFromStandardInput" : "PeakKiB", std::to_string(run.PeakKiB));
  EXPECT_LT(run.PeakKiB, 64 * 1024) << source;
  EXPECT_LT(run.PeakKiB, 3 * static_cast<long>(InputLimit / 1024)) << source;  // a small multiple of the input
  EXPECT_FALSE(std::filesystem::exists(PathOf("neu.zbz")));
}

INSTANTIATE_TEST_SUITE_P(Import, MemoryBoundSource, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& row) {
  return row.param ? "FromStandardInput" : "FromAFile";
});

// Too little to hold the input: the failed allocation is caught at the top.
TEST_F(MemoryBoundTest, RunningShortOfMemoryEndsInAMessageAndStatusOne) {
  SKIP_WHEN_SANITIZED();
  const std::string csv = LineBreaksCsv();
  const TLimitedRun run = RunLimited({"import", csv, "--category", "1", PathOf("neu.zbz")}, csv, 20 * MiB);
  EXPECT_EQ(run.Status, ExitFailure) << run.Err;
  EXPECT_EQ(run.Err, "zbtool: nicht genügend Speicher; nichts geschrieben\n");
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"breaks.csv", "stderr.txt"}));
}

TEST_F(MemoryBoundTest, AnImportFromStandardInputIntoTheSameFileIsRefused) {
  const std::string csv = Write("a.csv", std::string_view("A,B,C,D,E,F\r\nx,,,,,\r\n"));
  const TLimitedRun run = RunLimited({"import", "-", "--category", "1", csv, "--force"}, csv, SIZE_MAX);
  EXPECT_EQ(run.Status, ExitFailure);
  EXPECT_EQ(run.Err, "zbtool: " + csv + ": ist die Eingabe selbst; keine Sammlung geschrieben\n");
  EXPECT_EQ(Read("a.csv"), "A,B,C,D,E,F\r\nx,,,,,\r\n");
}

}  // namespace
