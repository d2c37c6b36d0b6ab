/*
 * Appends the name of each reporting call to Calls, while the two queries answer from fields the
 * test sets.
 */
#include "support/RecordingDisplay.h"

#include <utility>

TWindow* TRecordingDisplay::MessageOwner() { return Owner; }
void TRecordingDisplay::ShowRecord() { Calls.push_back("ShowRecord"); }
void TRecordingDisplay::ShowStatus() { Calls.push_back("ShowStatus"); }
void TRecordingDisplay::ShowSetName() { Calls.push_back("ShowSetName"); }
void TRecordingDisplay::FocusFirstField() { Calls.push_back("FocusFirstField"); }
bool TRecordingDisplay::TableOpen() { return IsTableOpen; }

void TRecordingDisplay::ShortenTable() {
  Calls.push_back("ShortenTable");
  if (TableRows > 0) --TableRows;
}

// Moves the list out and leaves an empty one, so calls can be checked step by step.
std::vector<std::string> TRecordingDisplay::TakeCalls() { return std::exchange(Calls, {}); }
