#pragma once
// Telling a running instance of the program from one that has gone: a
// process id alone may have been given to another process since, so it goes
// with the moment that process started and the machine it runs on.

#include <cstdint>
#include <string>

struct TProcessMark {
  int32_t Pid = 0;
  uint64_t Start = 0;  // clock ticks after boot at which it started
  std::string Host;    // the machine's name, at most HostNameSize - 1 bytes

  bool operator==(const TProcessMark&) const = default;
};

constexpr size_t HostNameSize = 64;

namespace base {

TProcessMark OwnProcessMark();
// The mark of a process of this machine; Start 0 when there is none of that id.
TProcessMark MarkOfProcess(int32_t pid);

// False only when the process is known to be gone: it ran on this machine and
// no process of that id started at that moment lives now. A mark of another
// machine cannot be checked and counts as running.
bool MayBeRunning(const TProcessMark& mark);

}  // namespace base
