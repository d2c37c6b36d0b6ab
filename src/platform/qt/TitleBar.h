#pragma once
// Inside the platform layer only: the font in which the window manager
// writes window titles, where it can be known, so that a box is made wide
// enough for its whole caption.

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

struct TTitleFont {
  QStringList Families;  // the first that is installed
  qreal Points = 0;
  bool Bold = false;
};

namespace platform {

// The window managers' own settings, each read from its text; nothing when
// the text names no title font.
// openbox: rc.xml, <theme><font place="ActiveWindow">.
[[nodiscard]] std::optional<TTitleFont> OpenboxTitleFont(const QString& rcXml);
// Xfwm4: its xfconf channel file, the property title_font.
[[nodiscard]] std::optional<TTitleFont> XfwmTitleFont(const QString& channelXml);
// KWin: kdeglobals, [WM] activeFont.
[[nodiscard]] std::optional<TTitleFont> KdeTitleFont(const QString& kdeglobals);
// A font description as GNOME and Xfwm4 write it: "Cantarell Bold 11".
[[nodiscard]] std::optional<TTitleFont> PangoTitleFont(const QString& description);

// The font at a resolution: its size in the window manager's pixels.
QFont TitleQFont(const TTitleFont& font, qreal dotsPerInch);

// The title font of the window manager the program runs under, in that
// window manager's pixels (the display's device pixels); nothing when the
// window manager or its font is not known.
[[nodiscard]] std::optional<QFont> WindowManagerTitleFont();

}  // namespace platform
