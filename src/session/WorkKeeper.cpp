#include "session/WorkKeeper.h"

#include "persist/RunningInstances.h"

namespace {

// The current record with the text of the fields in place of its own, when
// they differ from it.
std::optional<TEditedRecord> EditedRecord(const TRecordStore& store, const TSessionView& view) {
  const TArticle* record = store.CurrentRecord();
  if (!record) return std::nullopt;
  TArticle edited = *record;
  bool differs = false;
  for (int k = 1; k <= FieldCount; ++k) {
    const std::string text = view.FieldText(k);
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
  if (!State) return;
  platform::StopWatchingSessionEnd();
  Keep(WindowGoing);
  persist::ForgetHeldFile();
}

bool TWorkKeeper::Start(TCollectionState& state, TSessionView& view) {
  State = &state;
  View = &view;
  const bool recovered = persist::OfferRecovery(state, view, File);
  platform::WatchSessionEnd(WorkKeepingTickMs, [this](TSessionEnd moment) { Keep(moment); });
  return recovered;
}

// While the window goes its fields may have gone before it: their text is
// then the one the last look saw. A lost display leaves them in memory,
// where reading them asks nothing of the display.
void TWorkKeeper::Keep(std::optional<TSessionEnd> moment) {
  if (!State) return;
  if (moment) Edited = EditedRecord(State->Store, *View);
  if (Edited)
    File.Keep(*State, Edited->Position, &Edited->Record);
  else
    File.Keep(*State);
}
