#pragma once
// The windows still on the screen, for the check after every window test.

#include <string>
#include <vector>

// The captions (UTF-8) of the top-level windows, dialogs and boxes that are
// shown, once every deletion already asked for has run.
std::vector<std::string> OpenWindowCaptions();
