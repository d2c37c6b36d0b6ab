/*
 * Builds TWindow on Qt widgets: a frame that holds a canvas for the client area and two scroll
 * bars, with the state kept in the TImpl that Window points to. The constructor makes the widgets,
 * but the window counts as created only when Create has applied Attr; Create then runs
 * SetupWindow. Destroy takes the window off the screen and leaves its frame to the event loop,
 * while the destructor deletes at once whatever is left. Paint requests go through RequestPaint
 * and are carried out by RunPaint, and the canvas and the drawing contexts work on the same
 * Surface.
 */
#include "platform/Window.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <memory>
#include <utility>

#include "base/Charset.h"
#include "platform/Application.h"
#include "platform/qt/BitmapData.h"
#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowImpl.h"

TWindow::TWindow(TWindow* parent, std::string_view caption) : Window(std::make_unique<TImpl>()) {
  TImpl& impl = *Window;
  impl.Self = this;
  impl.Parent = parent;
  impl.Caption = std::string(caption);
  // The parent's frame becomes the Qt parent of this one, so Qt deletes this frame along with it.
  // That can happen while this object still lives, which is why the methods test Frame before
  // using it.
  QWidget* parentWidget = parent ? platform::WidgetOf(parent) : nullptr;
  impl.Frame = new TFrame(this, parentWidget);
  impl.Frame->setWindowTitle(platform::ToQString(caption));
  impl.Frame->setFont(platform::WindowControlFont());
  impl.Canvas = new TCanvas(this, impl.Frame);
  impl.Surface->Screen = impl.Canvas.data();
  impl.Surface->Lost = [this] { Window->RequestPaint(); };
  for (int bar : {SB_HORZ, SB_VERT}) {
    auto* scrollBar = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, impl.Frame);
    // An empty range goes with a hidden bar: both bars exist from the start, but neither shows
    // until SetScrollRange gives it a range with min != max.
    scrollBar->setRange(0, 0);
    scrollBar->setFocusPolicy(Qt::NoFocus);
    if (bar == SB_VERT) scrollBar->installEventFilter(impl.Frame);
    scrollBar->hide();
    QObject::connect(scrollBar, &QAbstractSlider::actionTriggered, scrollBar,
                     [this, bar](int action) { Window->ScrollAction(bar, action); });
    QObject::connect(scrollBar, &QAbstractSlider::sliderReleased, scrollBar,
                     [this, bar] { Window->ScrollReleased(bar); });
    impl.Bars[bar] = scrollBar;
  }
}

TWindow::~TWindow() {
  TImpl& impl = *Window;
  impl.Gone = true;
  impl.ForgetActivation();
  std::vector<TControl*> children;
  // The swap leaves Children empty and the loops below run over a local list, so nothing that
  // changes Children during the teardown can disturb them.
  children.swap(impl.Children);
  // The frame takes the controls' widgets down with it, hidden first: one by
  // one on a visible window each would mark its place for repainting. Until
  // then the controls stay, silent, for the widgets that still refer to them.
  for (TControl* child : children) {
    TControl::TImpl& control = child->Impl();
    control.Parent = nullptr;
    control.Notify = nullptr;
  }
  // Frame is already null when a deletion queued by Destroy has run. Otherwise the Owner links are
  // cut before the delete, because deleting a widget can still send it events and this object is
  // half gone by then.
  if (impl.Frame) {
    impl.Frame->Owner = nullptr;
    if (impl.Canvas) impl.Canvas->Owner = nullptr;
    delete impl.Frame.data();
  }
  for (TControl* child : children) delete child;
  impl.Surface->Alive = false;
}

bool TWindow::ReturnsFromOutside() const { return Window->FromOutside; }

