#pragma once
// Keeping this instance's unsaved work in its recovery file (RecoveryFile.h)
// and offering, at the start, the work that an instance left which ended
// without saving it.

#include <optional>
#include <string>
#include <vector>

#include "commands/SessionView.h"
#include "persist/CollectionState.h"

class TRecoveryKeeper {
 public:
  TRecoveryKeeper();
  // Afterwards the file holds the state when it has unsaved work (Modified,
  // or edited text standing in for the full set's record at editedAt), and
  // is gone when it has none. Writes only when the work changed since the
  // last call; the old file stays whole until the new one is on the disk.
  void Keep(const TCollectionState& state, uint16_t editedAt = 0, const TArticle* edited = nullptr);
  void Remove();
  const std::string& Path() const { return OwnPath; }

 private:
  std::string OwnPath;  // empty when there is no state directory
  std::vector<uint8_t> Kept;  // the bytes last written, without their time
  bool OnDisk = false;
};

namespace persist {
// The recovery file left by an instance that is no longer running, the newest
// when there are several; nothing when there is none.
[[nodiscard]] std::optional<std::string> LeftRecoveryFile();

// The start's question about a left recovery file. Yes brings its work back
// as unsaved work (the file goes once this instance keeps the work itself),
// No removes it. True when the work came back.
[[nodiscard]] bool OfferRecovery(TCollectionState& state, TSessionView& host, TRecoveryKeeper& keeper);
}  // namespace persist
