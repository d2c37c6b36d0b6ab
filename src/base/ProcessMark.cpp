#include "base/ProcessMark.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace base {

namespace {

// Field 22 of /proc/PID/stat; the name in field 2 may hold blanks and
// parentheses, so counting starts behind its last ')'.
std::optional<uint64_t> StartOf(int32_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int n = 3; n <= 22; ++n)
    if (!(fields >> field)) return std::nullopt;
  try {
    return std::stoull(field);
  } catch (...) {
    return std::nullopt;
  }
}

std::string HostName() {
  char name[HostNameSize] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace

TProcessMark MarkOfProcess(int32_t pid) { return {pid, StartOf(pid).value_or(0), HostName()}; }

TProcessMark OwnProcessMark() { return MarkOfProcess(static_cast<int32_t>(getpid())); }

bool MayBeRunning(const TProcessMark& mark) {
  if (mark.Host != HostName()) return true;
  if (mark.Pid <= 0) return false;
  if (kill(mark.Pid, 0) != 0 && errno == ESRCH) return false;
  const std::optional<uint64_t> start = StartOf(mark.Pid);
  return !start || *start == mark.Start;
}

}  // namespace base