namespace {

// Where a top-level window's position counts from: for the main window the
// corner of the primary monitor, for every other one the corner of the
// monitor that shows the main window, so that the table and the manual
// open beside it on whichever monitor the user put it.
QPoint MonitorCorner(TWindow* window) {
  const TApplication* app = TApplication::Current();
  TWindow* main = app ? app->MainWindow() : nullptr;
  const QWidget* mainFrame = main && main != window && main->IsCreated() ? platform::WidgetOf(main) : nullptr;
  const QScreen* screen = mainFrame ? mainFrame->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry().topLeft() : QPoint();
}

}  // namespace

void TWindow::SetClientSize(int width, int height) {
  // The reverse of the subtraction in Create; the two must stay in step. A client of 300 x 200
  // with sizing border and caption gives W = 300 + 8 = 308 and H = 200 + 8 + 19 = 227, from which
  // Create gets 300 x 200 again.
  const int border = (Attr.Style & WS_THICKFRAME) ? kSizingBorder : kThinBorder;
  Attr.W = width + 2 * border;
  Attr.H = height + 2 * border + ((Attr.Style & WS_CAPTION) ? kCaptionHeight : 0);
}

bool TWindow::Create() {
  TImpl& impl = *Window;
  if (impl.Created || impl.Gone || !impl.Frame) return false;
  const unsigned style = Attr.Style;
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if (style & WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  impl.Frame->setWindowFlags(flags);
  const int border = (style & WS_THICKFRAME) ? kSizingBorder : kThinBorder;
  // At least one pixel each way, even when Attr gives an outer size smaller than the borders and
  // the caption.
  const int width = std::max(1, Attr.W - 2 * border);
  const int height = std::max(1, Attr.H - 2 * border - ((style & WS_CAPTION) ? kCaptionHeight : 0));
  if (style & WS_THICKFRAME) impl.Frame->resize(width, height);
  else impl.Frame->setFixedSize(width, height);
  // Only a window without a parent counts from a monitor's corner; with a parent, Attr.X and
  // Attr.Y are taken as they stand.
  impl.Frame->move((impl.Parent ? QPoint() : MonitorCorner(this)) + QPoint(Attr.X, Attr.Y));
  const QIcon icon(QPixmap::fromImage(platform::IconImage("#Programm")));
  if (!icon.isNull()) impl.Frame->setWindowIcon(icon);
  impl.LayoutFrame();
  // A control that already has the frame's focus keeps it; otherwise the keyboard belongs to the
  // window itself.
  if (!impl.Frame->focusWidget()) impl.Canvas->setFocus();
  // Set before SetupWindow, so that the hook can already call Show, Close and the other methods
  // that test IsCreated.
  impl.Created = true;
  impl.PostSize();
  SetupWindow();
  // SetupWindow may have destroyed the window. It was created all the same, so the result is true,
  // but it must not be shown any more.
  if (impl.Gone) return true;
  if (style & WS_VISIBLE) Show();
  return true;
}

bool TWindow::IsCreated() const { return Window->Created && !Window->Gone; }

void TWindow::Show() {
  TImpl& impl = *Window;
  if (!IsCreated() || !impl.Frame) return;
  // Read before show() changes it: a window that was already visible is only raised, without a new
  // paint.
  const bool wasHidden = !impl.Frame->isVisible();
  impl.Frame->show();
  impl.Raise();
  if (wasHidden) impl.RequestPaint();
}

void TWindow::Hide() {
  if (IsCreated() && Window->Frame) Window->Frame->hide();
}

void TWindow::ShowNormal() {
  TImpl& impl = *Window;
  if (!IsCreated() || !impl.Frame) return;
  const bool wasHidden = !impl.Frame->isVisible();
  impl.Frame->showNormal();
  impl.Raise();
  if (wasHidden) impl.RequestPaint();
}

void TWindow::Minimize() {
  if (IsCreated() && Window->Frame) Window->Frame->showMinimized();
}

bool TWindow::IsMinimized() const { return Window->Frame && Window->Frame->isMinimized(); }
bool TWindow::IsVisible() const { return IsCreated() && Window->Frame && Window->Frame->isVisible(); }

void TWindow::BringToFront() {
  if (!IsCreated() || !Window->Frame) return;
  Window->Raise();
}

bool TWindow::IsActive() const { return IsCreated() && Window->Frame && Window->Frame->isActiveWindow(); }

bool TWindow::Close() {
  if (!IsCreated()) return false;
  if (!CanClose()) return false;
  Destroy();
  return true;
}

void TWindow::Destroy() {
  TImpl& impl = *Window;
  if (impl.Gone) return;
  const bool wasCreated = impl.Created;
  // Set before the Destroyed hook runs, so that a Destroy called from the hook returns at once and
  // IsCreated is already false there. A window that was never created gets no Destroyed call.
  impl.Gone = true;
  if (wasCreated) Destroyed();
  impl.ReportedActive = false;
  if (impl.Frame) {
    impl.Frame->Owner = nullptr;
    if (impl.Canvas) impl.Canvas->Owner = nullptr;
    impl.Frame->hide();
    // Deleted later, not here, since Destroy may be running inside an event handler of this very
    // frame.
    impl.Frame->deleteLater();
  }
  if (TApplication* app = TApplication::Current()) {
    if (app->MainWindow() == this) platform::PostQuitMessage(0);
  }
  if (impl.DeleteAfterDestroy) {
    TWindow* self = this;
    // Queued, so that the object outlives the hook or method that called Destroy; the message loop
    // deletes it afterwards.
    QMetaObject::invokeMethod(qApp, [self] { platform::DeleteOwnedWindow(self); }, Qt::QueuedConnection);
  }
}

void TWindow::SetCaption(std::string_view ansi) {
  Window->Caption = std::string(ansi);
  if (Window->Frame) Window->Frame->setWindowTitle(platform::ToQString(ansi));
}

void TWindow::SetCaptionWithName(std::string_view before, std::string_view fileName, std::string_view after) {
  // Caption holds ANSI, so a name in valid UTF-8 is converted and other bytes are kept as they
  // are. The title below is built from the original bytes instead, and so does not lose characters
  // that ANSI lacks.
  const std::string name = base::IsValidUtf8(fileName) ? base::Ansi(fileName) : std::string(fileName);
  Window->Caption = std::string(before) + name + std::string(after);
  if (Window->Frame)
    Window->Frame->setWindowTitle(platform::ToQString(before) + platform::FileNameToQString(fileName) +
                                  platform::ToQString(after));
}

std::string TWindow::GetCaption() const { return Window->Caption; }

TSize TWindow::ClientSize() const {
  if (!Window->Canvas) return {};
  return {Window->Canvas->width(), Window->Canvas->height()};
}

void TWindow::Invalidate() { Window->RequestPaint(); }

void TWindow::UpdateWindow() {
  // Delivers a resize still waiting in the queue first, so that the paint below works with the
  // canvas's current size.
  QCoreApplication::sendPostedEvents(Window->Canvas, QEvent::Resize);
  Window->RunPaint();
}

bool TWindow::PaintPending() const { return Window->PaintRequested; }

TDC TWindow::GetDC() { return TDC(Window->Surface); }

TBitmap TWindow::CaptureClient() const {
  if (!Window->Canvas) return TBitmap();
  // Set only around grab(), which makes the canvas and its child widgets draw themselves into a
  // pixmap; it must be cleared again before any ordinary repaint.
  Window->Surface->Grabbing = true;
  const QImage shown = Window->Canvas->grab().toImage();
  Window->Surface->Grabbing = false;
  return platform::BitmapFromImage(shown);
}

TBitmap TWindow::CaptureBackground() const { return platform::BitmapFromImage(Window->Surface->Drawn()); }

void TWindow::SetScrollRange(int bar, int min, int max) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  TImpl& impl = *Window;
  if (max < min) std::swap(min, max);
  auto& state = impl.BarState[bar];
  state.Min = min;
  state.Max = max;
  // A position outside the new range moves to its nearer end: 80 becomes 50 when the range shrinks
  // to 0..50.
  state.Pos = std::clamp(state.Pos, min, max);
  QScrollBar* scrollBar = impl.Bars[bar];
  if (!scrollBar) return;
  {
    const QSignalBlocker block(scrollBar);
    scrollBar->setRange(min, max);
    // A page is a tenth of the range but at least 1: 0..250 gives 25, 0..5 gives 1.
    scrollBar->setPageStep(std::max(1, (max - min) / 10));
    scrollBar->setValue(state.Pos);
  }
  const unsigned needed = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  const bool show = (Attr.Style & needed) && min != max;
  // isHidden() tells the bar's own state even while the whole window is not shown, which
  // isVisible() would not. Without a change there is no new layout, so setting the range again and
  // again costs little.
  if (show == !scrollBar->isHidden()) return;
  scrollBar->setVisible(show);
  impl.LayoutFrame();
}

