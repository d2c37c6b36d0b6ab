/*
 * Runs the main window: it builds the controls, passes framework events on and keeps the display
 * in step with the session's state. Commands, notifications and mouse input go to the command map,
 * whose handlers call back into this window, its session or the record commands. Results come back
 * through the view operations, such as ShowRecord, which read State and fill the controls.
 * Controls exist from the constructor on, drawing tools from SetupWindow until the exit dialog
 * allows the end.
 */
#include "shell/ClippingWindow.h"

#include <algorithm>

#include "base/Charset.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Cursor.h"
#include "shell/CommandMap.h"

// The constructor's default maker; passing another one runs the same window on a session built
// differently.
std::unique_ptr<TSession> shell::MakeProgramSession(TSessionView& view) { return std::make_unique<TSession>(view); }

// The maker receives the window while it is still being built: the TWindow part exists, but the
// labels, edits and drawing tools do not. A maker must therefore not call view operations that
// touch them, such as ShowRecord.
TClippingWindow::TClippingWindow(const TSessionMaker& makeSession)
    : TWindow(nullptr, MainWindowTitle), OwnSession(makeSession(*this)), State(OwnSession->State) {
  Attr.X = 0;
  Attr.Y = 0;
  Attr.W = MainWindowWidth;
  Attr.H = MainWindowHeight;
  // There is no sizing border and no maximize box, so the user cannot resize the window. The fixed
  // pixel areas for painting and mouse clicks rely on that.
  Attr.Style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
  CreateControls();
  SetAccessibleView(&AccessView);
}

// AccessView is a member and is destroyed before the TWindow base, so the base must let go of the
// pointer first.
TClippingWindow::~TClippingWindow() { SetAccessibleView(nullptr); }

// The controls belong to the window, which deletes them with itself.
void TClippingWindow::CreateControls() {
  const auto& [px, py, pw, ph] = PositionDisplayBox;
  PositionLabel = new TStatic(this, -1, "", px, py, pw, ph, TTextAlign::Center);
  const auto& [sx, sy, sw, sh] = SetLabelBox;
  SetNameLabel = new TStatic(this, -1, store::SetName(FullSet), sx, sy, sw, sh, TTextAlign::Center);
  for (int k = 1; k <= 6; ++k) {
    const TBox number = RowNumberBox(k);
    new TStatic(this, -1, "<" + std::to_string(k) + ">", number.X, number.Y, number.W, number.H, TTextAlign::Left);
    const TBox label = FieldLabelBox(k);
    // Fields count from 1 and the arrays from 0, hence k - 1 here and for the edits.
    FieldLabels[k - 1] =
        new TStatic(this, -1, "", label.X, label.Y, label.W, label.H, TTextAlign::Right, SS_NARROWTOFIT);
  }
  for (int k = 1; k <= 6; ++k) {
    const TBox box = EditBox(k);
    // The edit's control id is CmdField(k), so its notifications reach Notify and find the row for
    // EditFieldNotified(k) in the control table.
    Edits[k - 1] = new TEdit(this, commands::CmdField(k), "", box.X, box.Y, box.W, box.H, FieldCapacity[k - 1],
                             ES_AUTOHSCROLL | ES_BORDER);
  }
  // A button works through its Id alone: RunControl looks that number up, so a new button also
  // needs a row in the control table.
  for (const TButtonLayout& button : MainButtons) {
    auto* made = new TButton(this, button.Id, button.Caption, button.X, button.Y, button.W, button.H);
    if (!button.Name.empty()) made->SetAccessibleName(base::Ansi(button.Name));
  }
}

// Clamping keeps the index valid for every k, but hides a wrong one: 0 gives field 1, and 7, which
// means no field, gives field 6. Callers have to test for 7 themselves.
TEdit& TClippingWindow::Edit(int k) const { return *Edits[std::clamp(k, 1, 6) - 1]; }
TStatic& TClippingWindow::FieldLabel(int k) const { return *FieldLabels[std::clamp(k, 1, 6) - 1]; }

// ---- start-up ----

void TClippingWindow::SetupWindow() {
  TWindow::SetupWindow();
  // Until the first Paint sets this flag, Activate leaves the display alone.
  Painted = false;
  ExtendSystemMenu();
  DragAcceptFiles(true);
  DrawingTools.CreateDrawingTools();
  DrawingTools.LoadBitmaps();
  // The box is modal, so the session starts after the user has closed it, with the drawing tools
  // already in place.
  ShowInfoBox();
  OwnSession->Start();
}

void TClippingWindow::ExtendSystemMenu() {
  AppendSystemMenuSeparator();
  // The text after the tab is just shown in the menu; the key itself works through the accelerator
  // table.
  AppendSystemMenu(CmdInfoSystemMenu, base::Ansi("Wichtige &Informationen\tSTRG+I"));
}

// ---- framework hooks ----

