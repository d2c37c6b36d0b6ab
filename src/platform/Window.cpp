#include "platform/Window.h"

#include <QApplication>
#include <QBackingStore>
#include <QChildEvent>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

#include "platform/Application.h"
#include "base/Charset.h"
#include "platform/Controls.h"
#include "platform/qt/BitmapData.h"
#include "platform/qt/ControlImpl.h"
#include "platform/qt/PaintReport.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowImpl.h"

namespace platform {

int PaintEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

int SizeEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

}  // namespace platform

// ---- TFrame ----

TFrame::TFrame(TWindow* owner, QWidget* parent) : QWidget(parent, Qt::Window), Owner(owner) {}

// The wheel over the vertical scroll bar scrolls as over the client area
// (over the horizontal one it moves the bar's thumb).
bool TFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel || !Owner || !Owner->Impl().Canvas || watched != Owner->Impl().Bars[SB_VERT])
    return QWidget::eventFilter(watched, event);
  Owner->Impl().Canvas->Wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
  return true;
}

void TFrame::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (Owner) Owner->Close();
}

void TFrame::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (!Owner) return;
  if (event->type() == QEvent::ActivationChange) {
    Owner->Impl().DeliverActivate(isActiveWindow(), true);
  } else if (event->type() == QEvent::WindowStateChange && isMinimized()) {
    Owner->Size(SIZEICONIC, 0, 0);
  }
}

void TFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (Owner) Owner->Impl().LayoutFrame();
}

void TFrame::keyPressEvent(QKeyEvent* event) {
  uint16_t vk = 0;
  uint8_t modifiers = 0;
  if (Owner && platform::VirtualKeyOf(*event, vk, modifiers)) {
    Owner->KeyDown(vk);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- TCanvas ----

TCanvas::TCanvas(TWindow* owner, QWidget* parent) : QWidget(parent), Owner(owner) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TCanvas::event(QEvent* event) {
  // Every control that comes onto the canvas is watched for its place.
  if (event->type() == QEvent::ChildAdded) static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
  if (event->type() == QEvent::ChildRemoved && Owner)
    Owner->Impl().Surface->Uncover(static_cast<QChildEvent*>(event)->child());
  if (event->type() == platform::PaintEventType()) {
    if (Owner) {
      Owner->Impl().PaintPosted = false;
      Owner->Impl().RunPaint();
    }
    return true;
  }
  if (event->type() == platform::SizeEventType()) {
    if (Owner) {
      Owner->Impl().SizePosted = false;
      Owner->Impl().DeliverSize();
    }
    return true;
  }
  return QWidget::event(event);
}

bool TCanvas::eventFilter(QObject* watched, QEvent* event) {
  if (!Owner || !watched->isWidgetType()) return false;
  auto* control = static_cast<QWidget*>(watched);
  if (control->parentWidget() != this || control->isWindow()) return false;
  TWindowSurface& surface = *Owner->Impl().Surface;
  switch (event->type()) {
    case QEvent::Show: surface.Cover(control, control->geometry()); break;
    case QEvent::Hide: surface.Uncover(control); break;
    case QEvent::Move:
    case QEvent::Resize:
      if (control->isVisible()) surface.Cover(control, control->geometry());
      break;
    default: break;
  }
  return false;
}

void TCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!Owner) return;
  Owner->Impl().Surface->Show(painter, event->rect());
  if (!Owner->Impl().PaintRequested) platform::ReportPainted(window());
}

void TCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (Owner) Owner->Impl().ClientResized();
}

namespace {
TMouseButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::RightButton) return TMouseButton::Right;
  if (button == Qt::MiddleButton) return TMouseButton::Middle;
  return TMouseButton::Left;
}
}  // namespace

void TCanvas::mousePressEvent(QMouseEvent* event) {
  if (!Owner) return;
  const QPoint at = event->position().toPoint();
  Owner->MouseDown(ButtonOf(event->button()), at.x(), at.y());
}

void TCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!Owner) return;
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) Owner->DoubleClick(at.x(), at.y());
  else Owner->MouseDown(ButtonOf(event->button()), at.x(), at.y());
}

// A notch of the wheel scrolls three lines, each as the scroll-bar arrow
// does; a wheel that turns in finer steps gathers them into notches.
void TCanvas::wheelEvent(QWheelEvent* event) {
  event->accept();
  Wheel(event->angleDelta().y());
}

