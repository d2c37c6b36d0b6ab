#pragma once
// Inside the platform layer only: the real message box on the screen, shown
// whatever the display; the message box service uses it and so do its tests.

#include <string_view>

class QString;
class TWindow;

int ShowMessageBoxWidget(TWindow* owner, std::string_view text, std::string_view caption, unsigned style);

// A line of a box's text is broken before it grows wider than this (less on
// a narrow screen).
constexpr int kBoxLineLimit = 480;
// What the window manager's title bar holds besides the caption: the icon,
// the buttons and their margins.
constexpr int kTitleBarAllowance = 112;
// The width a box needs for its caption to show whole in the title bar.
int CaptionWidth(const QString& caption);
