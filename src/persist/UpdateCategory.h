#pragma once
// The category update: what follows when the current category changes, a
// collection is loaded, the program starts, or the window is repainted.

#include <string_view>

#include "commands/ClippingHost.h"
#include "persist/ClippingState.h"

// What the window title names while no file is loaded.
inline constexpr std::string_view NoFileCaption = "QZ 6/92";

// Runs the update for the category now in state.Category: the save question
// for a modified collection (Yes saves it under the previous category), the
// highlight on a change, and on a refresh the field names, the discard of the
// records (Switch, Load) and the print title. True when the user cancelled
// the save question; the category is then previous again.
[[nodiscard]] bool UpdateCategory(TClippingState& state, TClippingHost& host, int previous, TCategoryReason reason);
