#pragma once
// Inside the platform layer only: the names a screen reader gives a
// dialog's controls.

#include <memory>
#include <span>
#include <vector>

#include "platform/Controls.h"
#include "platform/Dialog.h"

namespace platform {

// controls[k] made from templates[k], holding the transfer buffer's texts. A control's name is its template's
// Name when it has one; an edit field or a list without one is named by the
// static text that leads to it, else the one in front of it on its row, else
// the one just above it, with the lines of that text stacked above it.
void NameDialogControls(const std::vector<std::unique_ptr<TControl>>& controls,
                        std::span<const TControlTemplate> templates);

// Puts every control that lies within a group box into it (the smallest
// box around it), at the same place on the dialog, so that a screen reader
// tells which group a control belongs to.
void GroupDialogControls(const std::vector<std::unique_ptr<TControl>>& controls,
                        std::span<const TControlTemplate> templates);

}  // namespace platform
