// The JSON import: what the export writes comes back whole, the same shape
// from a script is taken, and each fault is named with its line.
#include "zbtool/ImportJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "zbtool/CollectionScan.h"
#include "zbtool/Export.h"

namespace {

// Two of the names occur more than once, yet a JSON object needs distinct keys. The test follows
// them both ways: the export makes each repeat distinct, and the import has to give back the plain
// names, the category and the records' bytes.
TEST(JsonImportTest, WhatTheExportWritesComesBackWithItsNamesAndCategory) {
  const std::vector<std::string> names = {"Titel", "Titel", "Autor", "Titel", "Notiz \"A\"", "Bemerkung"};
  TFieldNames fieldNames;
  for (int k = 1; k <= FieldCount; ++k) fieldNames.Set(5, k, names[static_cast<size_t>(k - 1)]);
  TCollectionScan scan;
  scan.Header.Category = 5;
  scan.Header.State = format::MakeStateBlock(1, {}, {}, {}, {}, fieldNames, 5);
  // The first record mixes what two encodings could spoil: quotation marks, the umlaut and the
  // euro sign as Windows-1252 bytes, a backslash that JSON must escape, a tab, and a text that
  // starts like a formula. The second is blank in all six fields.
  scan.Records = {ArticleOf({"\x84Wahl\x93", "a\\b", "M\xFCller", "\x80 3", "\t", "=1"}), ArticleOf({})};

  const std::string json = zbtool::ExportJson(scan);
  // The number in brackets is the field's own number, not a count of repeats: the third "Titel"
  // stands in field 4 and so becomes "Titel (4)".
  ASSERT_NE(json.find("\"fields\": [\"Titel\", \"Titel (2)\", \"Autor\", \"Titel (4)\", \"Notiz \\\"A\\\"\", "
                      "\"Bemerkung\"]"),
            std::string::npos)
      << json;
  const TImportResult back = zbtool::ReadImportJson(json);
  ASSERT_EQ(back.Error, "");
  EXPECT_EQ(back.Category, 5);
  for (int k = 1; k <= FieldCount; ++k) EXPECT_EQ(back.Names[static_cast<size_t>(k - 1)], names[static_cast<size_t>(k - 1)]);
  ASSERT_EQ(back.Records.size(), 2u);
  // Compares the full TArticle::Size bytes, so whatever lies behind a short text in its field must
  // come back too, not just the text.
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(std::vector<uint8_t>(back.Records[i].Bytes, back.Records[i].Bytes + TArticle::Size),
              std::vector<uint8_t>(scan.Records[i].Bytes, scan.Records[i].Bytes + TArticle::Size));
  EXPECT_TRUE(back.Notes.empty());
}

TEST(JsonImportTest, AScriptMayLeaveOutFieldsAndCategoryAndKeyByTheDefaultNames) {
  const TImportResult result = zbtool::ReadImportJson(
      "\xEF\xBB\xBF{\"records\": [{\"autor\": \"M\\u00fcller\", \"ARTIKEL\": \"Wahl\\nin Bonn\", \"Thema\": \"\", "
      "\"Quelle\": \"FAZ\", \"Stichworte\": \"\\ud83d\\udcf0\\u0000\", \"Bemerkung\": \"\"}], \"version\": 2}");
  EXPECT_EQ(result.Error,
            "Zeile 1, Feld 5 (Stichworte): das Zeichen \"\xF0\x9F\x93\xB0\" (U+1F4F0) gibt es im Zeichensatz der "
            "Sammlungsdateien (Windows-1252) nicht");

  // Here the ü is a plain u followed by the combining mark U+0308. Windows-1252 has no such mark,
  // so the import must join the two into the single byte FC that is checked below. The unknown
  // top-level key "version" does no harm.
  const TImportResult fine = zbtool::ReadImportJson(
      "{\"records\": [\n  {\"autor\": \"Mu\\u0308ller\", \"ARTIKEL\": \"Wahl\\nin Bonn\", \"Thema\": \"\",\n"
      "   \"Quelle\": \"FAZ\", \"Stichworte\": \"\", \"Bemerkung\": \"\"}], \"version\": 2}");
  ASSERT_EQ(fine.Error, "");
  // Without "category" or "code" in the JSON the result holds 0, which is outside the valid range
  // 1 to 6.
  EXPECT_EQ(fine.Category, 0);
  EXPECT_EQ(fine.Names, zbtool::DefaultImportNames());
  ASSERT_EQ(fine.Records.size(), 1u);
  EXPECT_EQ(fine.Records[0].Field(1), "Wahl in Bonn");
  EXPECT_EQ(fine.Records[0].Field(3), "M\xFCller");
  EXPECT_EQ(fine.Records[0].Field(4), "FAZ");
  // A line break in a text is no fault: the record is taken, and the change is reported as a note
  // with its line and field.
  EXPECT_EQ(fine.Notes, std::vector<std::string>{"Zeile 2, Feld 1 (Artikel): Zeilenumbruch durch ein Leerzeichen ersetzt"});
}

// One refused input and the complete message expected for it. Name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct TJsonFault {
  const char* Name;
  std::string Json;
  std::string Error;
};

