#pragma once
// The session's unsaved work kept safe for the whole run: the start
// offers what an earlier run left, and from then on the recovery file
// follows the work within a tick of each change, at once when a signal, a
// lost display or the session manager ends the run.

#include <cstdint>
#include <optional>

#include "commands/SessionView.h"
#include "persist/Recovery.h"
#include "platform/SessionEnd.h"
#include "store/Article.h"

// The fields' text not yet confirmed: the full set's position of the current
// record and the record as the fields show it.
struct TEditedRecord {
  uint16_t Position = 0;
  TArticle Record;
};

class TWorkKeeper {
 public:
  TWorkKeeper() = default;
  ~TWorkKeeper();  // keeps what is unsaved, and this instance lets its file go
  TWorkKeeper(const TWorkKeeper&) = delete;
  TWorkKeeper& operator=(const TWorkKeeper&) = delete;

  // After the settings were read: the offer, then the watch. True when the
  // offered work came back. Both must outlive the keeper's watch.
  [[nodiscard]] bool Start(TCollectionState& state, TSessionView& view);

 private:
  // moment: why; WindowGoing when the window is on its way out.
  void Keep(std::optional<TSessionEnd> moment);
  static constexpr std::optional<TSessionEnd> WindowGoing = std::nullopt;

  TCollectionState* State = nullptr;
  TSessionView* View = nullptr;
  TRecoveryKeeper File;
  std::optional<TEditedRecord> Edited;  // as the last look at the window found it
};

inline constexpr int WorkKeepingTickMs = 500;
