#include "manual/ListerWindow.h"

#include <algorithm>
#include <string>

#include "commands/CommandIds.h"
#include "manual/ManualPrint.h"
#include "manual/ManualText.h"
#include "platform/Application.h"
#include "base/Charset.h"
#include "platform/Color.h"
#include "platform/MessageBox.h"

namespace {

// The main window's commands that the manual answers while it is active.
constexpr uint16_t kPrint = CmdSwitchSet;
constexpr uint16_t kClose = CmdDiscardEdits;
constexpr uint16_t kLineUp = CmdPreviousRecord;
constexpr uint16_t kLineDown = CmdNextRecord;
constexpr uint16_t kPageUp = CmdTenRecordsBack;
constexpr uint16_t kPageDown = CmdTenRecordsForward;
constexpr uint16_t kTop = CmdFirstRecord;
constexpr uint16_t kEnd = CmdLastRecord;

constexpr int kTextX = 10;
constexpr int kTextY = 4;
constexpr int kLineHeight = 15;

const char* const kKeyHelp =
    "<ESC>         Lister schließen\r<A-HOME>   Textanfang\r<A-END>      Textende\r"
    "<PGUP>       Seite zurück\r<PGDN>       Seite weiter\r<UP>            Zeile zurück\r"
    "<DOWN>      Zeile weiter\r<TAB>          Anleitung drucken";

}  // namespace

TListerWindow::TListerWindow(std::weak_ptr<TManualWindowState> state, TPen captionPen)
    : TWindow(nullptr, ""),
      State(std::move(state)),
      CaptionPen(captionPen),
      Page(static_cast<int>(manual::ManualLines().size())) {
  Attr.X = 17;
  Attr.Y = 22;
  Attr.W = 606;
  Attr.H = 433;
  Attr.Style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
  SetAccessibleView(&AccessView);
}

TListerWindow::~TListerWindow() { SetAccessibleView(nullptr); }

void TListerWindow::SetupWindow() {
  TWindow::SetupWindow();
  Page = TManualPager(static_cast<int>(manual::ManualLines().size()));
  if (auto state = State.lock()) {
    state->ManualOpen = true;
    state->ManualWnd = this;
  }
  KeyHelpDone = false;
}

void TListerWindow::Destroyed() {
  if (auto state = State.lock()) {
    state->ManualOpen = false;
    // Clears the pointer only if it still names this window, so another window's entry survives.
    if (state->ManualWnd == this) state->ManualWnd = nullptr;
  }
  TWindow::Destroyed();
}

void TListerWindow::DrawManualPage(TDC* dc, bool force) {
  if (!Page.BeginDrawing(force)) return;
  if (dc) {
    DrawPage(*dc);
  } else {
    TDC own = GetDC();
    DrawPage(own);
  }
  SetCaption(Page.Caption());
  Page.EndDrawing();
  // Unforced, the page is drawn only when its top line moved.
  if (!force) AccessibleChanged(TAccessibleChange::Moved);
}

void TListerWindow::DrawPage(TDC& dc) {
  dc.SelectObject(HOLLOW_BRUSH);
  dc.SelectObject(CaptionPen);
  dc.Rectangle(1, -2, 603, 411);
  dc.SetTextColor(platform::GetSysColor(COLOR_WINDOWTEXT));
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.SelectObject(OEM_FIXED_FONT);
  // Every line is as wide as the page, so each covers its row completely.
  const auto lines = manual::ManualLines();
  const std::string blank(ManualLineWidth, ' ');
  for (int i = 0; i < ManualPageLines; ++i) {
    const size_t index = static_cast<size_t>(Page.TopLine() + i);
    dc.TextOut(kTextX, kTextY + kLineHeight * i, index < lines.size() ? base::AnsiToOem(lines[index]) : blank);
  }
}

void TListerWindow::Paint(TDC& dc) {
  DrawManualPage(&dc, true);
  if (KeyHelpDone) return;
  // Set before the box: its own loop may paint the window again.
  KeyHelpDone = true;
  platform::MessageBox(this, base::Ansi(kKeyHelp), base::Ansi("..Tastenbelegung.."), MB_ICONINFORMATION);
}

void TListerWindow::Command(uint16_t id) {
  switch (id) {
    case kLineDown: Page.LineDown(); break;
    case kLineUp: Page.LineUp(); break;
    case kPageDown: Page.PageDown(); break;
    case kPageUp: Page.PageUp(); break;
    case kTop: Page.ToStart(); break;
    case kEnd: Page.ToEnd(); break;
    case kClose: Close(); return;
    case kPrint: manual::PrintManual(this); return;
    default: return;
  }
  DrawManualPage(nullptr, false);
}

// The window has no scroll bars; these come from the mouse wheel.
void TListerWindow::VScroll(int code, int) {
  if (code == SB_LINEUP) Command(kLineUp);
  else if (code == SB_LINEDOWN) Command(kLineDown);
}

// This list must match the cases in Command; an id missing here would be handled there but not
// reported as answered.
bool TListerWindow::AnswersCommand(uint16_t id) const {
  constexpr uint16_t answered[] = {kPrint, kClose, kLineUp, kLineDown, kPageUp, kPageDown, kTop, kEnd};
  return std::find(std::begin(answered), std::end(answered), id) != std::end(answered);
}

namespace manual {

void OpenManualWindow(const std::shared_ptr<TManualWindowState>& state, const TPen& captionPen) {
  if (!state) return;
  if (state->ManualOpen && state->ManualWnd) {
    state->ManualWnd->ShowNormal();
    return;
  }
  TApplication* app = TApplication::Current();
  if (!app) return;
  app->CreateWindow(std::make_unique<TListerWindow>(state, captionPen));
}

}  // namespace manual
