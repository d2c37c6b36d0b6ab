/*
 * Turns UTF-8 input into ANSI record fields and field names, and words the German messages for
 * what does not fit. RecordFieldText and FieldNameText are the entries for input; both go through
 * Converted, which puts the line and label in front of what ToAnsiField reports. A refusal returns
 * false with error set, while replaced line breaks only leave a note. No state is kept between
 * calls, and fields are numbered from 1, so array accesses subtract 1.
 */
#include "zbtool/ImportFields.h"

#include "store/Categories.h"
#include "zbtool/AsciiFold.h"
#include "zbtool/FieldConversion.h"

namespace zbtool {

namespace {

// Each CR LF, LF or lone CR of the text made one blank; breaks counts them.
std::string OneLine(std::string_view text, size_t& breaks) {
  std::string joined;
  breaks = 0;
  for (size_t n = 0; n < text.size(); ++n) {
    if (text[n] != '\r' && text[n] != '\n') {
      joined += text[n];
      continue;
    }
    // Stepping over the LF makes CR LF one break: "a\r\nb\nc" becomes "a b c" with breaks at 2. An
    // LF followed by a CR counts as two.
    if (text[n] == '\r' && n + 1 < text.size() && text[n + 1] == '\n') ++n;
    joined += ' ';
    ++breaks;
  }
  return joined;
}

// One note for the breaks of a field, naming the lines they end.
std::string BreakNote(size_t firstLine, size_t breaks, const std::string& label) {
  if (breaks == 1) return LineText(firstLine) + ", " + label + ": Zeilenumbruch durch ein Leerzeichen ersetzt";
  return "Zeilen " + std::to_string(firstLine) + " bis " + std::to_string(firstLine + breaks - 1) + ", " + label +
         ": " + std::to_string(breaks) + " Zeilenumbrüche durch Leerzeichen ersetzt";
}

bool Converted(std::string_view utf8, size_t capacity, const TFieldPlace& place, std::string& text,
               std::string& error) {
  const TFieldConversion conversion = ToAnsiField(utf8, capacity);
  if (conversion.Ansi) {
    text = *conversion.Ansi;
    return true;
  }
  error = LineText(place.Line) + ", " + place.Label + ": " + conversion.Problem;
  // Only malformed UTF-8 earns the hint; a text refused for another reason would not be helped by
  // a different encoding.
  if (conversion.InvalidUtf8 && place.Utf8WithoutMark)
    error += " (ist die Datei in Windows-1252, liest sie --encoding cp1252)";
  return false;
}

}  // namespace

TImportNames DefaultImportNames() {
  TImportNames names;
  for (int k = 1; k <= FieldCount; ++k) names[static_cast<size_t>(k - 1)] = store::DefaultFieldName(k);
  return names;
}

std::string_view Trimmed(std::string_view name) {
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // A non-blank exists here, so the second search cannot fail: "  Thema " gives first 2, last 6
  // and a length of 5.
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

int DefaultFieldNamed(std::string_view name) {
  const std::string_view trimmed = Trimmed(name);
  for (int k = 1; k <= FieldCount; ++k) {
    if (AsciiFolded(store::DefaultFieldName(k)) == AsciiFolded(trimmed)) return k;
  }
  return 0;
}

std::string NameList(const std::vector<std::string>& utf8Names) {
  std::string list;
  for (const std::string& name : utf8Names) list += (list.empty() ? "\"" : ", \"") + name + "\"";
  return list;
}

std::string LineText(size_t line) { return "Zeile " + std::to_string(line); }

std::string FieldLabel(int field, std::string_view name) {
  std::string label = "Feld " + std::to_string(field);
  // The name's own byte count serves as capacity, so length cannot matter; only line breaks and
  // malformed UTF-8 keep the name out of the label.
  const bool showable = name.find_first_of("\r\n") == std::string::npos && !ToAnsiField(name, name.size()).InvalidUtf8;
  if (!name.empty() && showable) label += " (" + std::string(name) + ")";
  return label;
}

bool RecordFieldText(std::string_view utf8, size_t bytes, int field, const TFieldPlace& place,
                     std::vector<std::string>& notes, std::string& text, std::string& error) {
  const size_t capacity = FieldCapacity[static_cast<size_t>(field - 1)];
  // When bytes exceeds utf8.size(), the caller kept just the beginning, and converting that would
  // silently cut the field.
  if (bytes > KeptFieldBytes || bytes > utf8.size()) {
    error = LineText(place.Line) + ", " + place.Label + ": " + std::to_string(bytes) +
            " Bytes lang, Platz ist für höchstens " + std::to_string(capacity) + " Zeichen";
    return false;
  }
  size_t breaks = 0;
  // Breaks are joined before the length is checked, so a CR LF takes up one character of the
  // capacity.
  if (!Converted(OneLine(utf8, breaks), capacity, place, text, error)) return false;
  if (breaks > 0) notes.push_back(BreakNote(place.Line, breaks, place.Label));
  return true;
}

bool FieldNameText(std::string_view utf8, const TFieldPlace& place, std::string& name, std::string& error) {
  if (utf8.find_first_of("\r\n") != std::string_view::npos) {
    error = LineText(place.Line) + ", " + place.Label + ": ein Feldname hat keinen Zeilenumbruch";
    return false;
  }
  if (!Converted(utf8, FieldNameCapacity, place, name, error)) return false;
  if (!name.empty()) return true;
  error = LineText(place.Line) + ", " + place.Label + ": der Feldname ist leer";
  return false;
}

}  // namespace zbtool
