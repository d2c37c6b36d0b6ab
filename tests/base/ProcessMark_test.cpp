// A running process is told from a gone one of the same id by the moment it
// started, which the kernel's record of it holds behind its name.
#include "base/ProcessMark.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Clock ticks since the machine started.
uint64_t TicksSinceBoot() {
  double seconds = 0;
  if (FILE* uptime = std::fopen("/proc/uptime", "r")) {
    if (std::fscanf(uptime, "%lf", &seconds) != 1) seconds = 0;
    std::fclose(uptime);
  }
  return static_cast<uint64_t>(seconds * static_cast<double>(sysconf(_SC_CLK_TCK)));
}

TEST(ProcessMark, AProcessIsToldFromAnotherOfItsIdThatStartedAtAnotherMoment) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Blanks and parentheses in the name, which the record shows in (...).
    prctl(PR_SET_NAME, "a) 1 2 (b");
    const char byte = 'x';
    if (write(ready[1], &byte, 1) == 1) pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  close(ready[1]);

  const TProcessMark own = base::OwnProcessMark();
  const TProcessMark mark = base::MarkOfProcess(child);
  EXPECT_EQ(mark.Pid, child);
  EXPECT_GT(own.Start, 0u);
  EXPECT_GE(mark.Start, own.Start);
  EXPECT_LE(mark.Start, TicksSinceBoot() + 1);
  EXPECT_FALSE(own.Host.empty());
  EXPECT_EQ(mark.Host, own.Host);
  EXPECT_TRUE(base::MayBeRunning(mark));
  TProcessMark reused = mark;
  reused.Start += 1;
  EXPECT_FALSE(base::MayBeRunning(reused));

  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(base::MarkOfProcess(child).Start, 0u);
  EXPECT_FALSE(base::MayBeRunning(mark));
}

}  // namespace
