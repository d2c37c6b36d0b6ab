#pragma once
// Windows of the program: the main window, the table window and the manual
// window derive from TWindow and answer its hooks.
//
// Painting: a window paints into its backing image of the client size (its
// part of the window system's backing store, see qt/WindowSurface.h), white at
// first. The Paint hook never runs inside the window system's own
// repaint; a paint request (first show, Invalidate, resize) sets a pending
// flag and a queued message later clears the image to the background and runs
// Paint, so the hook may open message boxes. Covering and uncovering the
// window shows the image again without calling Paint. Drawing through GetDC()
// outside Paint goes into the same image and is shown right away.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Accessible.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Geometry.h"
#include "platform/Keys.h"

class TControl;

// Window styles.
constexpr unsigned WS_CAPTION = 0x0001;
constexpr unsigned WS_SYSMENU = 0x0002;
constexpr unsigned WS_MINIMIZEBOX = 0x0004;
constexpr unsigned WS_MAXIMIZEBOX = 0x0008;
constexpr unsigned WS_THICKFRAME = 0x0010;  // sizing border
constexpr unsigned WS_VSCROLL = 0x0020;
constexpr unsigned WS_HSCROLL = 0x0040;
constexpr unsigned WS_VISIBLE = 0x0080;
constexpr unsigned WS_OVERLAPPED = WS_CAPTION | WS_SYSMENU;
constexpr unsigned WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;

// Scroll bars and the codes of the scroll hooks.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
// The lines a notch of the mouse wheel scrolls.
constexpr int kWheelLines = 3;

// Kinds of the Size hook.
constexpr int SIZENORMAL = 0;
constexpr int SIZEICONIC = 1;
constexpr int SIZEFULLSCREEN = 2;

// Frame sizes used to turn Attr.W and Attr.H (the outer size) into the client
// size: a window without sizing border has a 1-pixel border, one with sizing
// border a 4-pixel border; the caption is 19 pixels high; a scroll bar is 16
// pixels wide. So 640 x 480 without sizing border gives a client of 638 x 459.
constexpr int kThinBorder = 1;
constexpr int kSizingBorder = 4;
constexpr int kCaptionHeight = 19;
constexpr int kScrollBarWidth = 16;

struct TWindowAttr {
  // From the corner of a monitor: the primary one for the main window, the
  // one showing the main window for every other top-level window.
  int X = 0;
  int Y = 0;
  int W = 400;  // outer size
  int H = 300;
  unsigned Style = WS_OVERLAPPED | WS_MINIMIZEBOX | WS_VISIBLE;
};

class TWindow {
 public:
  // parent: null for a top-level window; a window with a parent stays above
  // it. caption: ANSI.
  TWindow(TWindow* parent, std::string_view caption);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Position, outer size and style; read by Create.
  TWindowAttr Attr;
  // Sets Attr.W and Attr.H so that the client area (without scroll bars) gets
  // exactly this size.
  void SetClientSize(int width, int height);

  // Makes the window real: applies Attr, runs SetupWindow, then shows and
  // activates it when Attr.Style has WS_VISIBLE. False when already created or
  // destroyed.
  [[nodiscard]] bool Create();
  bool IsCreated() const;  // created and not yet destroyed

  void Show();        // shows and activates
  void Hide();
  void ShowNormal();  // restores a minimised window, shows and activates it
  void Minimize();
  bool IsMinimized() const;
  bool IsVisible() const;
  void BringToFront();  // raises and activates
  bool IsActive() const;

  // The close the user asks for (close box, system menu, Alt+F4): CanClose
  // decides; on true the window is destroyed. Returns whether it was.
  bool Close();
  // Destroys at once: runs Destroyed, removes the window from the screen and
  // its controls with it. Destroying the application's main window ends the
  // message loop; a window handed to TApplication::CreateWindow is deleted
  // soon after (never inside its own hook).
  void Destroy();

  void SetCaption(std::string_view ansi);
  // A caption that holds a file name (the file system's bytes) between two
  // ANSI texts: the name shows as the file system names it, also where code
  // page 1252 lacks its characters; GetCaption gives it in ANSI, with '?'
  // for those.
  void SetCaptionWithName(std::string_view before, std::string_view fileName, std::string_view after);
  std::string GetCaption() const;

  // Client area size in pixels (scroll bars excluded).
  TSize ClientSize() const;