void TWindow::GetScrollRange(int bar, int& min, int& max) const {
  if (bar != SB_HORZ && bar != SB_VERT) {
    min = max = 0;
    return;
  }
  min = Window->BarState[bar].Min;
  max = Window->BarState[bar].Max;
}

void TWindow::SetScrollPos(int bar, int pos) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  auto& state = Window->BarState[bar];
  // Clamped to the range in force now, so a new range must be set before a position that needs it:
  // with 0..100, a position of 120 ends as 100.
  state.Pos = std::clamp(pos, state.Min, state.Max);
  if (QScrollBar* scrollBar = Window->Bars[bar]) {
    const QSignalBlocker block(scrollBar);
    scrollBar->setValue(state.Pos);
  }
}

int TWindow::GetScrollPos(int bar) const {
  if (bar != SB_HORZ && bar != SB_VERT) return 0;
  return Window->BarState[bar].Pos;
}

bool TWindow::IsScrollBarVisible(int bar) const {
  if (bar != SB_HORZ && bar != SB_VERT) return false;
  return Window->Bars[bar] && !Window->Bars[bar]->isHidden();
}

void TWindow::SetFocus() {
  TImpl& impl = *Window;
  if (!impl.Canvas || impl.Gone) return;
  impl.Canvas->setFocus(Qt::OtherFocusReason);
  if (impl.Frame->isVisible() && !impl.Frame->isActiveWindow()) impl.Frame->activateWindow();
}

