#pragma once
// What the CSV and the JSON import share: how a text becomes a record field
// or a field name, and how a fault is named.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/Article.h"

// The names of a new collection's fields, ANSI.
using TImportNames = std::array<std::string, FieldCount>;

namespace zbtool {

// "Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung".
TImportNames DefaultImportNames();
// The field whose default name this is, in any letter case, blanks around
// it ignored; 0 for none.
int DefaultFieldNamed(std::string_view name);
// Name without the blanks around it.
std::string_view Trimmed(std::string_view name);
// The names as a German list: "Artikel", "Thema", ...
std::string NameList(const std::vector<std::string>& utf8Names);

// "Zeile 12"
std::string LineText(size_t line);
// "Feld 3 (Autor)": the number and, when it can be shown, the UTF-8 name.
std::string FieldLabel(int field, std::string_view name);

}  // namespace zbtool

// Where a text stands, for notes and messages.
struct TFieldPlace {
  size_t Line;          // the line the text begins on
  std::string Label;    // as FieldLabel gives it
  bool Utf8WithoutMark; // a malformed sequence may mean code page 1252
};

// More than a field of 80 characters can take in UTF-8, each one of them a
// line break or a character of three bytes.
constexpr size_t KeptFieldBytes = 1024;

namespace zbtool {

// The ANSI text of field k from UTF-8 whose whole length is bytes (utf8 may
// hold only the first of them): each CR LF, LF or lone CR becomes one blank,
// with one note for the field naming the lines, since a record field holds
// one line. False, with the message in error, when the text does not fit the
// field; one longer than KeptFieldBytes is refused by its length before it
// is looked at, so that no input costs memory beyond its size.
[[nodiscard]] bool RecordFieldText(std::string_view utf8, size_t bytes, int field, const TFieldPlace& place,
                                   std::vector<std::string>& notes, std::string& text, std::string& error);
// The ANSI text of a field name of at most 20 characters in one line; false
// with the message in error otherwise.
[[nodiscard]] bool FieldNameText(std::string_view utf8, const TFieldPlace& place, std::string& name,
                                 std::string& error);

}  // namespace zbtool