void TCanvas::Wheel(int delta) {
  if (!Owner) return;
  constexpr int kNotch = 120;
  WheelRest += delta;
  const int notches = WheelRest / kNotch;
  WheelRest -= notches * kNotch;
  QPointer<TCanvas> guard(this);
  for (int line = 0; line < kWheelLines * std::abs(notches) && guard && Owner; ++line)
    Owner->VScroll(notches > 0 ? SB_LINEUP : SB_LINEDOWN, Owner->GetScrollPos(SB_VERT));
}

void TCanvas::keyPressEvent(QKeyEvent* event) {
  uint16_t vk = 0;
  uint8_t modifiers = 0;
  // Keys that a control left unused climb here; they are not the window's.
  QWidget* focus = window()->focusWidget();
  if (Owner && (focus == this || focus == nullptr) && platform::VirtualKeyOf(*event, vk, modifiers)) {
    Owner->KeyDown(vk);
    event->accept();
    return;
  }
  event->ignore();
}

void TCanvas::contextMenuEvent(QContextMenuEvent* event) {
  if (Owner && !Owner->SystemMenu().empty()) Owner->Impl().ShowSystemMenu(event->globalPos());
}

// Focus stays where the program puts it; Tab is a command of the program.
bool TCanvas::focusNextPrevChild(bool) { return false; }

// ---- TWindow::TImpl ----

void TWindow::TImpl::RequestPaint() {
  PaintRequested = true;
  if (!Created || Gone || PaintPosted || !Canvas) return;
  PaintPosted = true;
  QCoreApplication::postEvent(Canvas, new QEvent(static_cast<QEvent::Type>(platform::PaintEventType())));
}

void TWindow::TImpl::RunPaint() {
  if (!PaintRequested || !Created || Gone || Painting) return;
  PaintRequested = false;
  Surface->Blank(QColor(Background.R, Background.G, Background.B));
  TDC dc(Surface);
  Painting = true;
  Self->Paint(dc);
  Painting = false;
  if (Canvas) Canvas->update();
}

// The offscreen platform knows no stacking order; activation is enough there.
void TWindow::TImpl::Raise() {
  if (!Frame) return;
  if (!platform::NoInteractiveDisplay()) Frame->raise();
  Frame->activateWindow();
}

void TWindow::TImpl::LayoutFrame() {
  if (!Frame || !Canvas) return;
  const bool vertical = Bars[SB_VERT] && !Bars[SB_VERT]->isHidden();
  const bool horizontal = Bars[SB_HORZ] && !Bars[SB_HORZ]->isHidden();
  const int w = Frame->width(), h = Frame->height();
  const int vw = vertical ? kScrollBarWidth : 0, hh = horizontal ? kScrollBarWidth : 0;
  Canvas->setGeometry(0, 0, std::max(0, w - vw), std::max(0, h - hh));
  if (vertical) Bars[SB_VERT]->setGeometry(w - vw, 0, vw, std::max(0, h - hh));
  if (horizontal) Bars[SB_HORZ]->setGeometry(0, h - hh, std::max(0, w - vw), hh);
  ClientResized();
}

void TWindow::TImpl::ClientResized() {
  if (!Canvas) return;
  const QSize size = Canvas->size();
  if (ClientSizeSeen == size) return;
  Surface->Resized(std::exchange(ClientSizeSeen, size), QColor(Background.R, Background.G, Background.B));
  if (!Created || Gone) return;
  RequestPaint();
  PostSize();
}

void TWindow::TImpl::PostSize() {
  if (SizePosted || !Canvas || Gone) return;
  SizePosted = true;
  QCoreApplication::postEvent(Canvas, new QEvent(static_cast<QEvent::Type>(platform::SizeEventType())));
}

void TWindow::TImpl::DeliverSize() {
  if (!Created || Gone || !Frame || !Canvas) return;
  if (Frame->isMinimized()) return;
  Self->Size(Frame->isMaximized() ? SIZEFULLSCREEN : SIZENORMAL, Canvas->width(), Canvas->height());
}

namespace {
const TWindow* gLastActive = nullptr;  // the window whose activation came last
}  // namespace