bool TWindow::HasFocus() const {
  if (!Window->Frame) return false;
  // The frame remembers its focus widget while another window is active, so this answers for the
  // window's own focus, not for whether keys arrive now. No focus widget at all counts as the
  // window itself.
  QWidget* focus = Window->Frame->focusWidget();
  return focus == nullptr || focus == Window->Canvas;
}

TControl* TWindow::FocusedControl() const {
  if (!Window->Frame) return nullptr;
  QWidget* focus = Window->Frame->focusWidget();
  if (!focus || focus == Window->Canvas) return nullptr;
  for (TControl* child : Window->Children)
    if (child->Impl().Owns(focus)) return child;
  return nullptr;
}

TControl* TWindow::Control(int id) const {
  // Ids need not be unique: the child that comes first in Children wins, and an unknown id gives
  // null.
  for (TControl* child : Window->Children)
    if (child->Id() == id) return child;
  return nullptr;
}

void TWindow::AppendSystemMenuSeparator() { Window->SystemMenu.push_back({0, {}}); }

void TWindow::AppendSystemMenu(uint16_t id, std::string_view text) {
  // Id 0 marks a separator in this list, so a real entry needs another id.
  Window->SystemMenu.push_back({id, std::string(text)});
}

const std::vector<TWindow::TSystemMenuEntry>& TWindow::SystemMenu() const { return Window->SystemMenu; }

TWindow* TWindow::Parent() const { return Window->Parent; }
