#pragma once
// The user's record operations of the main window (add, delete, select,
// switch set): the store's change, the messages that refuse or confirm it,
// and the display that follows.

class TRecordStore;
class TSessionView;

namespace shell {
void AddRecord(TRecordStore& store, TSessionView& display);
void DeleteCurrentRecord(TRecordStore& store, TSessionView& display);
void SelectCurrentRecord(TRecordStore& store, TSessionView& display);
void SwitchSet(TRecordStore& store, TSessionView& display);
}  // namespace shell
