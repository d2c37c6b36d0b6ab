#pragma once
// The user's record operations of the main window (add, delete, select,
// switch set): the store's change, the messages that refuse or confirm it,
// and the display that follows.

class TRecordStore;
class TStoreDisplay;

void AddRecord(TRecordStore& store, TStoreDisplay& display);
void DeleteCurrentRecord(TRecordStore& store, TStoreDisplay& display);
void SelectCurrentRecord(TRecordStore& store, TStoreDisplay& display);
void SwitchSet(TRecordStore& store, TStoreDisplay& display);
