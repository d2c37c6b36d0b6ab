#pragma once
// The main window's contract answered by doing nothing, for benchmarks and
// fuzz targets that run the commands many times over and must not pay for
// recording (tests use TRecordingHost): nothing is shown, the fields are
// empty, the table is closed.

#include <string>
#include <string_view>

#include "commands/SessionView.h"

class TQuietHost : public TSessionView {
 public:
  TWindow* Owner() override { return nullptr; }
  void ShowRecord() override {}
  void ShowStatus() override {}
  void ShowSetName() override {}
  void ShowFieldNames() override {}
  void ShowCategoryChange(int, int, TDC*) override {}
  void FocusFirstField() override {}
  void SetCaption(std::string_view) override {}
  std::string FieldText(int) const override { return {}; }
  bool TableOpen() override { return false; }
  void ShortenTable() override {}
  void CloseTableWindow() override {}
};