// GoogleTest calls this to show a parameter. Without it the struct would be dumped as raw bytes.
void PrintTo(const TJsonFault& fault, std::ostream* out) { *out << fault.Name; }

// Fields and Record have to stay above Faults: objects at namespace scope are initialized in the
// order they are defined in a file, and the rows of Faults are built from these two and from
// Records(). The keys in Record must match the names in Fields.
const std::string Fields = "\"fields\": [\"A\", \"B\", \"C\", \"D\", \"E\", \"F\"]";
const std::string Record = "{\"A\": \"\", \"B\": \"\", \"C\": \"\", \"D\": \"\", \"E\": \"\", \"F\": \"\"}";

std::string Records(size_t n) {
  std::string list;
  for (size_t i = 0; i < n; ++i) list += (i ? ", " : "") + Record;
  return "{" + Fields + ", \"records\": [" + list + "]}";
}

const TJsonFault Faults[] = {
    {"Empty", "", "Zeile 1: das JSON endet, wo ein Wert stehen müsste"},
    {"NotJson", "Artikel,Thema\n", "Zeile 1: unerwartetes Zeichen \"A\" im JSON"},
    {"TrailingText", "{\"records\": []} x", "Zeile 1: hinter dem JSON-Wert folgt noch etwas"},
    {"UnclosedString", "{\"records\": [\n\"abc", "Zeile 2: die Zeichenkette wird nie geschlossen"},
    {"RawLineBreakInAString", "{\"a\n\": 1}", "Zeile 1: die Zeichenkette wird in ihrer Zeile nicht geschlossen"},
    {"LoneSurrogate", "{\"records\": \"\\udc00\"}", "Zeile 1: zweite Hälfte eines Ersatzpaars ohne die erste"},
    {"HalfAPair", "{\"records\": \"\\ud83d x\"}", "Zeile 1: erste Hälfte eines Ersatzpaars ohne die zweite"},
    {"BadEscape", "{\"records\": \"\\x41\"}", "Zeile 1: unbekannte Escape-Folge \"\\x\""},
    {"InvalidUtf8", "{\"records\": \"\xC3(\"}", "Zeile 1: keine gültige UTF-8-Folge in einer Zeichenkette"},
    {"KeyTwice", "{\"records\": [], \"records\": []}", "Zeile 1: der Schlüssel \"records\" steht zweimal im selben Objekt"},
    {"TooDeep", std::string(100, '[') + std::string(100, ']'), "Zeile 1: das JSON ist zu tief verschachtelt"},
    {"RootIsAList", "[]", "Zeile 1: das JSON ist kein Objekt mit \"records\""},
    {"FieldsNotSix", "{\n\"fields\": []}", "Zeile 2: \"fields\" ist keine Liste der 6 Feldnamen"},
    {"RecordsMissing", "{}", "Zeile 1: \"records\" mit der Liste der Datensätze fehlt"},
    {"CategoryOutOfRange", "{\"category\": 7, \"records\": []}", "Zeile 1: \"category\" ist keine Kategorie 1 bis 6"},
    {"CodeUnknown", "{\"code\": \"XX\", \"records\": []}", "Zeile 1: \"code\" ist keiner der Codes ZT, IL, CM, HF, FM, LT"},
    {"CodeAgainstCategory", "{\"category\": 1,\n\"code\": \"IL\", \"records\": []}",
     "Zeile 2: \"code\" IL gehört zur Kategorie 2, nicht zu \"category\" 1"},
    {"FieldNamedTwice", "{\"fields\": [\"A\", \"B\", \"A\", \"D\", \"E\", \"F\"], \"records\": []}",
     "Zeile 1: \"fields\": \"A\" steht zweimal"},
    {"FieldNameTooLong", "{\"fields\": [\"A\", \"B\", \"C\", \"D\", \"E\", \"" + std::string(21, 'F') + "\"], \"records\": []}",
     "Zeile 1, \"fields\", Feld 6: 21 Zeichen lang, Platz ist für höchstens 20"},
    {"RecordNotAnObject", "{\"records\": [\n[]]}", "Zeile 2: Datensatz 1: ist kein Objekt"},
    {"UnknownKey", "{" + Fields + ", \"records\": [\n{\"A\": \"\", \"Artikel\": \"\"}]}",
     "Zeile 2: Datensatz 1: unbekannter Schlüssel \"Artikel\" (die Schlüssel nennt \"fields\")"},
    {"MissingKeys", "{" + Fields + ", \"records\": [" + Record + ", {\"A\": \"\", \"C\": \"\", \"D\": \"\", \"E\": \"\"}]}",
     "Zeile 1: Datensatz 2: es fehlen \"B\", \"F\""},
    {"DefaultKeyTwice", "{\"records\": [{\"Autor\": \"\", \"autor\": \"\"}]}",
     "Zeile 1: Datensatz 1: Feld doppelt: \"autor\""},
    {"NotAText", "{" + Fields + ", \"records\": [{\"A\": \"\", \"B\": 5, \"C\": \"\", \"D\": \"\", \"E\": \"\", \"F\": \"\"}]}",
     "Zeile 1, Feld 2 (B): kein Text in Anführungszeichen"},
    {"TextLongerThanAnyField", "{" + Fields + ", \"records\": [{\"A\": \"\", \"B\": \"" + [] {
       // Each round adds a backslash and an n, two characters of JSON that decode to one line
       // break. The 200000 characters therefore count as 100000 bytes in the message. Such a text
       // is measured in bytes, whereas the 41 letters of TextTooLong are counted as characters.
       std::string breaks;
       for (int i = 0; i < 100000; ++i) breaks += "\\n";
       return breaks;
     }() + "\", \"C\": \"\", \"D\": \"\", \"E\": \"\", \"F\": \"\"}]}",
     "Zeile 1, Feld 2 (B): 100000 Bytes lang, Platz ist für höchstens 80 Zeichen"},
    {"TextTooLong", "{" + Fields + ", \"records\": [{\"A\": \"\", \"B\": \"\", \"C\": \"" + std::string(41, 'c') +
                        "\", \"D\": \"\", \"E\": \"\", \"F\": \"\"}]}",
     "Zeile 1, Feld 3 (C): 41 Zeichen lang, Platz ist für höchstens 40"},
    {"MoreThan500Records", Records(501), "Zeile 1: mehr als 500 Datensätze, mehr nimmt eine Sammlung nicht auf"},
    {"TooManyValues", "{\"records\": [], \"x\": [" + [] {
       // Makes 100001 numbers under the key "x". The list of records is empty, so the limit of 500
       // records cannot answer first; values under an unknown key count towards the total as well.
       std::string many = "0";
       for (int i = 0; i < 100000; ++i) many += ",0";
       return many;
     }() + "]}",
     "Zeile 1: das JSON hat mehr Werte, als eine Sammlung von 500 Datensätzen braucht"},
};

