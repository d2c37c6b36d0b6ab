#pragma once
// Inside the platform layer only: the real message box on the screen, shown
// whatever the display; the message box service uses it and so do its tests.

#include <string_view>

class TWindow;

int ShowMessageBoxWidget(TWindow* owner, std::string_view text, std::string_view caption, unsigned style);
