#pragma once
// The encodings of the CSV that spreadsheets read and write: UTF-8 (with or
// without byte order mark), code page 1252 as older spreadsheets write it,
// code pages 850 and 437 of "CSV (MS-DOS)" (read only), and UTF-16
// recognised by its byte order mark.

#include <optional>
#include <string>
#include <string_view>

enum class TTextEncoding { Utf8, Cp1252, Cp850, Cp437 };

namespace zbtool {

// "utf-8", "cp1252", "cp850" or "cp437" in any letter case (also "utf8",
// "windows-1252", "ibm850", "ibm437"); nothing for any other name.
[[nodiscard]] std::optional<TTextEncoding> EncodingOfName(std::string_view name);

}  // namespace zbtool

struct [[nodiscard]] TDecodedText {
  std::string Utf8;
  std::string Problem;           // empty when read; otherwise why not, in German
  bool Utf8WithoutMark = false;  // read as UTF-8 without a byte order mark saying so
};

namespace zbtool {

// The text of a file as UTF-8, its byte order mark removed. A byte order mark
// decides the encoding; chosen may only agree with it. Without one the text
// is chosen's, UTF-8 when nothing is chosen. UTF-8 is passed on unchecked:
// the fields are checked one by one, where line and field can be named. A
// code page chosen for bytes that are UTF-8 beyond ASCII is refused, since
// every such character would come out as two or three wrong ones.
TDecodedText DecodeText(std::string_view bytes, std::optional<TTextEncoding> chosen);

// Whether an output file can be written in the encoding (UTF-8 and 1252).
bool CanWrite(TTextEncoding encoding);
// ANSI text in the encoding of an output file (UTF-8 or 1252).
std::string EncodeAnsi(std::string_view ansi, TTextEncoding encoding);

}  // namespace zbtool
