#pragma once
// Moving a collection file into the record store: what the load command and
// the start-up's load share, and the start-up's load itself.

#include <cstdint>
#include <functional>
#include <string>

#include "commands/SessionView.h"
#include "format/ByteStream.h"
#include "format/CollectionFile.h"
#include "persist/CollectionState.h"

class TWindow;

// Who loads: the two differ in their messages and in what a failure keeps.
enum class TLoadKind { Command, Startup };

// A collection file opened and read up to its field count.
struct TOpenedCollection {
  TFileReader Reader;
  TCollectionHeader Header;
};

enum class [[nodiscard]] TCollectionOpen { Opened, NotOpened, NotACollection };

namespace persist {
// Opens path and reads the header, the state block too when includeState
// asks for it; the file stays open only when the answer is Opened.
TCollectionOpen OpenCollection(TOpenedCollection& file, const std::string& path, bool includeState);
// Tells the user why the file could not be loaded.
void TellNotLoaded(TWindow* owner, const TOpenedCollection& file, TCollectionOpen outcome, TLoadKind kind);

// Reads the file's records into the full set from position first on, as far
// as the limit of 500 lets them, and closes the file; Loaded.Complete tells
// whether all came. A reading that ends early is reported, and endLoad gets
// the position whose pass failed, to drop what that pass left; the answer is
// then false.
[[nodiscard]] bool ReadCollectionRecords(TCollectionState& state, TOpenedCollection& file, uint16_t first,
                                         TLoadKind kind, TWindow* owner,
                                         const std::function<void(uint16_t)>& endLoad);

// The start-up's load of CurrentFileName, set by the settings file together
// with the category and the wanted position: no dialog, no question, no
// cursor. A file that cannot be opened or read as a collection empties
// CurrentFileName. Current[FullSet] becomes the position the file's state
// names, else wanted, within the loaded count.
void LoadStartupCollection(TCollectionState& state, TSessionView& view, uint16_t wanted);
}  // namespace persist
