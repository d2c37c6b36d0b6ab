#pragma once
// What zbtool prints, made safe to show: no text from a file or a file name
// can move the cursor, change colours, send a title to the terminal or split
// a line, and names in CSV and JSON lead back to the very file.

#include <string>
#include <string_view>

#include "zbtool/TextEncoding.h"

namespace zbtool {

// A field text (ANSI) as UTF-8 for a line of text: control bytes, and the
// five bytes that code page 1252 leaves unused, as \xNN.
std::string PrintableAnsi(std::string_view ansi);
void AppendPrintableAnsi(std::string& line, std::string_view ansi);

// A file name for a line of text: control characters (C0, DEL, C1) and
// bytes that are not UTF-8 as \xNN, a backslash as \\, so that every name
// shows as one piece of one line and can be told from any other.
std::string PrintableName(std::string_view name);

// UTF-8 text for a terminal: control characters and bytes that are not
// UTF-8 as \xNN; line feeds stay when keepLineFeeds is set.
std::string TerminalText(std::string_view text, bool keepLineFeeds);

// CSV for a terminal: inside the fields control characters and bytes that
// are not UTF-8 become \xNN; the records' line ends and a tab delimiter stay.
std::string TerminalCsv(std::string_view csv, char delimiter);

// A file name for a CSV cell or a JSON string in the given encoding: the
// name itself when the encoding holds it, else a file: URI of its absolute
// path with every byte beyond plain ASCII and every control byte as %XX
// (RFC 8089), from which any URI decoder gives back the name's bytes.
std::string NameForData(std::string_view name, TTextEncoding encoding);

}  // namespace zbtool
