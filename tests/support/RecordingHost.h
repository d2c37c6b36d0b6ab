#pragma once
// The main window's contract for tests: every call is recorded in order
// ("ShowRecord", "SetCaption <text>", "UpdateCategory <previous> <reason>",
// ...; TableOpen, ShowFieldNames and ShowCategoryChange are not), a table
// row count that ShortenTable lowers, not below 0, and an update that is
// never cancelled. A test overrides what it needs to behave otherwise.

#include <string>
#include <string_view>
#include <vector>

#include "commands/ClippingHost.h"

class TRecordingHost : public TClippingHost {
 public:
  TWindow* Owner() override { return OwnerWindow; }
  void ShowRecord() override;
  void ShowStatus() override;
  void ShowSetName() override;
  void ShowFieldNames() override {}
  void ShowCategoryChange(int, int) override {}
  void FocusFirstField() override;
  void SetCaption(std::string_view text) override;
  bool TableOpen() override { return IsTableOpen; }
  void ShortenTable() override;
  void CloseTableWindow() override;
  bool UpdateCategory(int previous, TCategoryReason reason) override;
  void SaveCollection() override;

  // How many calls of this name were recorded.
  int Count(std::string_view call) const;
  // The calls so far, then forgets them.
  std::vector<std::string> TakeCalls();

  std::vector<std::string> Calls;
  std::string Caption;  // the last SetCaption
  bool IsTableOpen = false;
  int TableRows = 0;
  TWindow* OwnerWindow = nullptr;
};
