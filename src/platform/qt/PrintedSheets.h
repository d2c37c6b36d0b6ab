#pragma once
// Platform-internal: lines of OEM text laid out as sheets of a PDF document,
// for printers with a driver. Each sheet holds its lines top to bottom at one
// fixed pitch, so that linesPerSheet lines fill the printable height; the
// fixed-pitch font is as large as that pitch allows and small enough that the
// widest line fits the printable width.

#include <string>
#include <vector>

#include "platform/qt/CupsQueue.h"

using TSheetLines = std::vector<std::string>;  // OEM bytes, without line ends

// The PDF document, or an empty text when it could not be made.
std::string RenderSheets(const std::vector<TSheetLines>& sheets, int linesPerSheet, int columns,
                         const TSheetSize& size, const std::string& title);
