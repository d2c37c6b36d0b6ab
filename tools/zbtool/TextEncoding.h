#pragma once
// The encodings of the CSV that spreadsheets read and write: UTF-8 (with or
// without byte order mark), code page 1252 as older spreadsheets write it,
// and UTF-16 recognised by its byte order mark.

#include <optional>
#include <string>
#include <string_view>

enum class TTextEncoding { Utf8, Cp1252 };

// "utf-8" or "cp1252" in any letter case (also "utf8", "windows-1252");
// nothing for any other name.
std::optional<TTextEncoding> EncodingOfName(std::string_view name);

struct TDecodedText {
  std::string Utf8;
  std::string Problem;           // empty when read; otherwise why not, in German
  bool Utf8WithoutMark = false;  // read as UTF-8 without a byte order mark saying so
};

// The text of a file as UTF-8, its byte order mark removed. A byte order mark
// decides the encoding; chosen may only agree with it. Without one the text
// is chosen's, UTF-8 when nothing is chosen. UTF-8 is passed on unchecked:
// the fields are checked one by one, where line and field can be named.
TDecodedText DecodeText(std::string_view bytes, std::optional<TTextEncoding> chosen);

// ANSI text in the encoding of an output file.
std::string EncodeAnsi(std::string_view ansi, TTextEncoding encoding);
