/*
 * Both functions share one loop that offers the unwritten rest again until nothing is left; an
 * empty string succeeds without a system call.
 */
#include "base/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace base {

namespace {

// writeSome(data, size, done) is one write of the rest, done bytes in.
template <typename TWriteSome>
bool WriteEvery(std::string_view bytes, TWriteSome writeSome) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t taken = writeSome(bytes.data() + done, bytes.size() - done, done);
    if (taken > 0) {
      done += static_cast<size_t>(taken);
    } else if (taken < 0 && errno == EINTR) {
      continue;
    } else {
      // A result of 0 leaves errno stale; ENOSPC makes FaultOfError report DiskFull.
      if (taken == 0) errno = ENOSPC;
      return false;
    }
  }
  return true;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  return WriteEvery(bytes, [fd](const char* data, size_t size, size_t) { return write(fd, data, size); });
}

bool WriteAllAt(int fd, std::string_view bytes, off_t at) {
  return WriteEvery(bytes, [fd, at](const char* data, size_t size, size_t done) {
    // With at 100 and 30 of 50 bytes taken, the next call puts 20 bytes at 130.
    return pwrite(fd, data, size, at + static_cast<off_t>(done));
  });
}

}  // namespace base
