// Saves killed at random moments, and the hidden files that killed saves
// leave: the next save of the same target removes them, and nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "format/CollectionFile.h"
#include "persist/PersistFixture.h"
#include "format/ReplacingFileWriter.h"
#include "support/ScratchFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

constexpr uint16_t LargeSave = 6000;  // 2.3 MB

// A save_helper process with its standard output on a pipe.
class THelper {
 public:
  explicit THelper(const Strings& args) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<std::string> words = {SAVE_HELPER_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawn(&Pid, SAVE_HELPER_PATH, &actions, nullptr, argv.data(), environ) != 0) Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    Output = pipeFds[0];
  }
  ~THelper() {
    if (Pid > 0) {
      kill(Pid, SIGKILL);
      Wait();
    }
    if (Output >= 0) close(Output);
  }

  // The next line of its output; nothing when it ends or stays silent.
  std::optional<std::string> Line(std::chrono::seconds patience = std::chrono::seconds(20)) {
    std::string line;
    for (;;) {
      pollfd poll_fd{Output, POLLIN, 0};
      if (poll(&poll_fd, 1, static_cast<int>(patience.count() * 1000)) != 1) return std::nullopt;
      char c = 0;
      if (read(Output, &c, 1) != 1) return std::nullopt;
      if (c == '\n') return line;
      line += c;
    }
  }
  // The wait status.
  int Wait() {
    int status = 0;
    if (Pid > 0) waitpid(Pid, &status, 0);
    Pid = -1;
    return status;
  }
  void Kill(int signal) { kill(Pid, signal); }
  pid_t Pid = -1;

 private:
  int Output = -1;
};

class KillDuringSaveTest : public ScratchFolderTest {
 protected:
  std::string PathOf(const std::string& name) const { return Dir + "/" + name; }

  // Field 1 of record i of version v reads "Fassung v Satz i", as the helper writes it.
  static bool SaveVersion(const std::string& target, unsigned version, uint16_t records) {
    TReplacingFileWriter writer;
    if (!writer.Open(target)) return false;
    bool written = format::WriteCollectionHeader(writer, 1, nullptr, records);
    for (unsigned i = 1; written && i <= records; ++i) {
      TArticle record;
      record.SetField(1, "Fassung " + std::to_string(version) + " Satz " + std::to_string(i));
      record.SetField(6, std::string(60, 'x'));
      written = format::WriteRecordBlock(writer, record);
    }
    return written && writer.Commit();
  }

  // The version of a whole file of that many records, read by the program's
  // own reader; nothing for a file that is cut short, mixed or damaged.
  static std::optional<unsigned> VersionOf(const std::string& path, uint16_t records) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    if (bytes.size() != HeaderSizeWithoutState + size_t{records} * TArticle::Size) return std::nullopt;
    TMemoryReader reader(bytes);
    const TCollectionHeader header = format::ReadCollectionHeader(reader, false);
    TFieldTable table;
    if (!header.Valid || !format::ReadFieldTable(reader, table) || table.RecordCount != records) return std::nullopt;
    std::optional<unsigned> version;
    for (unsigned i = 1; i <= records; ++i) {
      TArticle record;
      if (!format::ReadRecordBlock(reader, header.Version, table.Capacities, record)) return std::nullopt;
      unsigned v = 0, n = 0;
      const std::string field(record.Field(1));
      if (std::sscanf(field.c_str(), "Fassung %u Satz %u", &v, &n) != 2 || n != i) return std::nullopt;
      if (version && *version != v) return std::nullopt;
      version = v;
    }
    return version;
  }

  Strings HiddenEntries() const {
    Strings names;
    for (const std::string& name : DirectoryEntries(Dir))
      if (name != "ziel.zbz") names.push_back(name);
    return names;
  }
};

