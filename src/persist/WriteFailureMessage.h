#pragma once
// The message of a save that failed, with the reason the writer found on a
// line of its own; the reason also goes to standard error, where a session's
// log keeps it.

#include <string>

#include "base/WriteFault.h"

class TWindow;

namespace persist {
// message and caption as the program shows them (UTF-8, "\r" for a break);
// path names the file on standard error.
void ShowWriteFailure(TWindow* owner, const std::string& message, const char* caption, const std::string& path,
                      const TWriteFailure& failure);

// The failure when the free space of a folder could not be asked (error is
// the system's) or is below what a save needs; None otherwise.
TWriteFailure RoomFailure(bool asked, int error, bool enough);
}  // namespace persist
