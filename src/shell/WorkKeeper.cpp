#include "shell/WorkKeeper.h"

#include "persist/RunningInstances.h"
#include "platform/Controls.h"
#include "shell/ClippingWindow.h"

namespace {

// The current record with the text of the fields in place of its own, when
// they differ from it.
std::optional<TEditedRecord> EditedRecord(const TClippingWindow& window) {
  const TRecordStore& store = window.State.Store;
  const TArticle* record = store.CurrentRecord();
  if (!record) return std::nullopt;
  TArticle edited = *record;
  bool differs = false;
  for (int k = 1; k <= 6; ++k) {
    const TEdit& edit = window.Edit(k);
    const std::string text = edit.GetText(edit.TextLength());
    if (text == record->Field(k)) continue;
    edited.SetField(k, text);
    differs = true;
  }
  if (!differs) return std::nullopt;
  for (uint16_t i = 1; i <= store.Count(FullSet); ++i)
    if (store.RecordAt(FullSet, i) == record) return TEditedRecord{i, edited};
  return std::nullopt;
}

}  // namespace

TWorkKeeper::~TWorkKeeper() {
  if (!Window) return;
  platform::StopWatchingSessionEnd();
  Keep(WindowGoing);
  ForgetHeldFile();
}

void TWorkKeeper::Start(TClippingWindow& window) {
  Window = &window;
  // Work that came back is shown by the start that follows, as any loaded work.
  static_cast<void>(OfferRecovery(window.State, window, File));
  platform::WatchSessionEnd(WorkKeepingTickMs, [this](TSessionEnd moment) { Keep(moment); });
}

// While the window goes its fields may have gone before it: their text is
// then the one the last look saw. A lost display leaves them in memory,
// where reading them asks nothing of the display.
void TWorkKeeper::Keep(std::optional<TSessionEnd> moment) {
  if (!Window) return;
  if (moment) Edited = EditedRecord(*Window);
  if (Edited)
    File.Keep(Window->State, Edited->Position, &Edited->Record);
  else
    File.Keep(Window->State);
}
