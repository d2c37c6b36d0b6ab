#pragma once
// Writing the current set to a collection file.

#include "commands/SessionView.h"
#include "persist/CollectionState.h"

namespace persist {
// The save command: the previous name when the user keeps it, else the save
// dialog with the current category's pattern. Writes the current set's
// records (with the state block when IncludeState is on) to a new file that
// replaces the named one only when it is complete; a failed or aborted save
// leaves the old file and the previous name as they were and Modified set.
// A success clears Modified and names the file in the window title.
void SaveCollection(TCollectionState& state, TSessionView& host);
}  // namespace persist
