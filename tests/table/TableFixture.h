#pragma once
// A main window, a store and the table state for the table tests: records
// are built in the test, the dialog is driven through its real controls and
// keys take the accelerator table's way.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/CommandIds.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/DeviceContext.h"
#include "platform/Dialog.h"
#include "platform/Window.h"
#include "testing/Simulate.h"
#include "store/Categories.h"
#include "store/RecordStore.h"
#include "support/RecordingHost.h"
#include "support/ScriptedTest.h"
#include "table/TableCommand.h"
#include "table/TableWindow.h"

// The entries of the program's accelerator table that the tests press.
inline constexpr TAccelerator kTableTestKeys[] = {
    {VK_RETURN, 0, CmdConfirmField}, {VK_ESCAPE, 0, CmdDiscardEdits},  {VK_TAB, 0, CmdSwitchSet},
    {VK_UP, 0, CmdPreviousRecord},   {VK_UP, FALT, CmdPreviousRecord}, {VK_DOWN, 0, CmdNextRecord},
    {VK_DOWN, FALT, CmdNextRecord},  {VK_PRIOR, 0, CmdTenRecordsBack}, {VK_NEXT, 0, CmdTenRecordsForward},
    {VK_HOME, FALT, CmdFirstRecord}, {VK_END, FALT, CmdLastRecord},    {VK_F1, 0, commands::CmdSelectCategory(1)},
    {'T', FALT, CmdShowTable},
};

// Takes the commands that the table window does not answer.
class TRecordingMainWindow : public TWindow {
 public:
  TRecordingMainWindow() : TWindow(nullptr, "Zettlbox v1.3") {}
  void Command(uint16_t id) override { Commands.push_back(id); }
  std::vector<uint16_t> Commands;
};

// The main window's side of a deletion: an open table loses a row.
class TTableDisplay : public TRecordingHost {
 public:
  TTableDisplay(TTableState& state, TWindow* owner) : State(state) { OwnerWindow = owner; }
  bool TableOpen() override { return State.TableOpen; }
  void ShortenTable() override { ::table::ShortenTable(State); }

 private:
  TTableState& State;
};

class TableTest : public ScriptedTest {
 protected:
  TableTest() {
    App.SetAccelerators(kTableTestKeys);
    auto main = std::make_unique<TRecordingMainWindow>();
    Main = main.get();
    App.SetMainWindow(std::move(main));
    EXPECT_TRUE(Main->Create());
    platform::ProcessPendingMessages();
  }

  // A driver call that found no such control fails the test too.
  void TearDown() override {
    ScriptedTest::TearDown();
    for (const std::string& problem : TakeScriptProblems()) ADD_FAILURE() << problem;
  }

  // count records in the full set; field k of record i is text(i, k).
  void Fill(int count, const std::function<std::string(int i, int k)>& text) {
    Store.DiscardAll();
    for (int i = 1; i <= count; ++i) {
      TArticle* record = Store.AllocateRecordAt(static_cast<uint16_t>(i));
      ASSERT_NE(record, nullptr);
      for (int k = 1; k <= FieldCount; ++k) record->SetField(k, text(i, k));
    }
    Store.ResizeFullSet(static_cast<uint16_t>(count));
    Store.MoveTo(FullSet, count > 0 ? 1 : 0);
  }
  static std::string ShortText(int i, int k) { return "R" + std::to_string(i) + "F" + std::to_string(k); }
  // Texts too wide for the window together.
  static std::string WideText(int i, int k) { return "Eintrag " + std::to_string(i) + " im Feld " + std::to_string(k); }

  TTableContext Context() {
    return TTableContext{Store, [this](int f) { return Names.Get(Category, f); }, Main, State, Settings, DialogData};
  }

  // Runs the table command, typing the range and confirming with "Tabelle".
  // fields: the boxes 200..250 to leave ticked (all when empty).
  void RunTable(const std::string& from, const std::string& to, std::vector<int> fields = {}) {
    User.OnDialog([from, to, fields](TDialogDriver& d) {
      d.Type(160, from);
      d.Type(170, to);
      for (int id = 200; id <= 250; id += 10) {
        const bool keep = fields.empty() || std::find(fields.begin(), fields.end(), id) != fields.end();
        d.SetCheck(id, keep);
      }
      d.Click(1);
    });
    table::ShowTable(Context());
    platform::ProcessPendingMessages();
  }

  TTableWindow* OpenTable(const std::string& from, const std::string& to, std::vector<int> fields = {}) {
    RunTable(from, to, std::move(fields));
    return State.TableOpen ? State.TableWnd : nullptr;
  }

  void Key(uint16_t vk, uint8_t modifiers = 0) {
    SimulateKey(*State.TableWnd, vk, modifiers);
    platform::ProcessPendingMessages();
  }

  // Text top of line L of the window, header lines counted.
  static int LineTop(int line) { return 17 * line + 8; }
  // A point inside line L for a click: a line's first pixel row still
  // counts to the line above.
  static int ClickY(int line) { return LineTop(line) + 3; }
  // The window's line L (16 pixels) is all window colour.
  bool LineIsBlank(const TBitmap& shown, int line) const {
    const int top = LineTop(line);
    return shown.CountPixels(0, top, shown.Width(), top + 16, platform::GetSysColor(COLOR_WINDOW)) ==
           shown.Width() * std::min(16, std::max(0, shown.Height() - top));
  }
  // The window's line shows the record at position across the columns from
  // firstColumn on, with its position number, not inverted.
  bool LineShowsRecord(const TBitmap& shown, int line, int position, int firstColumn = 1) const {
    const TTableLayout& layout = State.Layout;
    TBitmap expected(shown.Width(), shown.Height());
    TDC dc(expected);
    const int top = LineTop(line);
    int x = layout.Origin + 1;
    for (int c = firstColumn; c <= layout.ColumnCount; ++c) {
      dc.TextOut(x, top, Store.FieldText(static_cast<uint16_t>(position), layout.Column(c)));
      x += layout.ColumnWidth(c) + 20;
    }
    if (layout.LineNumbers) {
      dc.SetTextAlign(TA_RIGHT | TA_TOP);
      dc.TextOut(layout.Origin, top, "  " + std::to_string(position) + "    ");
    }
    for (int y = top; y < top + 16 && y < shown.Height(); ++y)
      for (int px = 0; px < shown.Width(); ++px)
        if (shown.Pixel(px, y) != expected.Pixel(px, y)) return false;
    return true;
  }
  // The line's background at the right end of the client area is the text colour.
  bool LineIsInverted(const TBitmap& shown, int line) const {
    return shown.Pixel(shown.Width() - 2, LineTop(line) + 8) == platform::GetSysColor(COLOR_WINDOWTEXT).Rgb();
  }

  TApplication App{"Zettlbox"};
  TRecordingMainWindow* Main = nullptr;
  TRecordStore Store;
  TFieldNames Names;
  int Category = 1;
  // The main window's copies, the dialog data from the default settings.
  TTableSettings Settings;
  TTableDialogData DialogData = DefaultDialogData(Settings);
  TTableState State;

 private:
  static TTableDialogData DefaultDialogData(const TTableSettings& settings) {
    TTableDialogData data;
    table::BuildTableDialogData(settings, data);
    return data;
  }
};