// The window system reports activation once more after a modal loop whose end
// already did; the second report is dropped.
void TWindow::TImpl::DeliverActivate(bool active, bool fromWindowSystem) {
  if (!Created || Gone) return;
  if (fromWindowSystem && active == ReportedActive) return;
  ReportedActive = active;
  if (active) {
    const bool modalMeanwhile = platform::TakeModalMark();
    FromOutside = fromWindowSystem && gLastActive == Self && !modalMeanwhile;
    gLastActive = Self;
  }
  Self->Activate(active, Frame && Frame->isMinimized());
  FromOutside = false;
}

bool TWindow::ReturnsFromOutside() const { return Window->FromOutside; }

void TWindow::TImpl::ScrollAction(int bar, int action) {
  QScrollBar* scrollBar = Bars[bar];
  if (!scrollBar || Gone) return;
  int code = -1;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;
  }
  const int pos = code == SB_THUMBTRACK ? scrollBar->sliderPosition() : BarState[bar].Pos;
  if (bar == SB_VERT) Self->VScroll(code, pos);
  else Self->HScroll(code, pos);
  // As with the classic scroll bar, the thumb goes where the program puts it.
  if (code != SB_THUMBTRACK && Bars[bar]) Bars[bar]->setSliderPosition(BarState[bar].Pos);
}

void TWindow::TImpl::ScrollReleased(int bar) {
  QScrollBar* scrollBar = Bars[bar];
  if (!scrollBar || Gone) return;
  const int pos = scrollBar->sliderPosition();
  if (bar == SB_VERT) Self->VScroll(SB_THUMBPOSITION, pos);
  else Self->HScroll(SB_THUMBPOSITION, pos);
  if (Bars[bar]) {
    const QSignalBlocker block(Bars[bar]);
    Bars[bar]->setValue(BarState[bar].Pos);
  }
}

void TWindow::TImpl::ShowSystemMenu(const QPoint& globalPos) {
  if (platform::NoInteractiveDisplay() || platform::InModal()) return;
  QMenu menu;
  menu.setFont(platform::WindowControlFont());
  QAction* close = menu.addAction(QString::fromUtf8("Schlie\u00dfen\tAlt+F4"));
  std::vector<std::pair<QAction*, uint16_t>> entries;
  for (const TSystemMenuEntry& entry : SystemMenu) {
    if (entry.Id == 0) menu.addSeparator();
    else entries.emplace_back(menu.addAction(platform::ToQString(entry.Text)), entry.Id);
  }
  platform::BeginModal();
  QAction* chosen = menu.exec(globalPos);
  platform::EndModal(nullptr);
  if (!chosen || Gone) return;
  if (chosen == close) {
    Self->Close();
    return;
  }
  for (const auto& [action, id] : entries)
    if (action == chosen) Self->SysCommand(id);
}


// ---- TWindow ----

TWindow::TWindow(TWindow* parent, std::string_view caption) : Window(std::make_unique<TImpl>()) {
  TImpl& impl = *Window;
  impl.Self = this;
  impl.Parent = parent;
  impl.Caption = std::string(caption);
  QWidget* parentWidget = parent ? platform::WidgetOf(parent) : nullptr;
  impl.Frame = new TFrame(this, parentWidget);
  impl.Frame->setWindowTitle(platform::ToQString(caption));
  impl.Frame->setFont(platform::WindowControlFont());
  impl.Canvas = new TCanvas(this, impl.Frame);
  impl.Surface->Screen = impl.Canvas.data();
  impl.Surface->Lost = [this] { Window->RequestPaint(); };
  for (int bar : {SB_HORZ, SB_VERT}) {
    auto* scrollBar = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, impl.Frame);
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
  if (gLastActive == this) gLastActive = nullptr;
  std::vector<TControl*> children;
  children.swap(impl.Children);
  // The frame takes the controls' widgets down with it, hidden first: one by
  // one on a visible window each would mark its place for repainting. Until
  // then the controls stay, silent, for the widgets that still refer to them.
  for (TControl* child : children) {
    TControl::TImpl& control = child->Impl();
    control.Parent = nullptr;
    control.Notify = nullptr;
  }
  if (impl.Frame) {
    impl.Frame->Owner = nullptr;
    if (impl.Canvas) impl.Canvas->Owner = nullptr;
    delete impl.Frame.data();
  }
  for (TControl* child : children) delete child;
  impl.Surface->Alive = false;
}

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
  const int width = std::max(1, Attr.W - 2 * border);
  const int height = std::max(1, Attr.H - 2 * border - ((style & WS_CAPTION) ? kCaptionHeight : 0));
  if (style & WS_THICKFRAME) impl.Frame->resize(width, height);
  else impl.Frame->setFixedSize(width, height);
  impl.Frame->move((impl.Parent ? QPoint() : MonitorCorner(this)) + QPoint(Attr.X, Attr.Y));
  const QIcon icon(QPixmap::fromImage(platform::IconImage("#Programm")));
  if (!icon.isNull()) impl.Frame->setWindowIcon(icon);
  impl.LayoutFrame();
  if (!impl.Frame->focusWidget()) impl.Canvas->setFocus();
  impl.Created = true;
  impl.PostSize();
  SetupWindow();
  if (impl.Gone) return true;
  if (style & WS_VISIBLE) Show();
  return true;
}

