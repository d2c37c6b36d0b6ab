/*
 * Turns a failed write into a message box, plus a stderr line when a reason is known, and a
 * free-space query into a failure record.
 */
#include "persist/WriteFailureMessage.h"

#include <cstdio>

#include "base/Charset.h"
#include "platform/MessageBox.h"

namespace persist {

void ShowWriteFailure(TWindow* owner, const std::string& message, const char* caption, const std::string& path,
                      const TWriteFailure& failure) {
  std::string text = message;
  const std::string reason = base::WriteFailureText(failure);
  if (!reason.empty()) {
    text += "\r" + reason;
    std::fprintf(stderr, "zettlbox: %s: %s\n", path.c_str(), reason.c_str());
  }
  platform::MessageBox(owner, base::Ansi(text), base::Ansi(caption), MB_ICONEXCLAMATION);
}

// error counts only when asked is false; 30 bytes free where SaveCollection needs 40 gives
// DiskFull with error 0.
TWriteFailure RoomFailure(bool asked, int error, bool enough) {
  if (!asked) return {base::FaultOfError(error), error, {}};
  if (!enough) return {TWriteFault::DiskFull, 0, {}};
  return {};
}

}  // namespace persist
