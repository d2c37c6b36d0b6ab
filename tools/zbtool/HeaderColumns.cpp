/*
 * Turns a header row into a column number and a name for each field, or into one German message
 * that says why the row cannot be used. MatchHeader starts from the plain field order, leaves out
 * the empty columns at the end, and then either takes all names as own names or matches in two
 * passes: the default names first, the columns left over by their place second. Faults of the
 * matching are gathered and told together, and only a header without them has its own names
 * converted by TakeNames. Callers have to go by Problem, since the other members are filled in
 * even when the header is refused.
 */
#include "zbtool/HeaderColumns.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/Charset.h"
#include "store/Categories.h"

namespace zbtool {

namespace {

// The columns up to the last that has a name: empty ones behind it are what
// a spreadsheet adds, not columns of the file.
size_t NamedColumns(const TCsvRow& header) {
  // Columns beyond the kept ones have text that cannot be looked at here. Count is then larger
  // than Fields.size(), which is how MatchHeader knows that it has to refuse the row.
  if (header.Filled > header.Fields.size()) return header.Count;
  size_t named = header.Fields.size();
  while (named > 0 && Trimmed(header.Fields[named - 1]).empty()) --named;
  return named;
}

std::vector<std::string> DefaultNames() {
  std::vector<std::string> names;
  for (int k = 1; k <= FieldCount; ++k) names.emplace_back(store::DefaultFieldName(k));
  return names;
}

std::string CountProblem(const TCsvRow& header, size_t named, const THeaderReading& reading) {
  std::string problem = LineText(header.Line()) + ": " + std::to_string(named) + " " + (named == 1 ? "Feld" : "Felder") +
                        " statt " + std::to_string(FieldCount) + " in der Kopfzeile, getrennt durch " +
                        DelimiterName(reading.Delimiter);
  if (reading.DelimiterGiven) return problem + " (--delimiter)";
  return problem + " (erkannt werden Komma, Semikolon und Tabulator; ein anderes Trennzeichen nennt --delimiter)";
}

std::string NotAHeader(const TCsvRow& header) {
  return LineText(header.Line()) + " ist keine Kopfzeile: keiner ihrer Namen ist ein Feldname (" +
         NameList(DefaultNames()) +
         "); eine Datei ohne Kopfzeile liest --no-header, eigene Feldnamen in der Reihenfolge der Felder nimmt "
         "--own-names";
}

// A column's name for a message: its text when it can be shown.
std::string ShownColumn(const TCsvRow& header, size_t column) {
  // A column behind the kept fields counts as one without a name instead of being read out of
  // range.
  const std::string_view name = column < header.Fields.size() ? Trimmed(header.Fields[column]) : std::string_view();
  if (name.empty()) return "Spalte " + std::to_string(column + 1) + " ohne Namen";
  // No field name is longer than 20 characters; a longer text is shown by its place.
  if (name.size() > 3 * FieldNameCapacity || name.find_first_of("\r\n") != std::string_view::npos ||
      !base::IsValidUtf8(name))
    return "Spalte " + std::to_string(column + 1);
  // What gets here has at most 3 bytes for each character a field name may have, 60 bytes for 20
  // characters, since a code page 1252 character takes up to 3 bytes in UTF-8. It has no line
  // break either, so the message stays on one line.
  return "\"" + std::string(name) + "\"";
}

std::string Listed(const std::vector<std::string>& shown) {
  std::string list;
  for (const std::string& item : shown) list += (list.empty() ? "" : ", ") + item;
  return list;
}

// The names of the fields whose column is set; false with the problem when
// an own name does not fit.
bool TakeNames(const TCsvRow& header, const std::array<bool, FieldCount>& own, bool utf8WithoutMark,
               THeaderColumns& columns) {
  for (int k = 1; k <= FieldCount; ++k) {
    const size_t index = static_cast<size_t>(k - 1);
    // Fields that are not marked keep the default name that ColumnsInFieldOrder gave them.
    if (!own[index]) continue;
    const size_t column = columns.Columns[index];
    const TFieldPlace place{header.FieldLines[column], FieldLabel(k, ""), utf8WithoutMark};
    // FieldBytes is the length in the file, Fields the part that was kept. When they differ the
    // text was cut, and a cut text must not pass for the name, so the message gives the full
    // length instead.
    if (header.FieldBytes[column] > header.Fields[column].size()) {
      columns.Problem = LineText(place.Line) + ", " + place.Label + ": " + std::to_string(header.FieldBytes[column]) +
                        " Bytes lang, Platz ist für höchstens " + std::to_string(FieldNameCapacity) + " Zeichen";
      return false;
    }
    // The first name that does not fit ends the loop. Names before it are already replaced in
    // columns.Names by then, which does no harm as long as callers look at Problem first.
    if (!FieldNameText(header.Fields[column], place, columns.Names[index], columns.Problem)) return false;
  }
  return true;
}

}  // namespace

THeaderColumns ColumnsInFieldOrder() {
  THeaderColumns columns;
  for (size_t k = 0; k < FieldCount; ++k) columns.Columns[k] = k;
  columns.Names = DefaultImportNames();
  return columns;
}

THeaderColumns MatchHeader(const TCsvRow& header, const THeaderReading& reading) {
  // Field order is the starting point, so the branch for own names needs no change to Columns: the
  // name in column k belongs to field k.
  THeaderColumns columns = ColumnsInFieldOrder();
  const size_t named = NamedColumns(header);
  if (named > header.Fields.size()) {
    columns.Problem = CountProblem(header, named, reading);
    return columns;
  }
  // From here on named is at most Fields.size(), so each column below named can be read.
  std::array<bool, FieldCount> own{};
  if (reading.OwnNames) {
    if (named != FieldCount) columns.Problem = CountProblem(header, named, reading);
    own.fill(true);
    // The result of TakeNames can be passed over, because it leaves its message in
    // columns.Problem, which is returned.
    if (columns.Problem.empty()) TakeNames(header, own, reading.Utf8WithoutMark, columns);
    return columns;
  }

  // Marks a field that has no column yet. It cannot be mistaken for a real column, since those are
  // all below named.
  constexpr size_t None = SIZE_MAX;
  std::array<size_t, FieldCount> columnOf;
  columnOf.fill(None);
  // For each column the field, counted from 1, whose default name it carries; 0 when it carries
  // none.
  std::vector<int> fieldOf(named, 0);
  std::vector<std::string> unknown, twice, missing;
  for (size_t column = 0; column < named; ++column) {
    const int field = DefaultFieldNamed(header.Fields[column]);
    if (field == 0) continue;
    fieldOf[column] = field;
    // The first column with a name keeps the field and later ones are only reported. They stay
    // marked in fieldOf, so the second pass does not take them for own names.
    size_t& slot = columnOf[static_cast<size_t>(field - 1)];
    if (slot == None)
      slot = column;
    else
      twice.push_back(ShownColumn(header, column));
  }
  // This also holds when named is 0, a header of blank names, because all_of is true for an empty
  // range.
  if (std::all_of(fieldOf.begin(), fieldOf.end(), [](int field) { return field == 0; })) {
    // Split into six or more, the line is a record; into fewer, the
    // delimiter may be the wrong one.
    columns.Problem = header.Count >= FieldCount ? NotAHeader(header) : CountProblem(header, named, reading);
    return columns;
  }
  // Needs the finished first pass, since a default name further right may still claim the field of
  // this place. With "Titel" in front of the five other default names, field 1 is free and gets
  // the own name "Titel". With Thema, Titel, Autor and so on, field 2 already has column 0, so
  // "Titel" is unknown and "Artikel" is missing.
  for (size_t column = 0; column < named; ++column) {
    if (fieldOf[column] != 0) continue;
    if (column < FieldCount && columnOf[column] == None) {
      columnOf[column] = column;
      own[column] = true;
    } else {
      unknown.push_back(ShownColumn(header, column));
    }
  }
  for (int k = 1; k <= FieldCount; ++k)
    if (columnOf[static_cast<size_t>(k - 1)] == None)
      missing.push_back("\"" + std::string(store::DefaultFieldName(k)) + "\"");

  // One mistake can show up under two headings: Artikel, Artikel, Autor, Quelle, Stichworte,
  // Bemerkung reports "Artikel" as named twice and "Thema" as missing, both in one message.
  std::vector<std::string> faults;
  if (!unknown.empty()) faults.push_back((unknown.size() == 1 ? "unbekannte Spalte " : "unbekannte Spalten ") + Listed(unknown));
  if (!twice.empty()) faults.push_back("doppelt: " + Listed(twice));
  if (!missing.empty()) faults.push_back((missing.size() == 1 ? "es fehlt " : "es fehlen ") + Listed(missing));
  if (!faults.empty()) {
    columns.Problem = LineText(header.Line()) + ", Kopfzeile: ";
    for (size_t n = 0; n < faults.size(); ++n) columns.Problem += (n == 0 ? "" : "; ") + faults[n];
    columns.Problem += " (die Felder heißen " + NameList(DefaultNames()) + ")";
    return columns;
  }
  // Without faults each column below named holds exactly one field and no field is left over, so
  // named equals FieldCount and the column numbers run from 0 to FieldCount - 1. ReadImportCsv
  // relies on this when it keeps only that many fields of the record rows.
  columns.Columns = columnOf;
  TakeNames(header, own, reading.Utf8WithoutMark, columns);
  return columns;
}

}  // namespace zbtool
