/*
 * Adds each recorded call to one list in the order it comes, which Count searches and TakeCalls
 * empties.
 */
#include "support/RecordingHost.h"

#include <algorithm>
#include <utility>

void TRecordingHost::ShowRecord() { Calls.push_back("ShowRecord"); }
void TRecordingHost::ShowStatus() { Calls.push_back("ShowStatus"); }
void TRecordingHost::ShowSetName() { Calls.push_back("ShowSetName"); }
void TRecordingHost::FocusFirstField() { Calls.push_back("FocusFirstField"); }

void TRecordingHost::SetCaption(std::string_view text) {
  Caption = std::string(text);
  Calls.push_back("SetCaption " + Caption);
}

void TRecordingHost::ShortenTable() {
  Calls.push_back("ShortenTable");
  // The call is recorded even when no row is left to take away.
  if (TableRows > 0) --TableRows;
}

void TRecordingHost::CloseTableWindow() { Calls.push_back("CloseTableWindow"); }

int TRecordingHost::Count(std::string_view call) const {
  // Compares whole entries, so a caption counts only as "SetCaption " with its text.
  return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
}

std::vector<std::string> TRecordingHost::TakeCalls() { return std::exchange(Calls, {}); }
