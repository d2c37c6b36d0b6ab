#pragma once
// Inside the platform layer only: the real message box on the screen, shown
// whatever the display; the message box service uses it and so do its tests.

#include <QFont>

#include <optional>
#include <string_view>

class TWindow;

// A line of a box's text is broken before it grows wider than this (less on
// a narrow screen).
constexpr int kBoxLineLimit = 480;
// What the window manager's title bar holds besides the caption: the icon,
// the buttons and their margins.
constexpr int kTitleBarAllowance = 112;

namespace platform {

[[nodiscard]] int ShowMessageBoxWidget(TWindow* owner, std::string_view text, std::string_view caption, unsigned style);

// The width a box needs for its caption to show whole in the title bar,
// with the window manager's title font where it is known (in its pixels, the
// display's, of which there are scale to a logical pixel).
int CaptionWidth(const QString& caption, const std::optional<QFont>& titleFont = std::nullopt, qreal scale = 1);

}  // namespace platform
