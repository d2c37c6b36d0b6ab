/*
 * Connects Qt's events on a window's client area with the TWindow that owns it. Painting only
 * copies the window's surface to the screen; the program's own drawing runs separately, from a
 * posted event that event() passes to RunPaint. Child controls are watched so that the surface
 * knows which areas they cover. Mouse, wheel and key events become calls on Owner, and the
 * handlers test Owner first because it can be null.
 */
#include "platform/qt/Canvas.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cstdlib>

#include "platform/qt/PaintReport.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowImpl.h"

TCanvas::TCanvas(TWindow* owner, QWidget* parent) : QWidget(parent), Owner(owner) {
  setFocusPolicy(Qt::NoFocus);
  // Qt then does not clear the background first, so paintEvent has to fill the exposed area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TCanvas::event(QEvent* event) {
  // Every control that comes onto the canvas is watched for its place.
  if (event->type() == QEvent::ChildAdded) static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
  if (event->type() == QEvent::ChildRemoved && Owner)
    Owner->Impl().Surface->Uncover(static_cast<QChildEvent*>(event)->child());
  if (event->type() == platform::PaintEventType()) {
    if (Owner) {
      // Cleared before the call, so that code running inside RunPaint already sees no paint event
      // pending. SizePosted below follows the same order.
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

// Only observes: it returns false in every case, so the control still gets its events.
bool TCanvas::eventFilter(QObject* watched, QEvent* event) {
  if (!Owner || !watched->isWidgetType()) return false;
  auto* control = static_cast<QWidget*>(watched);
  // The filter stays installed on a control that has moved to another parent, so the parent is
  // checked each time.
  if (control->parentWidget() != this || control->isWindow()) return false;
  TWindowSurface& surface = *Owner->Impl().Surface;
  switch (event->type()) {
    case QEvent::Show: surface.Cover(control, control->geometry()); break;
    case QEvent::Hide: surface.Uncover(control); break;
    case QEvent::Move:
    case QEvent::Resize:
      // A hidden control covers nothing; its new place is taken up when its Show event comes.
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
  // Reported only when no further paint is requested, so the report stands for a finished picture.
  if (!Owner->Impl().PaintRequested) platform::ReportPainted(window());
}

void TCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (Owner) Owner->Impl().ClientResized();
}

namespace {
// Buttons other than right and middle, such as the side buttons, count as Left.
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
  // Qt sends this event in place of the second press, so for the other buttons it has to be passed
  // on as a press or that click would be lost.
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
  // Division rounds toward zero and the rest keeps its sign: a rest of 100 and a delta of 50 make
  // one notch and leave 30, while -50 alone makes none and stays -50.
  const int notches = WheelRest / kNotch;
  WheelRest -= notches * kNotch;
  // VScroll runs the program's code, which may destroy this canvas. The guard is tested before
  // Owner, since Owner is a member of the canvas.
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
