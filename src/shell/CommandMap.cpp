/*
 * Turns keys, control notifications and mouse clicks into calls on the main window, its session or
 * the record commands. A key gives a command number through the accelerator table, and RunCommand
 * finds that number's handler in the command table. Notifications go through RunControl to a table
 * of their own, to which many commands forward, so that a key and its button act alike. Mouse
 * clicks are matched against fixed pixel areas first. The tables are constant and nothing is
 * remembered here; all state lies in the window passed in.
 */
#include "shell/CommandMap.h"

#include "commands/CommandIds.h"
#include "platform/Keys.h"
#include "shell/ClippingWindow.h"
#include "shell/RecordCommands.h"

using commands::CmdField;
using commands::CmdFieldName;
using commands::CmdLoadCategoryFile;
using commands::CmdSelectCategory;

namespace shell {

namespace {

// Each command number here needs a row in CommandTable; without one, RunCommand returns false and
// the key does nothing. Several keys may share a number, as Ctrl+Enter, Alt+O and Alt+0 do. Plain
// Up and Shift+Up differ on purpose: the first ends in UpKey, the second in PreviousRecord, as the
// button does. Home and End are bound with Alt alone, which leaves the plain keys to the edit
// field for moving the caret.
constexpr TAccelerator ShortcutTable[] = {
    {VK_RETURN, 0, CmdConfirmField},
    {VK_RETURN, FSHIFT, CmdFieldBack},
    {VK_RETURN, FCONTROL, CmdConfirmAndAddRecord},
    {'O', FALT, CmdConfirmAndAddRecord},
    {'0', FALT, CmdConfirmAndAddRecord},
    {VK_ESCAPE, 0, CmdDiscardEdits},
    {VK_TAB, 0, CmdSwitchSet},
    {'U', FCONTROL, CmdUndoField},
    {VK_UP, FCONTROL, CmdFetchFromPrevious},
    {VK_DOWN, FCONTROL, CmdFetchFromNext},
    {VK_UP, 0, CmdPreviousRecord},
    {VK_UP, FALT, CmdPreviousRecord},
    {VK_UP, FSHIFT, CmdPreviousRecordButton},
    {VK_DOWN, 0, CmdNextRecord},
    {VK_DOWN, FALT, CmdNextRecord},
    {VK_DOWN, FSHIFT, CmdNextRecordButton},
    {VK_PRIOR, 0, CmdTenRecordsBack},
    {VK_PRIOR, FSHIFT, CmdTenRecordsBack},
    {VK_PRIOR, FALT, CmdTenRecordsBack},
    {VK_NEXT, 0, CmdTenRecordsForward},
    {VK_NEXT, FSHIFT, CmdTenRecordsForward},
    {VK_NEXT, FALT, CmdTenRecordsForward},
    {VK_HOME, FALT, CmdFirstRecord},
    {VK_END, FALT, CmdLastRecord},
    {VK_DELETE, FALT, CmdDeleteCurrentRecord},
    {'X', FALT, CmdDeleteCurrentRecord},
    {VK_INSERT, FALT, CmdSelectCurrentRecord},
    // A screen reader may keep Insert for itself.
    {'M', FALT, CmdSelectCurrentRecord},
    {'L', FALT, CmdLoadCollection},
    {'P', FALT, CmdSaveCollection},
    {'D', FALT, CmdPrintRecords},
    {'A', FALT, CmdOpenManual},
    {'I', FALT, CmdShowInfoBox},
    {'I', FCONTROL, CmdShowInfoBox},
    {'T', FALT, CmdShowTable},
    {'E', FALT, CmdEndProgram},
    {'S', FALT, CmdSearchRecords},
    {'B', FALT, CmdSortRecords},
    {'1', FALT, CmdField(1)},
    {'2', FALT, CmdField(2)},
    {'3', FALT, CmdField(3)},
    {'4', FALT, CmdField(4)},
    {'5', FALT, CmdField(5)},
    {'6', FALT, CmdField(6)},
    {VK_F1, 0, CmdSelectCategory(1)},
    {VK_F2, 0, CmdSelectCategory(2)},
    {VK_F3, 0, CmdSelectCategory(3)},
    {VK_F4, 0, CmdSelectCategory(4)},
    {VK_F5, 0, CmdSelectCategory(5)},
    {VK_F6, 0, CmdSelectCategory(6)},
    {VK_F1, FSHIFT, CmdLoadCategoryFile(1)},
    {VK_F2, FSHIFT, CmdLoadCategoryFile(2)},
    {VK_F3, FSHIFT, CmdLoadCategoryFile(3)},
    {VK_F4, FSHIFT, CmdLoadCategoryFile(4)},
    {VK_F5, FSHIFT, CmdLoadCategoryFile(5)},
    {VK_F6, FSHIFT, CmdLoadCategoryFile(6)},
    {'1', FCONTROL, CmdFieldName(1)},
    {'2', FCONTROL, CmdFieldName(2)},
    {'3', FCONTROL, CmdFieldName(3)},
    {'4', FCONTROL, CmdFieldName(4)},
    {'5', FCONTROL, CmdFieldName(5)},
    {'6', FCONTROL, CmdFieldName(6)},
};

using THandler = void (*)(TClippingWindow& window, int argument);

// One row of a table. Argument goes to Run unchanged: a field or category number, or for Forward
// the number of the button to run. Handlers without need of it ignore the default 0.
struct TBinding {
  int Id;
  THandler Run;
  int Argument = 0;
};

// Control notifications; any notification code starts the operation.
constexpr TBinding ControlTable[] = {
    {CmdLoadCollection, [](TClippingWindow& w, int) { w.Session().LoadCollection(); }},
    {CmdSaveCollection, [](TClippingWindow& w, int) { w.Session().SaveCollection(); }},
    {CmdPrintRecords, [](TClippingWindow& w, int) { w.Session().PrintRecords(); }},
    {CmdOpenManual, [](TClippingWindow& w, int) { w.Session().OpenManual(w.Tools().CaptionPen); }},
    {CmdShowInfoBox, [](TClippingWindow& w, int) { w.ShowInfoBox(); }},  // no such control: command 140 only
    {CmdShowTable, [](TClippingWindow& w, int) { w.Session().ShowTable(); }},
    {CmdEndProgram, [](TClippingWindow& w, int) { w.EndProgram(); }},
    {CmdField(1), [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 1},
    {CmdField(2), [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 2},
    {CmdField(3), [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 3},
    {CmdField(4), [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 4},
    {CmdField(5), [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 5},
    {CmdField(6), [](TClippingWindow& w, int k) { w.EditFieldNotified(k); }, 6},
    {CmdPreviousRecord, [](TClippingWindow& w, int) { w.PreviousRecord(); }},
    {CmdNextRecord, [](TClippingWindow& w, int) { w.NextRecord(); }},
    {CmdTenRecordsBack, [](TClippingWindow& w, int) { w.TenRecordsBack(); }},
    {CmdTenRecordsForward, [](TClippingWindow& w, int) { w.TenRecordsForward(); }},
    {CmdFirstRecord, [](TClippingWindow& w, int) { w.FirstRecord(); }},
    {CmdLastRecord, [](TClippingWindow& w, int) { w.LastRecord(); }},
    {CmdAddRecord, [](TClippingWindow& w, int) { AddRecord(w.State.Store, w); }},
    {CmdDeleteCurrentRecord, [](TClippingWindow& w, int) { DeleteCurrentRecord(w.State.Store, w); }},
    {CmdSearchRecords, [](TClippingWindow& w, int) { w.Session().SearchRecords(); }},
    {CmdSortRecords, [](TClippingWindow& w, int) { w.Session().SortRecords(); }},
};

// A command that forwards runs exactly its button's handler.
// Every forwarded button is in the control table.
constexpr THandler Forward = [](TClippingWindow& w, int button) { static_cast<void>(RunControl(w, button)); };
// These four serve six rows each, with the row's Argument telling them which category or field is
// meant.
constexpr THandler SelectCategory = [](TClippingWindow& w, int k) { w.Session().SelectCategory(k); };
constexpr THandler LoadCategoryFile = [](TClippingWindow& w, int k) { w.Session().LoadCategoryFile(k); };
constexpr THandler FocusField = [](TClippingWindow& w, int n) { w.FocusField(n); };
constexpr THandler EditFieldName = [](TClippingWindow& w, int n) { w.EditFieldName(n); };

// The same number can mean different things in the two tables. CmdField(2) as a control
// notification runs EditFieldNotified(2), but as a command it moves the focus to field 2.
// CmdPreviousRecord as a control runs PreviousRecord, but as a command UpKey.
// CmdPreviousRecordButton exists to reach the button's handler from a key: its row forwards
// CmdPreviousRecord to RunControl. A row with Forward needs the button's number as its Argument,
// since the default 0 would name the wrong control.
constexpr TBinding CommandTable[] = {
    {CmdUndoField, [](TClippingWindow& w, int) { w.UndoField(); }},
    {CmdFetchFromPrevious, [](TClippingWindow& w, int) { w.FetchFromPrevious(); }},
    {CmdFetchFromNext, [](TClippingWindow& w, int) { w.FetchFromNext(); }},
    {CmdSwitchSet, [](TClippingWindow& w, int) { SwitchSet(w.State.Store, w); }},
    {CmdConfirmField, [](TClippingWindow& w, int) { w.ConfirmField(); }},
    {CmdFieldBack, [](TClippingWindow& w, int) { w.FieldBack(); }},
    {CmdConfirmAndAddRecord, [](TClippingWindow& w, int) { w.ConfirmAndAddRecord(); }},
    {CmdDiscardEdits, [](TClippingWindow& w, int) { w.DiscardEdits(); }},
    {CmdLoadCollection, Forward, CmdLoadCollection},
    {CmdSaveCollection, Forward, CmdSaveCollection},
    {CmdPrintRecords, Forward, CmdPrintRecords},
    {CmdOpenManual, Forward, CmdOpenManual},
    {CmdShowInfoBox, Forward, CmdShowInfoBox},
    {CmdShowTable, Forward, CmdShowTable},
    {CmdEndProgram, Forward, CmdEndProgram},
    {CmdField(1), FocusField, 1},
    {CmdField(2), FocusField, 2},
    {CmdField(3), FocusField, 3},
    {CmdField(4), FocusField, 4},
    {CmdField(5), FocusField, 5},
    {CmdField(6), FocusField, 6},
    {CmdPreviousRecord, [](TClippingWindow& w, int) { w.UpKey(); }},
    {CmdPreviousRecordButton, Forward, CmdPreviousRecord},
    {CmdNextRecord, [](TClippingWindow& w, int) { w.DownKey(); }},
    {CmdNextRecordButton, Forward, CmdNextRecord},
    {CmdTenRecordsBack, Forward, CmdTenRecordsBack},
    {CmdTenRecordsForward, Forward, CmdTenRecordsForward},
    {CmdFirstRecord, Forward, CmdFirstRecord},
    {CmdLastRecord, Forward, CmdLastRecord},
    {CmdDeleteCurrentRecord, Forward, CmdDeleteCurrentRecord},
    {CmdSelectCurrentRecord, [](TClippingWindow& w, int) { SelectCurrentRecord(w.State.Store, w); }},
    {CmdSearchRecords, Forward, CmdSearchRecords},
    {CmdSortRecords, Forward, CmdSortRecords},
    {CmdSelectCategory(1), SelectCategory, 1},
    {CmdSelectCategory(2), SelectCategory, 2},
    {CmdSelectCategory(3), SelectCategory, 3},
    {CmdSelectCategory(4), SelectCategory, 4},
    {CmdSelectCategory(5), SelectCategory, 5},
    {CmdSelectCategory(6), SelectCategory, 6},
    {CmdLoadCategoryFile(1), LoadCategoryFile, 1},
    {CmdLoadCategoryFile(2), LoadCategoryFile, 2},
    {CmdLoadCategoryFile(3), LoadCategoryFile, 3},
    {CmdLoadCategoryFile(4), LoadCategoryFile, 4},
    {CmdLoadCategoryFile(5), LoadCategoryFile, 5},
    {CmdLoadCategoryFile(6), LoadCategoryFile, 6},
    {CmdFieldName(1), EditFieldName, 1},
    {CmdFieldName(2), EditFieldName, 2},
    {CmdFieldName(3), EditFieldName, 3},
    {CmdFieldName(4), EditFieldName, 4},
    {CmdFieldName(5), EditFieldName, 5},
    {CmdFieldName(6), EditFieldName, 6},
};

// Searches from the top and returns the first match, so a second row with the same Id would never
// run. The pointer refers into the constant table and stays valid for the whole run; null means
// the number has no row.
template <size_t N>
const TBinding* Find(const TBinding (&table)[N], int id) {
  for (const TBinding& binding : table)
    if (binding.Id == id) return &binding;
  return nullptr;
}

}  // namespace

// The span refers to a constant table, so callers may keep it.
std::span<const TAccelerator> Shortcuts() { return ShortcutTable; }

// True means that a handler ran, not that its operation succeeded or that the user went through
// with it.
bool RunCommand(TClippingWindow& window, uint16_t command) {
  const TBinding* binding = Find(CommandTable, command);
  if (!binding) return false;
  binding->Run(window, binding->Argument);
  return true;
}

// Searches ControlTable alone, with no fallback to the commands. None of its rows uses Forward, so
// a forwarded command ends here after one step.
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
  // Both limits belong to the picture row, which is 60 pixels high.
  if (y < 10 || y > 69) return 0;
  // Pictures repeat every 104 pixels and are 93 wide: c = 1 covers x from 12 to 104, c = 2 from
  // 116 to 208. A point in the gap between them, such as x = 110, matches none and gives 0.
  for (int c = 1; c <= 6; ++c)
    if (x >= 104 * (c - 1) + 12 && x <= 104 * c) return c;
  return 0;
}

// The same numbers as the black frame in PaintFramesAndShadows, whose right and bottom limits are
// likewise excluded: x = 144 is inside, x = 145 is not. Frame and area have to be changed
// together.
bool InPositionBox(int x, int y) { return x >= 12 && x < 145 && y >= 86 && y < 130; }

int FieldRowAt(int x, int y) {
  // There is no left limit, so everything left of x = 150 at the height of the fields counts. The
  // lower limit also keeps the division below from giving a seventh row, which would begin at y =
  // 356.
  if (x >= 150 || y < 145 || y > 350) return 0;
  // Rows are 36 pixels apart: y = 145 gives 5 / 36 + 1 = 1, y = 176 gives 36 / 36 + 1 = 2, and the
  // last y, 350, gives 210 / 36 + 1 = 6.
  return (y - 140) / 36 + 1;
}

void MouseClick(TClippingWindow& window, int x, int y) {
  // Zero means no picture was hit and falls through to the next area. The areas do not overlap, so
  // the order of the tests does not matter.
  if (const int c = CategoryPictureAt(x, y)) {
    window.Session().SelectCategoryByMouse(c);
  } else if (InPositionBox(x, y)) {
    // Going through the command table makes the click do exactly what the Tab key does.
    static_cast<void>(RunCommand(window, CmdSwitchSet));  // a command of the table
  }
}

void MouseDoubleClick(TClippingWindow& window, int x, int y) {
  // The pictures react to both kinds of click, selecting on a single one and loading on a double
  // one. The field rows react to the double click alone, and the position box to the single one.
  if (const int c = CategoryPictureAt(x, y)) {
    window.Session().LoadCategoryByMouse(c);
  } else if (const int f = FieldRowAt(x, y)) {
    window.EditFieldName(f);
  }
}

}  // namespace shell