  // Paint requests (see above). UpdateWindow runs a pending paint at once.
  void Invalidate();
  void UpdateWindow();
  bool PaintPending() const;
  // A context drawing into the window's backing image.
  TDC GetDC();
  // What the client area shows: the backing image with the child controls,
  // in the display's device pixels (the client size at scale 1).
  TBitmap CaptureClient() const;
  // The backing image alone, without the child controls, in device pixels.
  TBitmap CaptureBackground() const;

  // Scroll bars (SB_HORZ, SB_VERT) of a window created with WS_HSCROLL or
  // WS_VSCROLL. A bar with an empty range (min == max) is hidden; showing or
  // hiding one changes the client size and brings a Size call.
  void SetScrollRange(int bar, int min, int max);
  void GetScrollRange(int bar, int& min, int& max) const;
  void SetScrollPos(int bar, int pos);  // clamped to the range
  int GetScrollPos(int bar) const;
  bool IsScrollBarVisible(int bar) const;

  // Whether files dragged from a file manager may be dropped on the window
  // (FilesDropped); off until asked. For a created window.
  void DragAcceptFiles(bool accept);

  // Keyboard focus: on the window itself (no control), or asked for the
  // control of this window that has it (or gets it back when the window is
  // active again); null when none.
  void SetFocus();
  bool HasFocus() const;
  TControl* FocusedControl() const;
  TControl* Control(int id) const;  // the first child control with this id

  // The system-menu extension. There is no window-menu service on a Linux
  // desktop, so the entries appear in a menu of the window's own that a right
  // click on the client area (outside the controls) or Alt+Space (when no
  // accelerator) opens, below "Schließen"; choosing one calls SysCommand(id).
  // text is ANSI; '\t' separates the key hint.
  void AppendSystemMenuSeparator();
  void AppendSystemMenu(uint16_t id, std::string_view text);
  struct TSystemMenuEntry {
    uint16_t Id = 0;  // 0: separator
    std::string Text;
  };
  const std::vector<TSystemMenuEntry>& SystemMenu() const;

  TWindow* Parent() const;

  // What a screen reader learns of the painted client area (Accessible.h);
  // null, as at first: only the controls. The view must outlive the window
  // or be set back to null first.
  void SetAccessibleView(const TAccessibleView* view);
  // Raises the event by which a screen reader tells of a change of the view.
  void AccessibleChanged(TAccessibleChange change, int index = 0);

  // Hooks.
  virtual void SetupWindow() {}
  virtual void Paint(TDC& dc) { (void)dc; }
  [[nodiscard]] virtual bool CanClose() { return true; }
  virtual void Destroyed() {}
  // An accelerator command (see TApplication) or a forwarded one.
  virtual void Command(uint16_t id) { (void)id; }
  // Whether this window takes accelerator command id while it is active;
  // otherwise the command goes to the main window.
  virtual bool AnswersCommand(uint16_t id) const { (void)id; return false; }
  // A notification of child control id (BN_CLICKED, EN_CHANGE, ...).
  virtual void Notify(int controlId, uint16_t code) { (void)controlId; (void)code; }
  virtual void Activate(bool active, bool minimized) { (void)active; (void)minimized; }
  // While Activate(true, ...) runs: whether the user comes back to this
  // window from another program (or from the window's own minimised state),
  // no other window, dialog or box of the program having been active since
  // the window was.
  bool ReturnsFromOutside() const;
  virtual void Size(int kind, int width, int height) { (void)kind; (void)width; (void)height; }
  virtual void MouseDown(TMouseButton button, int x, int y) { (void)button; (void)x; (void)y; }
  virtual void DoubleClick(int x, int y) { (void)x; (void)y; }
  // A key that is no accelerator, pressed while the window itself has focus.
  virtual void KeyDown(uint16_t vk) { (void)vk; }
  // Also the mouse wheel: kWheelLines calls of SB_LINEUP or SB_LINEDOWN a
  // notch, whether or not the window has scroll bars.
  virtual void VScroll(int code, int pos) { (void)code; (void)pos; }
  virtual void HScroll(int code, int pos) { (void)code; (void)pos; }
  virtual void SysCommand(uint16_t id) { (void)id; }
  // Files dropped on the window, as full paths in the file system's bytes;
  // called once the drop has ended, for a window that takes them.
  virtual void FilesDropped(const std::vector<std::string>& paths) { (void)paths; }

  struct TImpl;
  TImpl& Impl() const { return *Window; }  // platform use only

 private:
  std::unique_ptr<TImpl> Window;
};
