// What spreadsheets and scripts write, read by the CSV import: one named row
// a dialect, with the records, the field names and the notes it must give,
// or the one message that refuses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zbtool/Import.h"

namespace {

// One input and its outcome. When Error is set the test looks at nothing but the message and that
// records and notes are empty, so expected records in such a row would go unchecked.
struct TDialect {
  const char* Name;
  // Raw file bytes. A hex escape in C++ swallows every hex digit behind it, so literals like
  // "\\xE1" "e" are split to keep the letter out of the number.
  std::string Bytes;
  // An encoding given here does not overrule the content: valid UTF-8 read as cp1252 or cp850 is
  // refused, and the message shows what the first character would have become.
  TImportOptions Options;
  // An apostrophe guarding a formula is removed: '=1+1 gives =1+1 and ''@x gives '@x. In 'Text it
  // guards nothing and stays.
  std::vector<std::vector<std::string>> Records;  // ANSI, six fields each
  std::vector<std::string> Names;                 // ANSI; empty for the defaults
  std::vector<std::string> Notes;
  // Only the beginning has to match, so a row may stop before the list of field names that the
  // message ends with.
  std::string Error;  // empty when it is read
};

void PrintTo(const TDialect& dialect, std::ostream* out) { *out << dialect.Name; }

const std::string Header = "Artikel;Thema;Autor;Quelle;Stichworte;Bemerkung\r\n";
// The record most rows must arrive at, in ANSI with ü as FC, whatever encoding, delimiter or
// column order the input had.
const std::vector<std::string> Wahl = {"Wahl in Bonn", "Politik", "M\xFCller", "FAZ", "", ""};

// Like the three helpers below, changes one option and leaves the others at their defaults, so a
// row shows the effect of that option alone.
TImportOptions With(std::optional<TTextEncoding> encoding) {
  TImportOptions options;
  options.Encoding = encoding;
  return options;
}

// Makes the first line a record. The same bytes are refused without it, as none of their words is
// a field name.
TImportOptions NoHeader() {
  TImportOptions options;
  options.Header = false;
  return options;
}

// Needed when no name in the header is a known one. If some defaults stand in their own places, as
// in Titel;Thema;Verfasser;Quelle, the own names are taken without it.
TImportOptions OwnNames() {
  TImportOptions options;
  options.OwnNames = true;
  return options;
}

// Used against a sep= line: the same character is accepted, another one is an error instead of one
// silently winning.
TImportOptions Delimiter(char delimiter) {
  TImportOptions options;
  options.Delimiter = delimiter;
  return options;
}

const TDialect Dialects[] = {
    {"SepLine", "sep=;\r\n" + Header + "Wahl in Bonn;Politik;M\xC3\xBCller;FAZ;;\r\n", {}, {Wahl}, {}, {}, ""},
    {"SepLineNamesAnUnusualDelimiter",
     "SEP=|\nArtikel|Thema|Autor|Quelle|Stichworte|Bemerkung\nWahl in Bonn|Politik|M\xC3\xBCller|FAZ||\n", {}, {Wahl},
     {}, {}, ""},
    {"SepLineAgreesWithTheDelimiterGiven", "sep=;\r\n" + Header + "Wahl in Bonn;Politik;M\xC3\xBCller;FAZ;;\r\n",
     Delimiter(';'), {Wahl}, {}, {}, ""},
    {"SepLineAgainstTheDelimiterGiven", "sep=;\r\n" + Header, Delimiter(','), {}, {}, {},
     "Zeile 1: \"sep=;\" nennt als Trennzeichen Semikolon, --delimiter aber Komma"},
    {"DelimiterOnlyRowsAreSkippedWithANote",
     Header + ";;;;;\r\n;;;;;\r\nWahl in Bonn;Politik;M\xC3\xBCller;FAZ;;\r\n;;;;;;;\r\n", {}, {Wahl}, {},
     {"Zeilen 2 bis 3: nur Trennzeichen, übergangen", "Zeile 5: nur Trennzeichen, übergangen"}, ""},
    {"DelimiterOnlyRowBeforeTheHeader", ";;;;;\r\n" + Header + "Wahl in Bonn;Politik;M\xC3\xBCller;FAZ;;\r\n", {},
     {Wahl}, {}, {"Zeile 1: nur Trennzeichen, übergangen"}, ""},
    {"AnEmptyRecordInQuotesIsARecord", Header + "\"\";;;;;\r\n", {}, {{"", "", "", "", "", ""}}, {}, {}, ""},
    {"TrailingEmptyColumns",
     "Artikel;Thema;Autor;Quelle;Stichworte;Bemerkung;;\r\nWahl in Bonn;Politik;M\xC3\xBCller;FAZ;;;;\r\n"
     "x;;;;;\r\n",
     {}, {Wahl, {"x", "", "", "", "", ""}}, {}, {}, ""},
    {"TextInATrailingColumn", "Artikel;Thema;Autor;Quelle;Stichworte;Bemerkung;;\r\na;b;c;d;e;f;;g\r\n", {}, {}, {},
     {}, "Zeile 2: 8 Felder statt 6 (zu viele)"},
    {"CodePage850", "Artikel;Thema;Autor;Quelle;Stichworte;Bemerkung\r\nStra\xE1" "e;\x8E" "rger;M\x81ller;;\x9C;\xAE\r\n",
     With(TTextEncoding::Cp850), {{"Stra\xDF" "e", "\xC4rger", "M\xFCller", "", "\xA3", "\xAB"}}, {}, {}, ""},
    {"CodePage850LacksTheEuroSignOf858", Header + "\xD5;;;;;\r\n", With(TTextEncoding::Cp850), {}, {}, {},
     "Zeile 2, Feld 1 (Artikel): das Zeichen \"\xC4\xB1\" (U+0131) gibt es im Zeichensatz der Sammlungsdateien "
     "(Windows-1252) nicht"},
    {"CodePage437", Header + "Stra\xE1" "e;\x8E" "rger;\x9B;;\x9D;\r\n", With(TTextEncoding::Cp437),
     {{"Stra\xDF" "e", "\xC4rger", "\xA2", "", "\xA5", ""}}, {}, {}, ""},
    {"Utf8ReadAsCodePage1252", Header + "Wahl in Bonn;Politik;M\xC3\xBCller;FAZ;;\r\n", With(TTextEncoding::Cp1252),
     {}, {}, {},
     "die Datei ist in UTF-8 geschrieben (Zeile 2: \"\xC3\xBC\"); mit --encoding cp1252 würde daraus "
     "\"\xC3\x83\xC2\xBC\"; ohne --encoding wird sie als UTF-8 gelesen"},
    {"Utf8ReadAsCodePage850", "\n\n" + Header + "\xE2\x82\xAC;;;;;\r\n", With(TTextEncoding::Cp850), {}, {}, {},
     "die Datei ist in UTF-8 geschrieben (Zeile 4: \"\xE2\x82\xAC\"); mit --encoding cp850 würde daraus "
     "\"\xC3\x94\xC3\xA9\xC2\xBC\"; ohne --encoding wird sie als UTF-8 gelesen"},
    {"DecomposedUmlautsAreComposed",
     Header + "Wahl in Bonn;Politik;Mu\xCC\x88ller;FAZ;A\xCC\x8A" "ngstro\xCC\x88m;\xE2\x84\xAB\r\n", {},
     {{"Wahl in Bonn", "Politik", "M\xFCller", "FAZ", "\xC5ngstr\xF6m", "\xC5"}}, {}, {}, ""},
    {"ComposedTextCountsAsOneCharacterEach", Header + ";;" + [] {
       std::string forty;
       // Forty times u and a combining diaeresis: 120 bytes and 80 code points, but 40 characters
       // once composed. Counting before composing would take the field for twice as long.
       for (int i = 0; i < 40; ++i) forty += "u\xCC\x88";
       return forty;
     }() + ";;;\r\n",
     {}, {{"", "", std::string(40, '\xFC'), "", "", ""}}, {}, {}, ""},
    {"AMarkWithoutItsLetterIsRefused", Header + "\xCC\x88;;;;;\r\n", {}, {}, {}, {},
     "Zeile 2, Feld 1 (Artikel): das Zeichen \"\xCC\x88\" (U+0308) gibt es im Zeichensatz der Sammlungsdateien "
     "(Windows-1252) nicht"},
    {"HeadersReorderedInAnyLetterCase",
     "autor;ARTIKEL;Quelle ;Thema;Bemerkung;Stichworte\r\nM\xC3\xBCller;Wahl in Bonn;FAZ;Politik;;\r\n", {}, {Wahl},
     {}, {}, ""},
    {"HeaderMissesAField", "Artikel;Thema;Autor;Quelle;Stichworte\r\n", {}, {}, {}, {},
     "Zeile 1, Kopfzeile: es fehlt \"Bemerkung\" (die Felder heißen \"Artikel\", \"Thema\", \"Autor\", \"Quelle\", "
     "\"Stichworte\", \"Bemerkung\")"},
    {"HeaderNamesUnknownColumns", "Autor;Titel;Thema;Quelle;Stichworte;Bemerkung;Seite\r\n", {}, {}, {}, {},
     "Zeile 1, Kopfzeile: unbekannte Spalten \"Titel\", \"Seite\"; es fehlt \"Artikel\" (die Felder heißen "
     "\"Artikel\", \"Thema\", \"Autor\", \"Quelle\", \"Stichworte\", \"Bemerkung\")"},
    {"HeaderNamesAFieldTwice", "Artikel;Thema;autor;Quelle;Autor;Bemerkung\r\n", {}, {}, {}, {},
     "Zeile 1, Kopfzeile: doppelt: \"Autor\"; es fehlt \"Stichworte\" (die Felder heißen"},
    {"HeaderWithAnEmptyName", "Artikel;;Autor;Quelle;Stichworte;Bemerkung\r\n", {}, {}, {}, {},
     "Zeile 1, Feld 2: der Feldname ist leer"},
    {"HeaderAbsent", "Wahl in Bonn;Politik;M\xC3\xBCller;FAZ;;\r\n", {}, {}, {}, {},
     "Zeile 1 ist keine Kopfzeile: keiner ihrer Namen ist ein Feldname (\"Artikel\", \"Thema\", \"Autor\", "
     "\"Quelle\", \"Stichworte\", \"Bemerkung\"); eine Datei ohne Kopfzeile liest --no-header, eigene Feldnamen in "
     "der Reihenfolge der Felder nimmt --own-names"},
    {"HeaderAbsentReadWithoutOne", "Wahl in Bonn;Politik;M\xC3\xBCller;FAZ;;\r\n", NoHeader(), {Wahl}, {}, {}, ""},
    {"OwnNamesInFieldOrderAreKept",
     "Titel;Thema;Verfasser;Quelle;Schlagworte;Bemerkung\r\nWahl in Bonn;Politik;M\xC3\xBCller;FAZ;;\r\n", {},
     {Wahl}, {"Titel", "Thema", "Verfasser", "Quelle", "Schlagworte", "Bemerkung"}, {}, ""},
    {"OwnNamesOfEveryFieldWithTheOption", "Buch;Verlag;Verfasser;Jahr;ISBN;Notiz\r\nWahl in Bonn;Politik;M\xC3\xBCller;FAZ;;\r\n",
     OwnNames(), {Wahl}, {"Buch", "Verlag", "Verfasser", "Jahr", "ISBN", "Notiz"}, {}, ""},
    {"OwnNameTooLong", "Artikel;Thema;Autor;Quelle;Stichworte;Eine sehr lange Bemerkung\r\n", {}, {}, {}, {},
     "Zeile 1, Feld 6: 25 Zeichen lang, Platz ist für höchstens 20"},
    {"GuardedFormulasInHeaderAndRecords", "'=Artikel;Thema;Autor;Quelle;Stichworte;Bemerkung\r\n'=1+1;'-5;''@x;'Text;;\r\n",
     {}, {{"=1+1", "-5", "'@x", "'Text", "", ""}}, {"=Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung"},
     {}, ""},
};

class CsvDialectTest : public ::testing::TestWithParam<TDialect> {};

TEST_P(CsvDialectTest, ReadsAsSpreadsheetsMeanIt) {
  const TDialect& dialect = GetParam();
  const TImportResult result = zbtool::ReadImportCsv(dialect.Bytes, dialect.Options);
  if (!dialect.Error.empty()) {
    // The actual message is streamed because a failed starts_with reports only false.
    EXPECT_TRUE(result.Error.starts_with(dialect.Error)) << result.Error;
    // A refused file yields nothing, not even the records or notes gathered before the faulty
    // line.
    EXPECT_TRUE(result.Records.empty());
    EXPECT_TRUE(result.Notes.empty());
    return;
  }
  ASSERT_EQ(result.Error, "");
  // Must stop the test on a mismatch, since the loop below indexes both lists by the expected
  // count.
  ASSERT_EQ(result.Records.size(), dialect.Records.size());
  for (size_t i = 0; i < dialect.Records.size(); ++i)
    for (int k = 1; k <= FieldCount; ++k)
      EXPECT_EQ(result.Records[i].Field(k), dialect.Records[i][static_cast<size_t>(k - 1)])
          << "record " << i + 1 << ", field " << k;
  // Rows without names of their own must end up with the defaults, also when the header had them
  // in another order or letter case.
  const TImportNames names = zbtool::DefaultImportNames();
  for (int k = 1; k <= FieldCount; ++k) {
    const size_t index = static_cast<size_t>(k - 1);
    EXPECT_EQ(result.Names[index], dialect.Names.empty() ? names[index] : dialect.Names[index]) << "name " << k;
  }
  EXPECT_EQ(result.Notes, dialect.Notes);
}

INSTANTIATE_TEST_SUITE_P(Dialects, CsvDialectTest, ::testing::ValuesIn(Dialects),
                         [](const ::testing::TestParamInfo<TDialect>& row) { return std::string(row.param.Name); });

}  // namespace
