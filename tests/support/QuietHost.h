#pragma once
// The main window's contract answered by doing nothing, for benchmarks and
// fuzz targets that run the commands many times over and must not pay for
// recording (tests use TRecordingHost): nothing is shown, the table is
// closed, the category update is never cancelled.

#include <string_view>

#include "commands/ClippingHost.h"

class TQuietHost : public TClippingHost {
 public:
  TWindow* Owner() override { return nullptr; }
  void ShowRecord() override {}
  void ShowStatus() override {}
  void ShowSetName() override {}
  void ShowFieldNames() override {}
  void ShowCategoryChange(int, int) override {}
  void FocusFirstField() override {}
  void SetCaption(std::string_view) override {}
  bool TableOpen() override { return false; }
  void ShortenTable() override {}
  void CloseTableWindow() override {}
  bool UpdateCategory(int, TCategoryReason) override { return false; }
  void SaveCollection() override {}
};
