#pragma once
// The main window's view for tests: every call is recorded in order
// ("ShowRecord", "SetCaption <text>", ...; TableOpen, ShowFieldNames,
// ShowCategoryChange and FieldText are not), a table row count that
// ShortenTable lowers, not below 0, and fields that show their Fields text.
// A test overrides what it needs to behave otherwise; a session under test
// records its category updates here too (Record).

#include <array>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "commands/SessionView.h"

class TRecordingHost : public TSessionView {
 public:
  TWindow* Owner() override { return OwnerWindow; }
  void ShowRecord() override;
  void ShowStatus() override;
  void ShowSetName() override;
  void ShowFieldNames() override {}
  void ShowCategoryChange(int, int, TDC*) override {}
  void FocusFirstField() override;
  void SetCaption(std::string_view text) override;
  std::string FieldText(int k) const override { return Fields[static_cast<size_t>(k - 1)]; }
  bool TableOpen() override { return IsTableOpen; }
  void ShortenTable() override;
  void CloseTableWindow() override;

  // How many calls of this name were recorded.
  int Count(std::string_view call) const;
  void Record(std::string call) { Calls.push_back(std::move(call)); }
  // The calls so far, then forgets them.
  std::vector<std::string> TakeCalls();

  std::vector<std::string> Calls;
  std::string Caption;  // the last SetCaption
  std::array<std::string, 6> Fields;
  bool IsTableOpen = false;
  int TableRows = 0;
  TWindow* OwnerWindow = nullptr;
};
