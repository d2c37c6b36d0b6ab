#pragma once
// The user's record operations of the main window (add, delete, select,
// switch set): the store's change, the messages that refuse or confirm it,
// and the display that follows.

class TRecordStore;
class TClippingHost;

void AddRecord(TRecordStore& store, TClippingHost& display);
void DeleteCurrentRecord(TRecordStore& store, TClippingHost& display);
void SelectCurrentRecord(TRecordStore& store, TClippingHost& display);
void SwitchSet(TRecordStore& store, TClippingHost& display);
