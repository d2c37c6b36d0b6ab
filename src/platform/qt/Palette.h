#pragma once
// Inside the platform layer only: the program's own light look.

#include <QColor>
#include <QPalette>

namespace platform {

// The colours of every control, dialog and box, the same on every desktop:
// the painted canvas is white and black whatever the theme, so the controls
// on it keep a light palette too. Every role is set, so nothing of a dark
// desktop palette shows through.
void SetProgramColours(QPalette& palette);
// A palette of those colours alone.
const QPalette& ProgramPalette();

// The background of a tinted edit field (TEdit::SetTinted).
QColor EditTint();

}  // namespace platform
