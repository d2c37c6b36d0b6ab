#include "zbtool/Import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/RowName.h"

namespace {

// The tables below build their inputs from this string while they are initialized, so it has to
// stay above them in the file.
const std::string Header = "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n";

// Works on bytes: a text of several bytes, such as an umlaut in UTF-8, is repeated as a whole.
std::string Repeat(std::string_view text, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += text;
  return out;
}

TEST(ImportTest, RecordsTakeTheTextsInCodePage1252WithZerosBehind) {
  // One input joins a byte order mark, a comma inside quotes, doubled quotes, and both CR LF and
  // LF as line ends. The mark must not end up in the first header name.
  const std::string csv = "\xEF\xBB\xBF" + Header +
                          "Wahlen in Bonn,Politik,\"M\xC3\xBCller, J\xC3\xBCrgen\",FAZ 3/92,\"Wahl \"\"Bonn\"\"\","
                          "\xE2\x82\xAC 2\r\n"
                          "\"eins zwei\",,,,,\n";
  const TImportResult result = zbtool::ReadImportCsv(csv);
  ASSERT_EQ(result.Error, "");
  ASSERT_EQ(result.Records.size(), 2u);
  const TArticle expected[] = {
      ArticleOf({"Wahlen in Bonn", "Politik", "M\xFCller, J\xFCrgen", "FAZ 3/92", "Wahl \"Bonn\"", "\x80 2"}),
      ArticleOf({"eins zwei", "", "", "", "", ""}),
  };
  // All 386 bytes are compared, so anything but zeros behind a short text is noticed.
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(std::vector<uint8_t>(result.Records[i].Bytes, result.Records[i].Bytes + 386),
              std::vector<uint8_t>(expected[i].Bytes, expected[i].Bytes + 386))
        << "record " << i + 1;
}

TEST(ImportTest, CapacityCountsCharactersNotUtf8Bytes) {
  // 40 umlauts are 80 bytes of UTF-8 but fill the 40 characters of "Autor".
  const std::string csv = Header + Repeat("x", 80) + "," + Repeat("y", 80) + "," + Repeat("\xC3\xA4", 40) + "," +
                          Repeat("z", 60) + "," + Repeat("\xE2\x82\xAC", 60) + "," + Repeat("w", 60) + "\r\n";
  const TImportResult result = zbtool::ReadImportCsv(csv);
  ASSERT_EQ(result.Error, "");
  ASSERT_EQ(result.Records.size(), 1u);
  // Each umlaut shrinks from two bytes to the single byte E4.
  EXPECT_EQ(result.Records[0].Field(3), Repeat("\xE4", 40));
  // The euro sign takes three bytes in UTF-8, so 180 bytes fill the 60 characters of this field.
  EXPECT_EQ(result.Records[0].Field(5), Repeat("\x80", 60));
}

// Error is just the beginning of the message, so a row may leave out its end.
struct TFaultCase {
  const char* Name;
  std::string Csv;
  std::string Error;
};

void PrintTo(const TFaultCase& c, std::ostream* out) { *out << c.Name; }

const TFaultCase kFaultCases[] = {
    {"EmptyFile", "", "die Datei ist leer, es fehlt die Kopfzeile"},
    {"HeaderOfFiveFields", "a,b,c,d,e\r\n",
     "Zeile 1: 5 Felder statt 6 in der Kopfzeile, getrennt durch Komma (erkannt werden Komma, Semikolon und "
     "Tabulator; ein anderes Trennzeichen nennt --delimiter)"},
    {"HeaderWithAnotherDelimiter", "a|b|c|d|e|f\r\n",
     "Zeile 1: 1 Feld statt 6 in der Kopfzeile, getrennt durch Komma (erkannt werden"},
    {"RecordOfFiveFields", Header + "a,b,c,d,e\r\n", "Zeile 2: 5 Felder statt 6 (zu wenige)"},
    {"RecordOfSevenFields", Header + "a,b,c,d,e,f,g\r\n", "Zeile 2: 7 Felder statt 6 (zu viele)"},
    {"ALineOfASpace", Header + ",,,,,\r\n \r\n", "Zeile 3: 1 Feld statt 6 (zu wenige)"},
    {"FieldTooLong", Header + "a,b," + Repeat("c", 41) + ",d,e,f\r\n",
     "Zeile 2, Feld 3 (Autor): 41 Zeichen lang, Platz ist für höchstens 40"},
    {"FieldOfUmlautsTooLong", Header + ",,,,," + Repeat("\xC3\xB6", 61) + "\r\n",
     "Zeile 2, Feld 6 (Bemerkung): 61 Zeichen lang, Platz ist für höchstens 60"},
    {"CharacterNotInCodePage1252",
     Header + "\"zwei\r\nZeilen\",\xC5\x81\xC3\xB3"
              "d\xC5\xBA,c,d,e,f\r\n",
     "Zeile 3, Feld 2 (Thema): das Zeichen \"\xC5\x81\" (U+0141) gibt es im Zeichensatz der Sammlungsdateien "
     "(Windows-1252) nicht"},
    {"CharacterBeyondTheBasicPlane", Header + "a,b,c,d,e,\xF0\x9F\x93\xB0\r\n",
     "Zeile 2, Feld 6 (Bemerkung): das Zeichen \"\xF0\x9F\x93\xB0\" "
     "(U+1F4F0) gibt es im Zeichensatz der Sammlungsdateien "
     "(Windows-1252) nicht"},
    {"BadUtf8WithAHintForCp1252", Header + "a,b\xC3(,c,d,e,f\r\n",
     "Zeile 2, Feld 2 (Thema): keine gültige UTF-8-Folge ab Byte 2 des Feldes (ist die Datei in Windows-1252, "
     "liest sie --encoding cp1252)"},
    {"BadUtf8AfterAByteOrderMark", "\xEF\xBB\xBF" + Header + "a,b\xC3(,c,d,e,f\r\n",
     "Zeile 2, Feld 2 (Thema): keine gültige UTF-8-Folge ab Byte 2 des Feldes"},
    {"Utf16EndsInsideACharacter", "\xFF\xFE\x41", "UTF-16LE: die Datei endet mitten in einem Zeichen bei Byte 3"},
    {"Utf16FirstHalfAlone", std::string("\xFE\xFF\0A\xD8\x3D\0B", 8),
     "UTF-16BE: erste Hälfte eines Ersatzpaars ohne die zweite bei Byte 5"},
    {"Utf16SecondHalfAlone", std::string("\xFF\xFE\x3D\xDC", 4),
     "UTF-16LE: zweite Hälfte eines Ersatzpaars ohne die erste bei Byte 3"},
    {"Utf32", std::string("\xFF\xFE\0\0A\0\0\0", 8),
     "die Datei ist in UTF-32LE geschrieben; gelesen werden UTF-8, UTF-16, Windows-1252 und die Code-Pages 850 und "
     "437"},
    {"NulCharacter", Header + std::string("a,b,c,d,e\0f,g", 13) + "\r\n",
     "Zeile 2, Feld 5 (Stichworte): enthält ein NUL-Zeichen"},
    {"FieldTooLongNamedByItsHeader",
     "Titel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n" + Repeat("b", 81) + ",,,,,\r\n",
     "Zeile 2, Feld 1 (Titel): 81 Zeichen lang, Platz ist für höchstens 80"},
    {"QuoteNeverClosed", Header + "a,b,c,d,e,\"offen\r\n",
     "Zeile 2: das Anführungszeichen am Anfang des Feldes wird nie geschlossen"},
    {"OnlyDelimiters", std::string(300000, ',') + "\r\n",
     "die Datei enthält nur Zeilen aus Trennzeichen, es fehlt die Kopfzeile"},
    {"HeaderOfTooManyFields", std::string(300000, ',') + "x\r\n", "Zeile 1: 300001 Felder statt 6 in der Kopfzeile"},
    {"RecordOfTooManyFields", Header + std::string(300000, ',') + "x\r\n", "Zeile 2: 300001 Felder statt 6 (zu viele)"},
    {"QuotedBreakAmongTooManyFields", Header + "a,b,c,d,e,f,\"g\"\"\",\"\r\n\"," + std::string(9, ',') + "\r\n",
     "Zeile 2: 18 Felder statt 6 (zu viele)"},
};

class ImportFault : public ::testing::TestWithParam<TFaultCase> {};

// Rows of nothing but delimiters are skipped, so 300000 commas lack a header, while an "x" behind
// them makes a line of 300001 fields.
TEST_P(ImportFault, IsNamedByLineAndField) {
  const TFaultCase& c = GetParam();
  const TImportResult result = zbtool::ReadImportCsv(c.Csv);
  // The input is cut to 200 bytes in the failure text because some rows are hundreds of thousands
  // of bytes long.
  EXPECT_TRUE(result.Error.starts_with(c.Error)) << c.Csv.substr(0, 200) << "\n" << result.Error;
  // A fault in a later line also discards the records read before it.
  EXPECT_TRUE(result.Records.empty()) << c.Csv.substr(0, 200);
}

INSTANTIATE_TEST_SUITE_P(Import, ImportFault, ::testing::ValuesIn(kFaultCases), TRowName());

// The bytes of UTF-16 code units behind their byte order mark.
std::string Utf16(std::u16string_view units, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : units) {
    // U+20AC splits into 20 and AC; big endian writes them in this order, little endian as AC 20.
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    // The braces build the string from two characters, so the zero byte of a plain letter is kept
    // and does not end the text.
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Empty Options leave both the delimiter and the encoding to be recognized from the bytes.
struct TSpreadsheetCase {
  const char* Name;
  std::string Bytes;
  TImportOptions Options;
};

void PrintTo(const TSpreadsheetCase& c, std::ostream* out) { *out << c.Name; }

// All rows spell the same two records, which makes a single expected result enough for the test.
std::vector<TSpreadsheetCase> SpreadsheetCases() {
  const std::string header = "Artikel;Thema;Autor;Quelle;Stichworte;Bemerkung\r\n";
  // Here "Politik; Inneres" needs quotes and "a,b" does not; in the comma file it is the other way
  // round. The curly quotation marks are ordinary text.
  const std::string semicolonUtf8 = header +
                                    "\xE2\x80\x9EWahl\xE2\x80\x9C in Bonn;\"Politik; Inneres\";M\xC3\xBCller;FAZ;"
                                    "\xE2\x82\xAC 2;\r\nZweiter;a,b;;;;\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\r\n";
  // The same text with one byte for each character. A lone FC is not valid UTF-8, so the rows that
  // use it name the encoding.
  const std::string semicolonAnsi =
      header + "\x84Wahl\x93 in Bonn;\"Politik; Inneres\";M\xFCller;FAZ;\x80 2;\r\nZweiter;a,b;;;;\xE4\xF6\xFC\xDF\r\n";
  // With tabs as delimiter neither the semicolon nor the comma needs quotes. The byte order mark
  // is added by Utf16.
  const std::u16string_view utf16 =
      u"Artikel\tThema\tAutor\tQuelle\tStichworte\tBemerkung\r\n"
      u"\u201EWahl\u201C in Bonn\tPolitik; Inneres\tM\u00FCller\tFAZ\t\u20AC 2\t\r\n"
      u"Zweiter\ta,b\t\t\t\t\u00E4\u00F6\u00FC\u00DF\r\n";
  // In the options the delimiter comes first, then the encoding, and nullopt means not given. The
  // bar is not among the recognized delimiters, so its row has to name it.
  return {
      {"semicolon, UTF-8", semicolonUtf8, {}},
      {"semicolon, UTF-8 with mark", "\xEF\xBB\xBF" + semicolonUtf8, {}},
      {"semicolon, UTF-8 named", semicolonUtf8, {std::nullopt, TTextEncoding::Utf8}},
      {"semicolon, code page 1252", semicolonAnsi, {std::nullopt, TTextEncoding::Cp1252}},
      {"semicolon given", semicolonAnsi, {';', TTextEncoding::Cp1252}},
      {"comma",
       "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\n\"\xE2\x80\x9EWahl\xE2\x80\x9C in Bonn\",Politik; "
       "Inneres,M\xC3\xBCller,FAZ,"
       "\xE2\x82\xAC 2,\nZweiter,\"a,b\",,,,\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\n",
       {}},
      {"tab, UTF-16LE", Utf16(utf16, false), {}},
      {"tab, UTF-16BE", Utf16(utf16, true), {}},
      {"tab given, UTF-16LE", Utf16(utf16, false), {'\t', std::nullopt}},
      {"bar given",
       "Artikel|Thema|Autor|Quelle|Stichworte|Bemerkung\r\n\xE2\x80\x9EWahl\xE2\x80\x9C in Bonn|Politik; "
       "Inneres|M\xC3\xBCller|FAZ|"
       "\xE2\x82\xAC 2|\r\nZweiter|a,b||||\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\r\n",
       {'|', std::nullopt}},
  };
}

class ImportSpreadsheet : public ::testing::TestWithParam<TSpreadsheetCase> {};

TEST_P(ImportSpreadsheet, FilesInEveryDelimiterAndEncodingGiveTheSameRecords) {
  // Two records, the first with a field that holds the delimiter of the
  // semicolon files, the second with a comma: both quoted where needed.
  const std::vector<TArticle> expected = {
      ArticleOf({"\x84Wahl\x93 in Bonn", "Politik; Inneres", "M\xFCller", "FAZ", "\x80 2", ""}),
      ArticleOf({"Zweiter", "a,b", "", "", "", "\xE4\xF6\xFC\xDF"}),
  };
  const TSpreadsheetCase& c = GetParam();
  const TImportResult result = zbtool::ReadImportCsv(c.Bytes, c.Options);
  ASSERT_EQ(result.Error, "") << c.Name;
  ASSERT_EQ(result.Records.size(), expected.size()) << c.Name;
  // The fields are compared one by one, so a failure names the row, the record and the field.
  for (size_t i = 0; i < expected.size(); ++i)
    for (int k = 1; k <= FieldCount; ++k)
      EXPECT_EQ(result.Records[i].Field(k), expected[i].Field(k)) << c.Name << ", record " << i + 1 << " field " << k;
  // Recognizing a delimiter or an encoding is no reason for a note.
  EXPECT_TRUE(result.Notes.empty()) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Import, ImportSpreadsheet, ::testing::ValuesIn(SpreadsheetCases()), TRowName());

// Unlike in TFaultCase, Error is the complete message here.
struct TMisfitCase {
  const char* Name;
  std::string Bytes;
  TImportOptions Options;
  std::string Error;
};

void PrintTo(const TMisfitCase& c, std::ostream* out) { *out << c.Name; }

// What the caller names is not replaced by a guess: with ',' given, "A;B;C;D;E;F" stays a single
// field, and the message points to --delimiter instead of listing the recognized ones. A byte
// order mark that contradicts the named encoding is refused too. A character from a UTF-16 file is
// shown in UTF-8 in the message, U+0141 as C5 81.
const TMisfitCase kMisfitCases[] = {
    {"SemicolonsForComma",
     "A;B;C;D;E;F\r\n",
     {',', std::nullopt},
     "Zeile 1: 1 Feld statt 6 in der Kopfzeile, getrennt durch Komma (--delimiter)"},
    {"TabsForSemicolon",
     "A\tB\tC\tD\tE\tF\r\n",
     {';', std::nullopt},
     "Zeile 1: 1 Feld statt 6 in der Kopfzeile, getrennt durch Semikolon (--delimiter)"},
    {"TextBehindAQuoteForSemicolon",
     "Artikel;Thema;Autor;Quelle;Stichworte;Bemerkung\r\n\"x\"y;;;;;\r\n",
     {},
     "Zeile 2: nach dem schließenden Anführungszeichen folgt weder das Trennzeichen (Semikolon) noch das Zeilenende"},
    {"Utf16MarkForCp1252",
     Utf16(u"A,B,C,D,E,F\r\n", false),
     {std::nullopt, TTextEncoding::Cp1252},
     "die Datei beginnt mit der Byte-Order-Markierung von UTF-16LE, nicht in Windows-1252 wie mit --encoding "
     "angegeben"},
    {"Utf8MarkForCp1252",
     "\xEF\xBB\xBF" + Header,
     {std::nullopt, TTextEncoding::Cp1252},
     "die Datei beginnt mit der Byte-Order-Markierung von UTF-8, nicht in Windows-1252 wie mit --encoding angegeben"},
    {"Utf16BigEndianMarkForUtf8",
     Utf16(u"A,B,C,D,E,F\r\n", true),
     {std::nullopt, TTextEncoding::Utf8},
     "die Datei beginnt mit der Byte-Order-Markierung von UTF-16BE, nicht in UTF-8 wie mit --encoding angegeben"},
    {"Utf16CharacterNotInCodePage1252",
     Utf16(u"Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n\u0141,,,,,\r\n", false),
     {},
     "Zeile 2, Feld 1 (Artikel): das Zeichen \"\xC5\x81\" (U+0141) gibt es im Zeichensatz der Sammlungsdateien "
     "(Windows-1252) nicht"},
};

class ImportMisfit : public ::testing::TestWithParam<TMisfitCase> {};

TEST_P(ImportMisfit, WhatDoesNotFitTheChosenDelimiterOrEncodingIsRefused) {
  const TMisfitCase& c = GetParam();
  const TImportResult result = zbtool::ReadImportCsv(c.Bytes, c.Options);
  EXPECT_EQ(result.Error, c.Error) << c.Bytes;
  EXPECT_TRUE(result.Records.empty());
}

INSTANTIATE_TEST_SUITE_P(Import, ImportMisfit, ::testing::ValuesIn(kMisfitCases), TRowName());

struct TLineBreakCase {
  const char* Name;
  std::string Row;
  std::string Text;
  std::vector<std::string> Notes;
  size_t NextLine;  // where the second record begins
};

void PrintTo(const TLineBreakCase& c, std::ostream* out) { *out << c.Name; }

const TLineBreakCase kLineBreakCases[] = {
    {"CR LF",
     "\"eins\r\nzwei\",,,,,\r\n",
     "eins zwei",
     {"Zeile 2, Feld 1 (Artikel): Zeilenumbruch durch ein Leerzeichen ersetzt"},
     4},
    {"LF",
     "\"eins\nzwei\",,,,,\r\n",
     "eins zwei",
     {"Zeile 2, Feld 1 (Artikel): Zeilenumbruch durch ein Leerzeichen ersetzt"},
     4},
    {"lone CR",
     "\"eins\rzwei\",,,,,\r\n",
     "eins zwei",
     {"Zeile 2, Feld 1 (Artikel): Zeilenumbruch durch ein Leerzeichen ersetzt"},
     4},
    {"two, and a break at the end",
     "\"a\r\n\nb\r\n\",,,,,\r\n",
     "a  b ",
     {"Zeilen 2 bis 4, Feld 1 (Artikel): 3 Zeilenumbrüche durch Leerzeichen ersetzt"},
     6},
};

class ImportLineBreak : public ::testing::TestWithParam<TLineBreakCase> {};

TEST_P(ImportLineBreak, InAFieldBecomesABlankWithANoteNamingItsLines) {
  const TLineBreakCase& c = GetParam();
  // The second record has a break of its own, so its note shows whether the line count is still
  // right after the breaks of the first.
  const TImportResult result = zbtool::ReadImportCsv(Header + c.Row + ",\"Bonn\nBerlin\",,,,\r\n");
  ASSERT_EQ(result.Error, "") << c.Name;
  ASSERT_EQ(result.Records.size(), 2u) << c.Name;
  EXPECT_EQ(result.Records[0].Field(1), c.Text) << c.Name;
  EXPECT_EQ(result.Records[1].Field(2), "Bonn Berlin") << c.Name;
  std::vector<std::string> notes = c.Notes;
  notes.push_back("Zeile " + std::to_string(c.NextLine) +
                  ", Feld 2 (Thema): Zeilenumbruch durch ein Leerzeichen ersetzt");
  // The notes have to come in the order of the records, one for each field with breaks, however
  // many it has.
  EXPECT_EQ(result.Notes, notes) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Import, ImportLineBreak, ::testing::ValuesIn(kLineBreakCases), TRowName());

// Text grown by no more than the blanks still has to fit its field.
TEST(ImportTest, ALineBreakMadeABlankStillHasToFitItsField) {
  // 20 letters, one blank for the CR LF and 20 more letters make 41 characters, one more than the
  // field holds.
  const TImportResult tooLong =
      zbtool::ReadImportCsv(Header + ",,\"" + Repeat("x", 20) + "\r\n" + Repeat("y", 20) + "\",,,\r\n");
  EXPECT_EQ(tooLong.Error, "Zeile 2, Feld 3 (Autor): 41 Zeichen lang, Platz ist für höchstens 40");
  // The note about the replaced break is dropped along with the refused file.
  EXPECT_TRUE(tooLong.Notes.empty());
}

// A field far longer than its room costs no memory beyond its bytes in the
// input: it is refused by its length, before its line breaks are counted.
struct TAFieldTooLongForAnyRecordIsRefusedByItsLengthCase {
  const char* Name;
  std::string Csv;
  std::string Error;
};

void PrintTo(const TAFieldTooLongForAnyRecordIsRefusedByItsLengthCase& c, std::ostream* out) { *out << c.Name; }

// Such lengths are given in bytes, unlike the 81 characters in the fault table, which are still
// counted as characters. 4 << 20 is 4194304. In the header the limit is 20 characters for a name,
// and the message names no field in parentheses because the name itself is at fault.
std::vector<TAFieldTooLongForAnyRecordIsRefusedByItsLengthCase> AFieldTooLongForAnyRecordIsRefusedByItsLengthRows() {
  return {
      {"line breaks", Header + "\"" + Repeat("\n", 4 << 20) + "\",,,,,\r\n",
       "Zeile 2, Feld 1 (Artikel): 4194304 Bytes lang, Platz ist für höchstens 80 Zeichen"},
      {"letters", Header + ",," + Repeat("x", 5000) + ",,,\r\n",
       "Zeile 2, Feld 3 (Autor): 5000 Bytes lang, Platz ist für höchstens 40 Zeichen"},
      {"just over the bytes kept", Header + "," + Repeat("y", 1025) + ",,,,\r\n",
       "Zeile 2, Feld 2 (Thema): 1025 Bytes lang, Platz ist für höchstens 80 Zeichen"},
      {"an own field name", "Artikel," + Repeat("B", 2000) + ",Autor,Quelle,Stichworte,Bemerkung\r\n",
       "Zeile 1, Feld 2: 2000 Bytes lang, Platz ist für höchstens 20 Zeichen"},
  };
}

class AFieldTooLongForAnyRecordIsRefusedByItsLength
    : public ::testing::TestWithParam<TAFieldTooLongForAnyRecordIsRefusedByItsLengthCase> {};

TEST_P(AFieldTooLongForAnyRecordIsRefusedByItsLength, Row) {
  const TAFieldTooLongForAnyRecordIsRefusedByItsLengthCase& c = GetParam();
  const TImportResult result = zbtool::ReadImportCsv(c.Csv);
  EXPECT_EQ(result.Error, c.Error) << c.Name;
  // The millions of line breaks in the first row must not leave a note either.
  EXPECT_TRUE(result.Notes.empty()) << c.Name;
  EXPECT_TRUE(result.Records.empty()) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Import, AFieldTooLongForAnyRecordIsRefusedByItsLength,
                         ::testing::ValuesIn(AFieldTooLongForAnyRecordIsRefusedByItsLengthRows()), TRowName());

TEST(ImportTest, FiveHundredRecordsAreTheMost) {
  std::string csv = Header;
  for (int i = 1; i <= 500; ++i) csv += "Artikel " + std::to_string(i) + ",,,,,\r\n";
  const TImportResult full = zbtool::ReadImportCsv(csv);
  ASSERT_EQ(full.Error, "");
  // Has to stop the test on failure, as the next line reads the last record by its index.
  ASSERT_EQ(full.Records.size(), 500u);
  EXPECT_EQ(full.Records[499].Field(1), "Artikel 500");

  const TImportResult over = zbtool::ReadImportCsv(csv + "Artikel 501,,,,,\r\n");
  EXPECT_EQ(over.Error, "Zeile 502: mehr als 500 Datensätze, mehr nimmt eine Sammlung nicht auf");
  // Going over the limit does not keep the first 500 records; the whole file is refused.
  EXPECT_TRUE(over.Records.empty());
}

TEST(ImportTest, TheFileIsWrittenAsTheProgramWritesOneWithoutState) {
  // The second record names one text, which leaves its other five fields empty.
  const std::vector<TArticle> records = {ArticleOf({"a", "b", "c", "d", "e", "f"}), ArticleOf({"M\xFCller"})};
  TFileBytes expected;
  expected.Text("Zettlbox").Text("_01.30_").Text("HF").Byte(0x1A).Byte(0);
  // The number of fields and their six capacities, the same limits the error messages name,
  // followed by the number of records as a word.
  expected.Byte(6).Byte(80).Byte(80).Byte(40).Byte(60).Byte(60).Byte(60).Word(2);
  for (const TArticle& record : records) expected.Block(record.Bytes, 386);
  EXPECT_EQ(zbtool::CollectionFileBytes(4, records), expected.Bytes);
  // The header has 8 + 7 + 2 + 2 bytes up to the zero, 7 for the fields and 2 for the count, 28 in
  // all; with two records the file has 800.
  EXPECT_EQ(zbtool::CollectionFileBytes(4, records).size(), 28u + 2 * 386);
  // No records still make a valid file, just the header.
  EXPECT_EQ(zbtool::CollectionFileBytes(1, {}).size(), 28u);
  // Categories run from 1 to 6. For 7 the result is empty, which is how a caller can tell the
  // refusal from a collection without records.
  EXPECT_TRUE(zbtool::CollectionFileBytes(7, records).empty());
}

}  // namespace
