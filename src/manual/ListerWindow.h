#pragma once
// The manual window: 27 lines of the manual at a time in the OEM fixed font,
// scrolled from the keyboard and the mouse wheel, its reading position in
// percent in the caption, closed with Esc, printed with Tab. At most one exists.

#include <cstdint>
#include <memory>

#include "manual/ManualPager.h"
#include "manual/ManualView.h"
#include "platform/DeviceContext.h"
#include "platform/Window.h"

class TListerWindow;

// Kept by the main window: whether a manual window exists and which one.
struct TManualWindowState {
  bool ManualOpen = false;
  TListerWindow* ManualWnd = nullptr;  // valid while ManualOpen
};

class TListerWindow : public TWindow {
 public:
  // The window reports its life to state, which may end before the window
  // does. captionPen frames the page.
  TListerWindow(std::weak_ptr<TManualWindowState> state, TPen captionPen);
  ~TListerWindow() override;

  const TManualPager& Pager() const { return Page; }
  bool KeyHelpShown() const { return KeyHelpDone; }

  void SetupWindow() override;
  void Destroyed() override;
  void Paint(TDC& dc) override;
  void Command(uint16_t id) override;
  bool AnswersCommand(uint16_t id) const override;
  void VScroll(int code, int pos) override;

 private:
  // Draws the page when the top line changed, or always when forced; with no
  // context given, into the window's own.
  void DrawManualPage(TDC* dc, bool force);
  void DrawPage(TDC& dc);

  std::weak_ptr<TManualWindowState> State;
  TPen CaptionPen;
  TManualPager Page;
  bool KeyHelpDone = false;
  TManualView AccessView{Page};
};

namespace manual {

// Command 130 of the main window: shows the open manual window in its normal
// state and activates it, or creates a new one through the application.
void OpenManualWindow(const std::shared_ptr<TManualWindowState>& state, const TPen& captionPen);

}  // namespace manual
