#pragma once
// A store display for tests: it records every call in order and keeps a
// table row count that ShortenTable lowers, not below 0.

#include <string>
#include <vector>

#include "commands/ClippingHost.h"

class TRecordingDisplay : public TStoreDisplay {
 public:
  TWindow* MessageOwner() override;
  void ShowRecord() override;
  void ShowStatus() override;
  void ShowSetName() override;
  void FocusFirstField() override;
  bool TableOpen() override;
  void ShortenTable() override;

  // The calls so far, by name ("ShowRecord", ...); TableOpen is not recorded.
  std::vector<std::string> Calls;
  bool IsTableOpen = false;
  int TableRows = 0;
  TWindow* Owner = nullptr;

  // The calls so far, then forgets them.
  std::vector<std::string> TakeCalls();
};
