#include "platform/Printer.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/testing/Script.h"
#include "support/ScopedEnvironment.h"

namespace fs = std::filesystem;

namespace {

// A line of printer output with the bytes that a text stream could lose.
const std::string Sample = std::string("Seite 1\r\n") + '\0' + "\x1B@" + "\xCD\xCD\xC4" + "\r\n";

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zb-prn-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir = pattern;
  }
  void TearDown() override { fs::remove_all(Dir); }

  // A stand-in for one of the spooler's programs, found first on PATH.
  void FakeProgram(const std::string& name, const std::string& body) {
    const std::string path = Dir + "/bin/" + name;
    fs::create_directories(Dir + "/bin");
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
    Environment.Set("PATH", (Dir + "/bin:/usr/bin:/bin").c_str());
  }
  void FakeSpoolerAnswer(const std::string& answer) {
    std::ofstream(Dir + "/answer") << answer;
    FakeProgram("lpstat", "[ \"$LC_ALL\" = C ] || { echo 'Planer läuft'; exit 0; }\n"
                          "echo \"$@\" >" + Dir + "/lpstat-args\ncat " + Dir + "/answer\n");
  }

  std::string Dir;
  TScopedEnvironment Environment;
};

}  // namespace

TEST_F(PrinterTest, ScriptedFileReceivesExactlyTheBytes) {
  TScriptedUser user;
  user.PrintToFile(Dir + "/prn");
  const std::string large(10000, 'x');  // more than the channel buffers at once

  TPrinterChannel channel;
  ASSERT_TRUE(channel.Open());
  EXPECT_TRUE(channel.Write(Sample));
  EXPECT_TRUE(channel.Write(large));
  EXPECT_TRUE(channel.Write(""));
  EXPECT_TRUE(channel.Close());
  EXPECT_FALSE(channel.IsOpen());
  EXPECT_EQ(ReadFile(Dir + "/prn"), Sample + large);

  // Every job starts anew, as on a real device.
  ASSERT_TRUE(channel.Open());
  EXPECT_TRUE(channel.Write("2"));
  EXPECT_TRUE(channel.Close());
  EXPECT_EQ(ReadFile(Dir + "/prn"), "2");
}

TEST_F(PrinterTest, UnavailablePrinterFailsBeforeAnythingIsWritten) {
  TScriptedUser user;
  for (const std::string& path : {std::string(), Dir + "/fehlt/prn"}) {
    user.PrintToFile(path);
    TPrinterChannel channel;
    EXPECT_FALSE(channel.Open()) << path;
    EXPECT_EQ(channel.Failure(), TPrinterFailure::NotReady) << path;
    EXPECT_FALSE(channel.Close());
    EXPECT_EQ(channel.Failure(), TPrinterFailure::NotReady) << "closing keeps the reason";
    EXPECT_FALSE(channel.Write("x"));
  }
  EXPECT_FALSE(fs::exists(Dir + "/fehlt"));
}

TEST_F(PrinterTest, ChannelThatWasNeverOpenedRefusesWork) {
  TPrinterChannel channel;
  EXPECT_FALSE(channel.Write("x"));
  EXPECT_EQ(channel.Failure(), TPrinterFailure::NotOpen);
  EXPECT_FALSE(channel.Close());
}

TEST_F(PrinterTest, MissingSpoolerProgramsMeanNoSpooler) {
  fs::create_directories(Dir + "/leer");
  Environment.Set("PATH", (Dir + "/leer").c_str());
  TPrinterChannel channel;
  EXPECT_FALSE(channel.Open());
  EXPECT_EQ(channel.Failure(), TPrinterFailure::NoSpooler);
  EXPECT_FALSE(channel.IsOpen());
}

