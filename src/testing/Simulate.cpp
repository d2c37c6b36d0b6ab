/*
 * Feeds made-up keys, clicks, wheel turns and scroll actions into the Qt widgets behind a window.
 * Key input finds the focused widget through KeyTarget and goes through SendKey; clicks find the
 * widget under the point and go through ClickWidget. Events are delivered synchronously with
 * sendEvent, so their effects have happened when a call returns, and a handler may already have
 * destroyed the target. Where there is no widget to receive the input, the call does nothing.
 */
#include "testing/Simulate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/Controls.h"
#include "platform/Window.h"
#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowImpl.h"

namespace {

QWidget* KeyTarget(TWindow& window) {
  TWindow::TImpl& impl = window.Impl();
  if (!impl.Frame) return nullptr;
  // The frame's own focusWidget() is asked, not the application's, so the window need not be the
  // active one.
  QWidget* focus = impl.Frame->focusWidget();
  return focus ? focus : impl.Canvas.data();
}

Qt::KeyboardModifiers QtModifiers(uint8_t modifiers) {
  Qt::KeyboardModifiers out;
  if (modifiers & FSHIFT) out |= Qt::ShiftModifier;
  if (modifiers & FCONTROL) out |= Qt::ControlModifier;
  if (modifiers & FALT) out |= Qt::AltModifier;
  return out;
}

// The text that the X server gives a key: Alt keeps the character, Ctrl
// gives none that could be typed.
QString KeyText(uint16_t vk, uint8_t modifiers) {
  if (modifiers & FCONTROL) return {};
  // Virtual key codes of letters are the capitals, so without Shift they are moved to lower case:
  // 'C' is 67, and 67 - 65 + 97 = 99 is 'c'.
  if (vk >= 'A' && vk <= 'Z') return QString(QChar((modifiers & FSHIFT) ? vk : vk - 'A' + 'a'));
  // A shifted digit gets no text, since the sign on that key depends on the keyboard layout.
  if (vk >= '0' && vk <= '9' && !(modifiers & FSHIFT)) return QString(QChar(vk));
  switch (vk) {
    case VK_SPACE: return QStringLiteral(" ");
    case VK_RETURN: return QStringLiteral("\r");
    case VK_TAB: return QStringLiteral("\t");
    case VK_BACK: return QStringLiteral("\b");
    case VK_ESCAPE: return QStringLiteral("\x1b");
    default: return {};
  }
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  // A handler may delete the widget, as when a key closes its dialog. The guard turns null then,
  // and the remaining events are not sent.
  QPointer<QWidget> guard(target);
  QKeyEvent overrideEvent(QEvent::ShortcutOverride, key, modifiers, text);
  // Qt asks with this event whether the widget wants the key for itself. It has to start ignored,
  // so that acceptance comes from a handler. The press follows whatever the answer is.
  overrideEvent.ignore();
  QApplication::sendEvent(target, &overrideEvent);
  if (!guard) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  if (!guard) return;
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button) {
  // The buttons held are those after the event, so a release reports none.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

Qt::MouseButton QtButton(TMouseButton button) {
  if (button == TMouseButton::Right) return Qt::RightButton;
  if (button == TMouseButton::Middle) return Qt::MiddleButton;
  return Qt::LeftButton;
}

void ClickWidget(QWidget* target, QPoint local, Qt::MouseButton button, bool twice) {
  QPointer<QWidget> guard(target);
  SendMouse(target, QEvent::MouseButtonPress, local, button);
  if (guard) SendMouse(target, QEvent::MouseButtonRelease, local, button);
  if (!twice) return;
  // Qt reports the second press of a double click as MouseButtonDblClick in place of a press, so
  // the sequence is press, release, double click, release.
  if (guard) SendMouse(target, QEvent::MouseButtonDblClick, local, button);
  if (guard) SendMouse(target, QEvent::MouseButtonRelease, local, button);
}

void ClickAt(TWindow& window, int x, int y, Qt::MouseButton button, bool twice) {
  TCanvas* canvas = window.Impl().Canvas;
  if (!canvas) return;
  QWidget* child = canvas->childAt(x, y);
  QWidget* target = child ? child : canvas;
  // x and y are in canvas coordinates, but a widget expects positions relative to itself. For a
  // child at (10, 20), a click at (15, 30) arrives as (5, 10).
  ClickWidget(target, target->mapFrom(canvas, QPoint(x, y)), button, twice);
}

}  // namespace

void SimulateKey(TWindow& window, uint16_t vk, uint8_t modifiers) {
  QWidget* target = KeyTarget(window);
  const int key = platform::QtKeyOf(vk);
  if (!target || key == 0) return;
  // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
  const bool backtab = vk == VK_TAB && (modifiers & FSHIFT);
  SendKey(target, backtab ? Qt::Key_Backtab : key, QtModifiers(modifiers), KeyText(vk, modifiers));
}

// Declared in the platform's bridge, beside the key table it reads.
namespace platform {

// Goes straight to the given widget, whatever has the focus.
void SimulateKeyAt(QWidget* target, uint16_t vk, uint8_t modifiers) {
  const int key = QtKeyOf(vk);
  if (!target || key == 0) return;
  SendKey(target, key, QtModifiers(modifiers), KeyText(vk, modifiers));
}

}  // namespace platform

// As the window system's wheel does, a widget that leaves the event passes
// it on to its parent, up to the client area.
void SimulateWheel(TWindow& window, int x, int y, int notches) {
  TCanvas* canvas = window.Impl().Canvas;
  if (!canvas) return;
  QWidget* child = canvas->childAt(x, y);
  for (QPointer<QWidget> target = child ? child : canvas; target; target = target->parentWidget()) {
    const QPointF at(target->mapFrom(canvas, QPoint(x, y)));
    // Qt measures the wheel in eighths of a degree, 120 to a notch: 2 notches give 240, and -1
    // gives -120, which is downwards.
    QWheelEvent wheel(at, QPointF(target->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    if (wheel.isAccepted() || target == canvas) return;
  }
}

void SimulateTyping(TWindow& window, std::string_view utf8) {
  for (QChar ch : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) {
    // Looked up afresh for each character, because the one before may have moved the focus or
    // closed the window.
    QWidget* target = KeyTarget(window);
    if (!target) return;
    const QChar upper = ch.toUpper();
    // Below 0x100, Qt's key codes equal the capital's Latin-1 code: 'ä' (0xE4) is sent as key
    // 0xC4. Others, such as '€' (0x20AC), go as Key_unknown, and the text alone carries the
    // character.
    const int key = upper.unicode() < 0x100 ? upper.unicode() : int(Qt::Key_unknown);
    SendKey(target, key, Qt::NoModifier, QString(ch));
  }
}

void SimulateClick(TWindow& window, int x, int y, TMouseButton button) { ClickAt(window, x, y, QtButton(button), false); }

void SimulateDoubleClick(TWindow& window, int x, int y) { ClickAt(window, x, y, Qt::LeftButton, true); }

void SimulateClick(TControl& control) {
  QWidget* widget = control.Impl().Widget;
  if (widget) ClickWidget(widget, widget->rect().center(), Qt::LeftButton, false);
}

void SimulateScroll(TWindow& window, int bar, int code, int pos) {
  // bar is the index into Bars below, so other values must be turned away first.
  if (bar != SB_HORZ && bar != SB_VERT) return;
  QScrollBar* scrollBar = window.Impl().Bars[bar];
  // isHidden() is asked rather than isVisible(), so a bar still works when merely its window is
  // not on screen.
  if (!scrollBar || scrollBar->isHidden()) return;
  switch (code) {
    case SB_LINEUP: scrollBar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SB_LINEDOWN: scrollBar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SB_PAGEUP: scrollBar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SB_PAGEDOWN: scrollBar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case SB_TOP: scrollBar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case SB_BOTTOM: scrollBar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // Qt emits sliderMoved from setSliderPosition only while the slider is down, so this must
      // come first. SB_THUMBTRACK leaves it down, as in the middle of a drag; SB_THUMBPOSITION
      // lets go.
      scrollBar->setSliderDown(true);
      scrollBar->setSliderPosition(pos);
      if (code == SB_THUMBPOSITION) scrollBar->setSliderDown(false);
      break;
    default: break;
  }
}
