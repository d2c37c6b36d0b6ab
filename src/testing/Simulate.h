#pragma once
// The user's input for tests: keys and mouse clicks that take the same way
// as real ones (accelerator table, focused control, window hooks).

#include <cstdint>
#include <string_view>

#include "platform/Keys.h"

class TWindow;
class TControl;

// A key press and release at the control that has the focus in window (or at
// the window itself when no control has it).
void SimulateKey(TWindow& window, uint16_t vk, uint8_t modifiers = 0);
// Typing UTF-8 text at the focus of window, character by character.
void SimulateTyping(TWindow& window, std::string_view utf8);
// The mouse wheel turned by notches over the client area of window at
// (x, y), up for positive notches.
void SimulateWheel(TWindow& window, int x, int y, int notches);
// Mouse at client coordinates of window: whatever is there gets it (a
// control, else the window's MouseDown / DoubleClick hooks).
void SimulateClick(TWindow& window, int x, int y, TMouseButton button = TMouseButton::Left);
void SimulateDoubleClick(TWindow& window, int x, int y);
// A click in the middle of a control.
void SimulateClick(TControl& control);
// The user's action on a scroll bar (SB_HORZ, SB_VERT) of window: SB_LINEUP,
// SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_TOP, SB_BOTTOM, or dragging the thumb
// to pos and letting go (SB_THUMBPOSITION, after SB_THUMBTRACK). Nothing when
// the bar is hidden.
void SimulateScroll(TWindow& window, int bar, int code, int pos = 0);
