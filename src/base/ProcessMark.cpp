#include "base/ProcessMark.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "base/FileSystem.h"

namespace base {

namespace {

// Field 22 of /proc/PID/stat; the name in field 2 may hold blanks and
// parentheses, so counting starts behind its last ')'.
std::optional<uint64_t> StartOf(int32_t pid) {
  // Far more than the line's 52 numbers take.
  const std::string line = ReadFileStart("/proc/" + std::to_string(pid) + "/stat", 4096);
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  const char* at = line.c_str() + close + 1;
  for (int n = 3; n < 22; ++n) {
    at += std::strspn(at, " ");
    at += std::strcspn(at, " ");
  }
  at += std::strspn(at, " ");
  if (!std::isdigit(static_cast<unsigned char>(*at))) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const unsigned long long start = std::strtoull(at, &end, 10);
  if (errno != 0 || (*end != ' ' && *end != '\n' && *end != '\0')) return std::nullopt;
  return start;
}

std::string HostName() {
  char name[HostNameSize] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace

TProcessMark MarkOfProcess(int32_t pid) { return {pid, StartOf(pid).value_or(0), HostName()}; }

namespace {

TProcessMark gOwn;  // Pid 0 until asked for

void ForgetOwnMark() { gOwn = {}; }

}  // namespace

// A process's start never changes, nor, as far as its mark goes, its
// machine's name; a forked child forgets its parent's and asks for its own.
TProcessMark OwnProcessMark() {
  if (gOwn.Pid == 0) {
    static const bool forgetsOnFork = pthread_atfork(nullptr, nullptr, ForgetOwnMark) == 0;
    gOwn = MarkOfProcess(static_cast<int32_t>(getpid()));
    if (!forgetsOnFork) return std::exchange(gOwn, {});
  }
  return gOwn;
}

bool MayBeRunning(const TProcessMark& mark) {
  if (mark.Host != HostName()) return true;
  if (mark.Pid <= 0) return false;
  if (kill(mark.Pid, 0) != 0 && errno == ESRCH) return false;
  const std::optional<uint64_t> start = StartOf(mark.Pid);
  return !start || *start == mark.Start;
}

}  // namespace base