TEST_F(PrinterTest, SpoolerAnswersDecideWhetherThePrinterIsReady) {
  struct Case { const char* Answer; const char* Printer; } cases[] = {
      {"scheduler is running\nsystem default destination: laser\nlaser accepting requests since Mon\n", "laser"},
      {"scheduler is running\nsystem default destination: laser/entwurf\nlaser accepting requests since Mon\n",
       "laser/entwurf"},
      {"scheduler is not running\nNo system default destination\n", nullptr},
      {"scheduler is running\nNo system default destination\nlaser accepting requests since Mon\n", nullptr},
      {"scheduler is running\nsystem default destination: laser\nlaser not accepting requests since Mon -\n", nullptr},
      {"scheduler is running\nsystem default destination: laser\nlaserjet accepting requests since Mon\n", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    FakeSpoolerAnswer(c.Answer);
    TPrinterFailure failure = TPrinterFailure::None;
    std::string detail;
    const std::optional<std::string> printer = DefaultPrinter(&failure, &detail);
    if (c.Printer) {
      EXPECT_EQ(printer, std::string(c.Printer)) << c.Answer;
    } else {
      EXPECT_FALSE(printer.has_value()) << c.Answer;
      EXPECT_EQ(failure, TPrinterFailure::NotReady) << c.Answer;
      EXPECT_FALSE(detail.empty()) << c.Answer;
    }
  }
  EXPECT_EQ(ReadFile(Dir + "/lpstat-args"), "-r -d -a\n");
}

TEST_F(PrinterTest, JobGoesRawToTheDefaultQueueThroughLp) {
  FakeSpoolerAnswer("scheduler is running\nsystem default destination: laser\nlaser accepting requests\n");
  FakeProgram("lp", "echo \"$@\" >" + Dir + "/lp-args\ncat >" + Dir + "/job\n");
  TPrinterChannel channel;
  ASSERT_TRUE(channel.Open()) << channel.FailureDetail();
  EXPECT_TRUE(channel.Write(Sample));
  EXPECT_TRUE(channel.Close()) << channel.FailureDetail();
  EXPECT_EQ(ReadFile(Dir + "/job"), Sample);
  EXPECT_EQ(ReadFile(Dir + "/lp-args"), "-s -o raw\n");
}

TEST_F(PrinterTest, RefusedJobFailsAtClose) {
  FakeSpoolerAnswer("scheduler is running\nsystem default destination: laser\nlaser accepting requests\n");
  FakeProgram("lp", "cat >/dev/null\necho 'lp: Drucker voll' >&2\nexit 1\n");
  TPrinterChannel channel;
  ASSERT_TRUE(channel.Open());
  EXPECT_TRUE(channel.Write(Sample));
  EXPECT_FALSE(channel.Close());
  EXPECT_EQ(channel.Failure(), TPrinterFailure::JobRefused);
  EXPECT_EQ(channel.FailureDetail(), "lp: Drucker voll");
}

TEST_F(PrinterTest, SpoolerThatStopsReadingGivesAWriteErrorNotASignal) {
  FakeSpoolerAnswer("scheduler is running\nsystem default destination: laser\nlaser accepting requests\n");
  FakeProgram("lp", "exit 3\n");
  TPrinterChannel channel;
  ASSERT_TRUE(channel.Open());
  const std::string page(1000, 'x');
  bool written = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (written && std::chrono::steady_clock::now() < deadline) written = channel.Write(page);
  EXPECT_FALSE(written);
  EXPECT_EQ(channel.Failure(), TPrinterFailure::WriteFailed);
  EXPECT_FALSE(channel.Write("x"));
  EXPECT_FALSE(channel.Close());
  EXPECT_EQ(channel.Failure(), TPrinterFailure::WriteFailed);
}

// Through the real spooler: the test queue's jobs land in a file.
TEST(PrinterSpooler, BytesArriveUnchangedThroughTheDefaultQueue) {
  // Serialises runs of this test, which all share the one queue.
  const int lock = open("/tmp/zettlbox-cups.lock", O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);

  const std::string script = fs::weakly_canonical(ZB_TEST_DATA_DIR "/../../../scripts/cups-test-queue.sh").string();
  FILE* setup = popen(("bash '" + script + "' 2>&1").c_str(), "r");
  ASSERT_NE(setup, nullptr);
  std::string said;
  char chunk[512];
  while (fgets(chunk, sizeof chunk, setup) != nullptr) said += chunk;
  const int status = pclose(setup);
  if (status != 0) {
    close(lock);
    // CI runs as root on a machine set up for this test: there it must not be skipped.
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true" && geteuid() == 0) FAIL() << "no spooler in CI: " << said;
    GTEST_SKIP() << "no spooler for the test: " << said;
  }
  while (!said.empty() && said.back() == '\n') said.pop_back();
  const std::string out = said.substr(said.rfind('\n') + 1);

  TScopedEnvironment environment;
  environment.Set("LPDEST", nullptr);
  environment.Set("PRINTER", nullptr);
  EXPECT_EQ(DefaultPrinter(), "zettlbox-test");
  fs::remove(out);

  TPrinterChannel channel;
  ASSERT_TRUE(channel.Open()) << channel.FailureDetail();
  EXPECT_TRUE(channel.Write(Sample));
  EXPECT_TRUE(channel.Write("Ende\r\n"));
  ASSERT_TRUE(channel.Close()) << channel.FailureDetail();

  std::optional<std::string> arrived;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (arrived != Sample + "Ende\r\n" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    arrived = ReadFile(out);
  }
  EXPECT_EQ(arrived, Sample + "Ende\r\n") << "output file " << out;
  close(lock);
}
