/*
 * Paints a solid focus ring on top of what the base style draws. Both draw methods call the base
 * style first, then test the element and the option's focus state, and pass the option's rectangle
 * to DrawRing. Push buttons, check boxes, radio buttons and the shaped frames of item views get
 * their ring in drawControl; line edits and plain item view frames get it in drawPrimitive.
 */
#include "platform/qt/FocusStyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOption>

#include "platform/qt/Palette.h"

namespace {

void DrawRing(QPainter* painter, const QRect& rect) {
  const int w = FocusRingWidth;
  // At 4 pixels or less either way, opposite bands would meet and leave no inside.
  if (rect.width() <= 2 * w || rect.height() <= 2 * w) return;
  painter->save();
  const QColor colour = platform::FocusRingColour();
  painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), w), colour);
  // QRect's bottom() is the last row inside: with top 0 and height 20 it is 19, so the band fills
  // rows 18 and 19.
  painter->fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), colour);
  painter->fillRect(QRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w), colour);
  painter->fillRect(QRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w), colour);
  painter->restore();
}

bool HasFocus(const QStyleOption* option) { return option && (option->state & QStyle::State_HasFocus); }

}  // namespace

namespace platform {

QColor FocusRingColour() { return QColor(0, 90, 170); }

}  // namespace platform

void TFocusStyle::polish(QPalette& palette) {
  QProxyStyle::polish(palette);
  // Runs after the base style, so that its colours do not replace these.
  platform::SetProgramColours(palette);
}

void TFocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  const bool button = element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton;
  // A list's frame: the list itself has the focus, not one of its entries.
  const bool list = element == CE_ShapedFrame && qobject_cast<const QAbstractItemView*>(widget);
  if ((button || list) && HasFocus(option)) DrawRing(painter, option->rect);
}

void TFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
  // The ring stands for the dotted frame of buttons and boxes.
  if (element == PE_FrameFocusRect && qobject_cast<const QAbstractButton*>(widget)) return;
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  const bool list = element == PE_Frame && qobject_cast<const QAbstractItemView*>(widget);
  if ((element == PE_FrameLineEdit || list) && HasFocus(option)) DrawRing(painter, option->rect);
}
