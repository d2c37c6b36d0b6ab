#pragma once
// Moving a collection file into the record store.

#include <string>

#include "persist/ClippingState.h"

// The load command: the open dialog (only the current category's files when
// OwnCategoryOnly is set, which it clears), then the file replaces the
// collection after the category update, or is appended to it when the user
// asks for that. A file that cannot be opened or is not a collection file is
// reported and changes nothing. The file's state block, when IncludeState
// asks for it, takes effect only once the load is certain.
void LoadCollection(TClippingState& state, TClippingHost& host);

// The load command for a file chosen elsewhere (the command line, a drop):
// everything after the dialog, its questions and messages included.
void LoadCollectionFile(TClippingState& state, TClippingHost& host, std::string path);

// The start-up's load of CurrentFileName, set by the settings file together
// with the category and the wanted position: no dialog, no question, no
// cursor. A file that cannot be opened or read as a collection empties
// CurrentFileName. Current[FullSet] becomes the position the file's state
// names, else wanted, within the loaded count.
void LoadStartupCollection(TClippingState& state, TClippingHost& host, uint16_t wanted);
