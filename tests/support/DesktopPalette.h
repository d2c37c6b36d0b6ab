#pragma once
// Stands in for the desktop's theme: the palette that the window system's
// application object holds when the program starts, as a light or a dark
// theme leaves it. The palette from before comes back at the end.

#include <QApplication>
#include <QPalette>

enum class TDesktopTheme { Light, Dark };

class TDesktopPalette {
 public:
  explicit TDesktopPalette(TDesktopTheme theme) : Before(QApplication::palette()) {
    QApplication::setPalette(theme == TDesktopTheme::Dark ? Dark() : Light());
  }
  ~TDesktopPalette() { QApplication::setPalette(Before); }
  TDesktopPalette(const TDesktopPalette&) = delete;
  TDesktopPalette& operator=(const TDesktopPalette&) = delete;

  // Light grey text on dark grey and black, as dark themes have it.
  static QPalette Dark() {
    QPalette dark(QColor(50, 50, 50));
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      dark.setColor(text, QColor(240, 240, 240));
    dark.setColor(QPalette::Base, QColor(36, 36, 36));
    dark.setColor(QPalette::Window, QColor(50, 50, 50));
    return dark;
  }
  // A light theme of other colours than the program's.
  static QPalette Light() {
    QPalette light(QColor(214, 226, 240));
    light.setColor(QPalette::WindowText, QColor(40, 40, 90));
    light.setColor(QPalette::Text, QColor(40, 40, 90));
    light.setColor(QPalette::Base, QColor(250, 250, 236));
    return light;
  }

 private:
  QPalette Before;
};
