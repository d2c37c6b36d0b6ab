#pragma once
// The command map: which key gives which command number, which command and
// which control runs which operation, and the mouse areas of the main window.

#include <cstdint>
#include <span>

#include "platform/Application.h"

class TClippingWindow;

namespace shell {
// The accelerator table "SHORTCUTS".
std::span<const TAccelerator> Shortcuts();

// Runs the operation of a command number (accelerator or forwarded) or of a
// control's notification; false when the number has none.
[[nodiscard]] bool RunCommand(TClippingWindow& window, uint16_t command);
[[nodiscard]] bool RunControl(TClippingWindow& window, int controlId);
bool HasCommand(uint16_t command);
bool HasControl(int controlId);

// Mouse areas in client pixels. 0 when the point is outside every one.
int CategoryPictureAt(int x, int y);
bool InPositionBox(int x, int y);
int FieldRowAt(int x, int y);

// The left button's click and double click on the window itself.
void MouseClick(TClippingWindow& window, int x, int y);
void MouseDoubleClick(TClippingWindow& window, int x, int y);
}  // namespace shell
