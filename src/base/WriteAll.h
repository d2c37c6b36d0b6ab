#pragma once
// The one loop that puts a whole byte string into a descriptor, for every
// writer of files and of the printer's script file.

#include <sys/types.h>

#include <string_view>

namespace base {

// Writes every byte at the descriptor's position, carrying on after a partial
// write or a signal that cut one short. False on failure, errno then telling
// why; a write that takes nothing without an error sets ENOSPC.
bool WriteAll(int fd, std::string_view bytes);

// The same from the offset at, leaving the descriptor's position alone.
bool WriteAllAt(int fd, std::string_view bytes, off_t at);

}  // namespace base
