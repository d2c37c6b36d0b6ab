/*
 * Turns the Qt events of a top-level widget into calls on its Owner, which does the actual work.
 * Without an Owner, a close request is still refused, and the other handlers leave the event to
 * QWidget.
 */
#include "platform/qt/Frame.h"

#include <QCloseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowImpl.h"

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
  // An accepted close event would let Qt hide the widget by itself; ignored, it leaves the closing
  // to Owner->Close().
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
  // A key that VirtualKeyOf does not translate goes on to QWidget.
  if (Owner && platform::VirtualKeyOf(*event, vk, modifiers)) {
    Owner->KeyDown(vk);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}
