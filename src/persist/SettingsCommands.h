#pragma once
// Reading the settings file at start-up and writing it on the way out. It is
// "Zettlbox.ini" in the per-user configuration directory.

#include <string>

#include "commands/SessionView.h"
#include "persist/CollectionState.h"

namespace persist {
// The settings file's full path; empty when there is no home directory.
std::string SettingsFilePath();

// True when a settings file was read: it has set Category (1..6), the four
// settings records, CurrentFileName and the wished position, emptied the
// store and loaded the collection named there with LoadStartupCollection
// (Current[FullSet] 0 when none). False, changing nothing, when there is no
// file, it cannot be read, fails the header test or is shorter than 402 bytes.
[[nodiscard]] bool LoadSettings(TCollectionState& state, TSessionView& host);

// Writes the settings file, replacing the old one only when the new one is
// complete; a failure is reported and leaves the old file as it was.
void SaveSettings(TCollectionState& state, TSessionView& host);
}  // namespace persist
