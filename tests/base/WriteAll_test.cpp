/*
 * Checks that base::WriteAll and base::WriteAllAt put every byte through or fail with the system's
 * errno. The pipe fixture forces short writes: a test hands its write call to Received, which runs
 * it on a second thread, waits for the pipe to fill, sends signals, then drains the pipe and joins
 * the thread. The bare write test shows that this really cuts a write short, without which the
 * WriteAll test would prove little. The other tests use devices that refuse writes and a scratch
 * file for the offset.
 */
#include "base/WriteAll.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "support/RowName.h"
#include "support/ScratchFolder.h"

namespace {

// Needed although it does nothing: by default SIGUSR1 ends the process, and an ignored signal
// would not interrupt a blocked write.
void NoteSignal(int) {}

// A pipe whose writer is stopped short by signals: the pipe holds less than is
// written and nobody reads until the writer has been interrupted, so that each
// write returns early, first with what fitted, then with EINTR.
class InterruptedPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    struct sigaction action{};
    action.sa_handler = NoteSignal;  // without SA_RESTART, so that a blocked write gives up
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &OldAction), 0);
    ASSERT_EQ(pipe2(Ends, O_CLOEXEC), 0);
    Capacity = fcntl(Ends[1], F_GETPIPE_SZ);
    ASSERT_GT(Capacity, 0);
    // With a pipe of 65536 bytes this makes 1048576. The pattern repeats after 23 letters, so a
    // lost or doubled piece of 4096 bytes shifts what follows by two letters and shows in the
    // comparison.
    for (size_t i = 0; i < 16 * static_cast<size_t>(Capacity); ++i) Bytes += static_cast<char>('a' + i % 23);
  }
  void TearDown() override {
    close(Ends[0]);
    close(Ends[1]);
    sigaction(SIGUSR1, &OldAction, nullptr);
  }

  // Runs write on a thread of its own, interrupts it while the pipe is full
  // and then reads everything it put through.
  std::string Received(const std::function<void()>& write) {
    std::atomic<bool> done = false;
    std::thread writer([&] {
      write();
      done = true;
    });
    WaitUntilFull();
    for (int i = 0; i < 4 && !done; ++i) {
      pthread_kill(writer.native_handle(), SIGUSR1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string got;
    char chunk[4096];
    // The writer may finish with bytes still in the pipe, so both conditions count. done is tested
    // first: once it is set, nothing more can arrive.
    while (!done || Pending() > 0) {
      // The write end stays open in this process, so a read from the empty pipe would block
      // instead of reporting the end; asking for 0 bytes returns at once.
      const ssize_t n = read(Ends[0], chunk, Pending() > 0 ? sizeof chunk : 0);
      if (n > 0) got.append(chunk, static_cast<size_t>(n));
      else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    writer.join();
    return got;
  }

  int Pending() const {
    int n = 0;
    ioctl(Ends[0], FIONREAD, &n);
    return n;
  }
  // Ends only if the writer offers at least Capacity bytes.
  void WaitUntilFull() const {
    while (Pending() < Capacity) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  int Ends[2] = {-1, -1};
  int Capacity = 0;
  std::string Bytes;
  struct sigaction OldAction{};
};

}  // namespace

TEST_F(InterruptedPipe, ABareWriteStopsShort) {
  ssize_t written = 0;
  const std::string got = Received([&] { written = write(Ends[1], Bytes.data(), Bytes.size()); });
  EXPECT_GT(written, 0);
  EXPECT_LT(static_cast<size_t>(written), Bytes.size());
  EXPECT_EQ(got, Bytes.substr(0, static_cast<size_t>(written)));
}

TEST_F(InterruptedPipe, WriteAllCarriesOnUntilEveryByteIsThrough) {
  bool written = false;
  const std::string got = Received([&] { written = base::WriteAll(Ends[1], Bytes); });
  EXPECT_TRUE(written);
  EXPECT_EQ(got.size(), Bytes.size());
  EXPECT_TRUE(got == Bytes);
}

namespace {

struct TRefusedWrite {
  const char* Name;
  const char* Device;
  int Flags;
  int Error;
};

class WriteAllRefused : public ::testing::TestWithParam<TRefusedWrite> {};

}  // namespace

TEST_P(WriteAllRefused, FailsWithTheSystemsReason) {
  const int fd = open(GetParam().Device, GetParam().Flags | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  errno = 0;
  EXPECT_FALSE(base::WriteAll(fd, "Zeitung"));
  EXPECT_EQ(errno, GetParam().Error);
  // Cleared again, so that the value left by the first call cannot satisfy the second check.
  errno = 0;
  EXPECT_FALSE(base::WriteAllAt(fd, "Zeitung", 3));
  EXPECT_EQ(errno, GetParam().Error);
  close(fd);
}

INSTANTIATE_TEST_SUITE_P(Devices, WriteAllRefused,
                         ::testing::Values(TRefusedWrite{"FullDevice", "/dev/full", O_WRONLY, ENOSPC},
                                           TRefusedWrite{"OpenedForReading", "/dev/null", O_RDONLY, EBADF}),
                         TRowName());

TEST(WriteAllAt, WritesAtTheOffsetAndLeavesThePositionAlone) {
  TScratchFolder folder("zb-writeall");
  ASSERT_FALSE(folder.Path.empty());
  const std::string path = folder.Path + "/datei";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(base::WriteAll(fd, "0123456789"));
  ASSERT_EQ(lseek(fd, 2, SEEK_SET), 2);
  EXPECT_TRUE(base::WriteAllAt(fd, "abc", 5));
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 2);
  // Ten bytes go into sixteen zeroed ones, so the text ends with a NUL.
  char back[16] = {};
  EXPECT_EQ(pread(fd, back, sizeof back, 0), 10);
  EXPECT_STREQ(back, "01234abc89");
  close(fd);
}