bool TWindow::IsCreated() const { return Window->Created && !Window->Gone; }

void TWindow::Show() {
  TImpl& impl = *Window;
  if (!IsCreated() || !impl.Frame) return;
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
  impl.Gone = true;
  if (wasCreated) Destroyed();
  impl.ReportedActive = false;
  if (impl.Frame) {
    impl.Frame->Owner = nullptr;
    if (impl.Canvas) impl.Canvas->Owner = nullptr;
    impl.Frame->hide();
    impl.Frame->deleteLater();
  }
  if (TApplication* app = TApplication::Current()) {
    if (app->MainWindow() == this) platform::PostQuitMessage(0);
  }
  if (impl.DeleteAfterDestroy) {
    TWindow* self = this;
    QMetaObject::invokeMethod(qApp, [self] { platform::DeleteOwnedWindow(self); }, Qt::QueuedConnection);
  }
}

void TWindow::SetCaption(std::string_view ansi) {
  Window->Caption = std::string(ansi);
  if (Window->Frame) Window->Frame->setWindowTitle(platform::ToQString(ansi));
}

void TWindow::SetCaptionWithName(std::string_view before, std::string_view fileName, std::string_view after) {
  const std::string name = base::IsValidUtf8(fileName) ? base::Ansi(fileName) : std::string(fileName);
  Window->Caption = std::string(before) + name + std::string(after);
  if (Window->Frame)
    Window->Frame->setWindowTitle(platform::ToQString(before) + platform::FileNameToQString(fileName) + platform::ToQString(after));
}

std::string TWindow::GetCaption() const { return Window->Caption; }

TSize TWindow::ClientSize() const {
  if (!Window->Canvas) return {};
  return {Window->Canvas->width(), Window->Canvas->height()};
}

void TWindow::Invalidate() { Window->RequestPaint(); }

void TWindow::UpdateWindow() {
  QCoreApplication::sendPostedEvents(Window->Canvas, QEvent::Resize);
  Window->RunPaint();
}

bool TWindow::PaintPending() const { return Window->PaintRequested; }

TDC TWindow::GetDC() { return TDC(Window->Surface); }

TBitmap TWindow::CaptureClient() const {
  if (!Window->Canvas) return TBitmap();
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
  state.Pos = std::clamp(state.Pos, min, max);
  QScrollBar* scrollBar = impl.Bars[bar];
  if (!scrollBar) return;
  {
    const QSignalBlocker block(scrollBar);
    scrollBar->setRange(min, max);
    scrollBar->setPageStep(std::max(1, (max - min) / 10));
    scrollBar->setValue(state.Pos);
  }
  const unsigned needed = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  const bool show = (Attr.Style & needed) && min != max;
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
  for (TControl* child : Window->Children)
    if (child->Id() == id) return child;
  return nullptr;
}

void TWindow::AppendSystemMenuSeparator() { Window->SystemMenu.push_back({0, {}}); }

void TWindow::AppendSystemMenu(uint16_t id, std::string_view text) {
  Window->SystemMenu.push_back({id, std::string(text)});
}

const std::vector<TWindow::TSystemMenuEntry>& TWindow::SystemMenu() const { return Window->SystemMenu; }

TWindow* TWindow::Parent() const { return Window->Parent; }