class JsonFaultTest : public ::testing::TestWithParam<TJsonFault> {};

// Some rows fail late: MissingKeys has a good first record, and CodeAgainstCategory reads a valid
// category before its fault. The result must still come back with no records, no notes and
// category 0, so a caller cannot pick up half an import.
TEST_P(JsonFaultTest, IsRefusedWithItsLineAndNothingKept) {
  const TImportResult result = zbtool::ReadImportJson(GetParam().Json);
  EXPECT_EQ(result.Error, GetParam().Error);
  EXPECT_TRUE(result.Records.empty());
  EXPECT_TRUE(result.Notes.empty());
  EXPECT_EQ(result.Category, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, JsonFaultTest, ::testing::ValuesIn(Faults),
                         [](const ::testing::TestParamInfo<TJsonFault>& row) { return std::string(row.param.Name); });

TEST(JsonImportTest, FiveHundredRecordsAreTheMost) {
  // The accepted side of the limit; the row MoreThan500Records holds the refused side with 501.
  // Names counts from 0, so Names[5] is the name of field 6.
  const TImportResult result = zbtool::ReadImportJson(Records(500));
  ASSERT_EQ(result.Error, "");
  EXPECT_EQ(result.Records.size(), 500u);
  EXPECT_EQ(result.Names[5], "F");
}

}  // namespace
