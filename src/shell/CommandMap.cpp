#include "shell/CommandMap.h"

#include "platform/Keys.h"
#include "shell/ClippingWindow.h"

namespace {

constexpr TAccelerator ShortcutTable[] = {
    {VK_RETURN, 0, 13},
    {VK_RETURN, FSHIFT, 14},
    {VK_RETURN, FCONTROL, 15},
    {'O', FALT, 15},
    {'0', FALT, 15},
    {VK_ESCAPE, 0, 27},
    {VK_TAB, 0, 9},
    {'U', FCONTROL, 5},
    {VK_UP, FCONTROL, 6},
    {VK_DOWN, FCONTROL, 7},
    {VK_UP, 0, 300},
    {VK_UP, FALT, 300},
    {VK_UP, FSHIFT, 305},
    {VK_DOWN, 0, 310},
    {VK_DOWN, FALT, 310},
    {VK_DOWN, FSHIFT, 315},
    {VK_PRIOR, 0, 320},
    {VK_PRIOR, FSHIFT, 320},
    {VK_PRIOR, FALT, 320},
    {VK_NEXT, 0, 330},
    {VK_NEXT, FSHIFT, 330},
    {VK_NEXT, FALT, 330},
    {VK_HOME, FALT, 340},
    {VK_END, FALT, 350},
    {VK_DELETE, FALT, 370},
    {'X', FALT, 370},
    {VK_INSERT, FALT, 375},
    {'L', FALT, 100},
    {'P', FALT, 110},
    {'D', FALT, 120},
    {'A', FALT, 130},
    {'I', FALT, 140},
    {'I', FCONTROL, 140},
    {'T', FALT, 145},
    {'E', FALT, 150},
    {'S', FALT, 380},
    {'B', FALT, 390},
    {'1', FALT, 200},
    {'2', FALT, 210},
    {'3', FALT, 220},
    {'4', FALT, 230},
    {'5', FALT, 240},
    {'6', FALT, 250},
    {VK_F1, 0, 400},
    {VK_F2, 0, 410},
    {VK_F3, 0, 420},
    {VK_F4, 0, 430},
    {VK_F5, 0, 440},
    {VK_F6, 0, 450},
    {VK_F1, FSHIFT, 600},
    {VK_F2, FSHIFT, 610},
    {VK_F3, FSHIFT, 620},
    {VK_F4, FSHIFT, 630},
    {VK_F5, FSHIFT, 640},
    {VK_F6, FSHIFT, 650},
};

using THandler = void (*)(TClippingWindow& window, int argument);

struct TBinding {
  int Id;
  THandler Run;
  int Argument = 0;
};

// Control notifications; any notification code starts the operation.
constexpr TBinding ControlTable[] = {
    {100, [](TClippingWindow& w, int) { w.LoadCollection(); }},
    {110, [](TClippingWindow& w, int) { w.SaveCollection(); }},
    {120, [](TClippingWindow& w, int) { w.PrintRecords(); }},
    {130, [](TClippingWindow& w, int) { w.OpenManual(); }},
    {140, [](TClippingWindow& w, int) { w.ShowInfoBox(); }},  // no such control: command 140 only
    {145, [](TClippingWindow& w, int) { w.ShowTable(); }},
    {150, [](TClippingWindow& w, int) { w.EndProgram(); }},
    {200, [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 1},
    {210, [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 2},
    {220, [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 3},
    {230, [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 4},
    {240, [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 5},
    {250, [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 6},
    {300, [](TClippingWindow& w, int) { w.PreviousRecord(); }},
    {310, [](TClippingWindow& w, int) { w.NextRecord(); }},
    {320, [](TClippingWindow& w, int) { w.TenRecordsBack(); }},
    {330, [](TClippingWindow& w, int) { w.TenRecordsForward(); }},
    {340, [](TClippingWindow& w, int) { w.FirstRecord(); }},
    {350, [](TClippingWindow& w, int) { w.LastRecord(); }},
    {360, [](TClippingWindow& w, int) { w.State.Store.AddRecord(w); }},
    {370, [](TClippingWindow& w, int) { w.State.Store.DeleteCurrentRecord(w); }},
    {380, [](TClippingWindow& w, int) { w.SearchRecords(); }},
    {390, [](TClippingWindow& w, int) { w.SortRecords(); }},
};

// A command that forwards runs exactly its button's handler.
constexpr THandler Forward = [](TClippingWindow& w, int button) { RunControl(w, button); };
constexpr THandler SelectCategory = [](TClippingWindow& w, int k) { w.SelectCategory(k); };
constexpr THandler LoadCategoryFile = [](TClippingWindow& w, int k) { w.LoadCategoryFile(k); };
constexpr THandler FocusField = [](TClippingWindow& w, int n) { w.FocusField(n); };

constexpr TBinding CommandTable[] = {
    {5, [](TClippingWindow& w, int) { w.UndoField(); }},
    {6, [](TClippingWindow& w, int) { w.FetchFromPrevious(); }},
    {7, [](TClippingWindow& w, int) { w.FetchFromNext(); }},
    {9, [](TClippingWindow& w, int) { w.State.Store.SwitchSet(w); }},
    {13, [](TClippingWindow& w, int) { w.ConfirmField(); }},
    {14, [](TClippingWindow& w, int) { w.FieldBack(); }},
    {15, [](TClippingWindow& w, int) { w.ConfirmAndAddRecord(); }},
    {27, [](TClippingWindow& w, int) { w.DiscardEdits(); }},
    {100, Forward, 100},
    {110, Forward, 110},
    {120, Forward, 120},
    {130, Forward, 130},
    {140, Forward, 140},
    {145, Forward, 145},
    {150, Forward, 150},
    {200, FocusField, 1},
    {210, FocusField, 2},
    {220, FocusField, 3},
    {230, FocusField, 4},
    {240, FocusField, 5},
    {250, FocusField, 6},
    {300, [](TClippingWindow& w, int) { w.UpKey(); }},
    {305, Forward, 300},
    {310, [](TClippingWindow& w, int) { w.DownKey(); }},
    {315, Forward, 310},
    {320, Forward, 320},
    {330, Forward, 330},
    {340, Forward, 340},
    {350, Forward, 350},
    {370, Forward, 370},
    {375, [](TClippingWindow& w, int) { w.State.Store.SelectCurrentRecord(w); }},
    {380, Forward, 380},
    {390, Forward, 390},
    {400, SelectCategory, 1},
    {410, SelectCategory, 2},
    {420, SelectCategory, 3},
    {430, SelectCategory, 4},
    {440, SelectCategory, 5},
    {450, SelectCategory, 6},
    {600, LoadCategoryFile, 1},
    {610, LoadCategoryFile, 2},
    {620, LoadCategoryFile, 3},
    {630, LoadCategoryFile, 4},
    {640, LoadCategoryFile, 5},
    {650, LoadCategoryFile, 6},
};

template <size_t N>
const TBinding* Find(const TBinding (&table)[N], int id) {
  for (const TBinding& binding : table)
    if (binding.Id == id) return &binding;
  return nullptr;
}

}  // namespace

std::span<const TAccelerator> Shortcuts() { return ShortcutTable; }

bool RunCommand(TClippingWindow& window, uint16_t command) {
  const TBinding* binding = Find(CommandTable, command);
  if (!binding) return false;
  binding->Run(window, binding->Argument);
  return true;
}

bool RunControl(TClippingWindow& window, int controlId) {
  const TBinding* binding = Find(ControlTable, controlId);
  if (!binding) return false;
  binding->Run(window, binding->Argument);
  return true;
}

bool HasCommand(uint16_t command) { return Find(CommandTable, command) != nullptr; }
bool HasControl(int controlId) { return Find(ControlTable, controlId) != nullptr; }

// ---- mouse ----

int CategoryPictureAt(int x, int y) {
  if (y < 10 || y > 69) return 0;
  for (int c = 1; c <= 6; ++c)
    if (x >= 104 * (c - 1) + 12 && x <= 104 * c) return c;
  return 0;
}

bool InPositionBox(int x, int y) { return x >= 12 && x < 145 && y >= 86 && y < 130; }

int FieldRowAt(int x, int y) {
  if (x >= 150 || y < 145 || y > 350) return 0;
  return (y - 140) / 36 + 1;
}

void MouseClick(TClippingWindow& window, int x, int y) {
  if (const int c = CategoryPictureAt(x, y)) {
    window.SelectCategoryByMouse(c);
  } else if (InPositionBox(x, y)) {
    RunCommand(window, 9);
  }
}

void MouseDoubleClick(TClippingWindow& window, int x, int y) {
  if (const int c = CategoryPictureAt(x, y)) {
    window.LoadCategoryByMouse(c);
  } else if (const int f = FieldRowAt(x, y)) {
    window.EditFieldName(f);
  }
}
