#pragma once
// Inside the platform layer only: the program's look (Fusion) with a focus
// ring that anybody sees: 2 pixels of dark blue around the control that has
// the keyboard focus, at least 3:1 against the grey and white around it, in
// place of Fusion's thin light frame; and the program's light colours as
// the palette beneath every other, whatever the desktop's theme brings.

#include <QColor>
#include <QProxyStyle>

namespace platform {

// Dark blue: 6:1 against the button face, 7:1 against white.
QColor FocusRingColour();

}  // namespace platform
constexpr int FocusRingWidth = 2;

class TFocusStyle : public QProxyStyle {
 public:
  explicit TFocusStyle(QStyle* base) : QProxyStyle(base) {}
  using QProxyStyle::polish;
  void polish(QPalette& palette) override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