// Every kill lands somewhere in a run of back-to-back saves: while the data
// are written, at the flush, between link and rename, or between two saves.
TEST_F(KillDuringSaveTest, AKilledSaveLeavesTheOldOrTheNewFileWholeAndTheNextSaveCleansUp) {
  const std::string target = PathOf("ziel.zbz");
  unsigned ownVersion = 1000000;
  ASSERT_TRUE(SaveVersion(target, ownVersion, LargeSave));
  // One save's time, from the saves of this test itself.
  double saveSeconds = 0;
  for (int k = 0; k < 3; ++k) {
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(SaveVersion(target, ++ownVersion, LargeSave));
    saveSeconds = std::max(saveSeconds, std::chrono::duration<double>(Clock::now() - start).count());
  }

  std::mt19937 random(20240614);
  double spread = 2.5 * saveSeconds;
  constexpr int Rounds = 120;
  int oldKept = 0, newTaken = 0, byTerm = 0, asExport = 0;
  int leftHidden[2] = {0, 0};  // unnamed, named
  for (int round = 0; round < Rounds; ++round) {
    const bool named = round % 2 == 1;
    const int signal = round % 4 < 2 ? SIGKILL : SIGTERM;
    const bool exporting = round % 8 >= 4;
    SCOPED_TRACE("round " + std::to_string(round));
    THelper helper({"loop", target, std::to_string(LargeSave), exporting ? "export" : "collection",
                    named ? "named" : "unnamed"});
    ASSERT_GT(helper.Pid, 0);
    ASSERT_EQ(helper.Line(), "saving 1");
    std::uniform_real_distribution<double> moment(0, spread);
    std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
    helper.Kill(signal);
    const int status = helper.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the helper ended by itself: " << status;

    const std::optional<unsigned> version = VersionOf(target, LargeSave);
    ASSERT_TRUE(version) << "the target is not a whole file";
    (*version == ownVersion ? oldKept : newTaken)++;
    // The moments keep reaching both sides of the first rename, however fast the helper is.
    spread *= *version == ownVersion ? 1.1 : 0.95;
    const Strings hidden = HiddenEntries();
    ASSERT_LE(hidden.size(), 1u) << "more than the killed save's own file";
    if (!hidden.empty()) {
      EXPECT_TRUE(hidden.front().starts_with(".ziel.zbz.")) << hidden.front();
      ++leftHidden[named];
    }
    byTerm += signal == SIGTERM;
    asExport += exporting;

    ASSERT_TRUE(SaveVersion(target, ++ownVersion, LargeSave));
    EXPECT_EQ(HiddenEntries(), Strings{}) << "the next save left a hidden file";
    EXPECT_EQ(VersionOf(target, LargeSave), ownVersion);
  }
  std::printf("kills: %d (%d SIGKILL, %d SIGTERM; %d during exports); target old: %d, new: %d; "
              "a hidden file left: %d of %d unnamed, %d of %d named; after the next save: none\n",
              Rounds, Rounds - byTerm, byTerm, asExport, oldKept, newTaken, leftHidden[0], Rounds / 2, leftHidden[1],
              Rounds / 2);
  RecordProperty("kills", Rounds);
  RecordProperty("old_kept", oldKept);
  RecordProperty("new_taken", newTaken);
  RecordProperty("hidden_left_unnamed", leftHidden[0]);
  RecordProperty("hidden_left_named", leftHidden[1]);
  // The moments must have reached both sides of the rename.
  EXPECT_GT(oldKept, 0);
  EXPECT_GT(newTaken, 0);
}

TEST_F(KillDuringSaveTest, OnlyTheTargetsOwnFilesOfWritersThatAreGoneAreRemoved) {
  if (geteuid() != 0) GTEST_SKIP() << "a file of another user needs root";
  // Two long names alike but for their last byte keep their files apart.
  const std::string longA = PathOf(std::string(251, 'n') + ".zba");
  const std::string longB = PathOf(std::string(251, 'n') + ".zbb");
  const std::string shortA = PathOf("ziel.zbz");
  const std::string shortB = PathOf("ziel.zbz.zbz");
  for (const std::string& target : {longA, longB, shortB}) {
    THelper left({"leave", target, "named"});
    ASSERT_EQ(left.Wait(), 0) << target;
  }
  // shortA gets three: one of another user, one of a living writer, one of a dead one.
  THelper foreign({"leave", shortA, "named"});
  const pid_t foreignPid = foreign.Pid;
  ASSERT_EQ(foreign.Wait(), 0);
  std::string foreignName;
  for (const std::string& name : DirectoryEntries(Dir))
    if (name.starts_with(".ziel.zbz.~") && name.find("." + std::to_string(foreignPid) + ".") != std::string::npos)
      foreignName = name;
  ASSERT_FALSE(foreignName.empty());
  ASSERT_EQ(chown(PathOf(foreignName).c_str(), 4501, 4501), 0);
  THelper living({"hold", shortA, "named"});
  ASSERT_EQ(living.Line(), "ready");
  THelper dead({"leave", shortA, "named"});
  ASSERT_EQ(dead.Wait(), 0);
  ASSERT_EQ(DirectoryEntries(Dir).size(), 10u);  // four targets, six hidden files

  auto hiddenCount = [&] { return DirectoryEntries(Dir).size() - 4; };
  ASSERT_TRUE(SaveVersion(longB, 1, 3));
  EXPECT_EQ(hiddenCount(), 5u) << "longB's own file only";
  ASSERT_TRUE(SaveVersion(shortB, 1, 3));
  EXPECT_EQ(hiddenCount(), 4u) << "shortB's own file only";
  ASSERT_TRUE(SaveVersion(shortA, 1, 3));
  EXPECT_EQ(hiddenCount(), 3u) << "shortA's dead file only, not the foreign or the living one";
  EXPECT_TRUE(fs::exists(PathOf(foreignName)));

  living.Kill(SIGKILL);
  living.Wait();
  ASSERT_TRUE(SaveVersion(shortA, 2, 3));
  EXPECT_EQ(hiddenCount(), 2u) << "the writer that was living is gone now";
  ASSERT_TRUE(SaveVersion(longA, 1, 3));
  EXPECT_EQ(hiddenCount(), 1u);
  EXPECT_EQ(DirectoryEntries(Dir), (Strings{foreignName, longA.substr(Dir.size() + 1), longB.substr(Dir.size() + 1),
                                            "ziel.zbz", "ziel.zbz.zbz"}));
}

}  // namespace