void TClippingWindow::Paint(TDC& dc) {
  dc.SetBkMode(OPAQUE);
  for (int c = 1; c <= 6; ++c)
    DrawBitmap(&dc, CategoryPictureX(c), CategoryPictureY, DrawingTools.CategoryPicture(c), SRCCOPY);
  // Asks nothing, so nothing to cancel.
  static_cast<void>(OwnSession->UpdateCategory(0, TCategoryReason::Repaint, &dc));
  // The frames come after the pictures and the category display, so they lie on top where these
  // touch.
  shell::PaintFramesAndShadows(dc, DrawingTools);
  Painted = true;
}

bool TClippingWindow::CanClose() {
  const bool mayEnd = ExitDialog();
  // The tools go after the user has agreed to end. Freed earlier, a refusal would leave a running
  // window that paints with null pens and empty pictures.
  if (mayEnd) DrawingTools.FreeDrawingTools();
  return mayEnd;
}

void TClippingWindow::EndProgram() {
  // Asks and frees in the same order as CanClose; a change to one belongs in the other.
  if (!ExitDialog()) return;
  DrawingTools.FreeDrawingTools();
  platform::PostQuitMessage(0);
}

// A number without an operation does nothing, as in any window.
void TClippingWindow::Command(uint16_t id) { static_cast<void>(shell::RunCommand(*this, id)); }

void TClippingWindow::Notify(int controlId, uint16_t) { static_cast<void>(shell::RunControl(*this, controlId)); }

// Back from another program, the user finds the text typed before, still
// unconfirmed: it may have been left to copy a name from there.
void TClippingWindow::Activate(bool active, bool minimized) {
  // ShowRecord overwrites the fields with the stored text, so unconfirmed typing survives just
  // where this condition holds it back.
  if (active && !minimized && Painted && !ReturnsFromOutside()) ShowRecord();
}

void TClippingWindow::MouseDown(TMouseButton button, int x, int y) {
  if (button == TMouseButton::Left) shell::MouseClick(*this, x, y);
}

void TClippingWindow::DoubleClick(int x, int y) { shell::MouseDoubleClick(*this, x, y); }

void TClippingWindow::SysCommand(uint16_t id) {
  if (id == CmdInfoSystemMenu) ShowInfoBox();
}

// A collection file dropped on the window is loaded as the load command
// would load it; of several, the first.
void TClippingWindow::FilesDropped(const std::vector<std::string>& paths) {
  if (!paths.empty()) OwnSession->LoadCollectionFile(paths.front());
}

// ---- display ----

void TClippingWindow::ShowRecord() {
  const TRecordStore& store = State.Store;
  const TSet s = store.CurrentSet();
  // The fetch keys start again from the record now shown.
  BrowseIndex = store.Current(s);
  ShowStatus();
  if (const TArticle* record = store.CurrentRecord()) {
    for (int k = 1; k <= 6; ++k) Edit(k).SetText(record->Field(k));
  } else if (store.Count(s) == 0) {
    // Fields are emptied when the set has no records. With records but no current one, neither
    // branch runs and the old text stays.
    for (int k = 1; k <= 6; ++k) Edit(k).SetText("");
  }
  // Comes last, because the tint depends on comparing the new field texts with the record.
  ShowUnconfirmed();
}

void TClippingWindow::ShowStatus() {
  PositionLabel->SetText(shell::PositionText(State.Store));
  AccessibleChanged(TAccessibleChange::Named, PositionPart);
}

void TClippingWindow::ShowSetName() {
  SetNameLabel->SetText(store::SetName(State.Store.CurrentSet()));
  AccessibleChanged(TAccessibleChange::Named, PositionPart);
}

void TClippingWindow::FocusFirstField() { Edit(1).SetFocus(); }

std::string TClippingWindow::FieldText(int k) const {
  const TEdit& edit = Edit(k);
  return edit.GetText(edit.TextLength());
}

void TClippingWindow::SetCaption(std::string_view text) {
  const TCaptionParts parts = shell::CaptionParts(text);
  SetCaptionWithName(parts.Before, parts.Text, parts.After);
}

void TClippingWindow::DrawBitmap(TDC* dc, int x, int y, const TBitmap& bitmap, uint32_t rop) {
  // During Paint the caller hands in its dc; a null dc means drawing straight to the window at
  // another time.
  if (dc) {
    dc->BitBlt(x, y, bitmap, rop);
    return;
  }
  TDC own = GetDC();
  own.BitBlt(x, y, bitmap, rop);
}

void TClippingWindow::ShowFieldNames() {
  for (int k = 1; k <= 6; ++k) ShowFieldName(k, State.FieldNames.Get(State.Category, k));
}

// The label shows the name; a screen reader calls the field by it.
void TClippingWindow::ShowFieldName(int k, std::string_view name) {
  FieldLabel(k).SetText(name);
  Edit(k).SetAccessibleName(name);
}

// ---- the table window, which the session holds ----

bool TClippingWindow::TableOpen() { return OwnSession->TableOpen(); }
void TClippingWindow::ShortenTable() { OwnSession->ShortenTable(); }
void TClippingWindow::CloseTableWindow() { OwnSession->CloseTableWindow(); }
