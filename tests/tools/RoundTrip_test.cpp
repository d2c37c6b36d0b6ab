// The built zbtool against Python's csv and json modules: an export of a file
// that the program wrote reads back with every character intact, and
// importing that CSV gives the same file again, but for the line break in a
// field, which import makes a blank.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "format/CollectionFile.h"
#include "format/ReplacingFileWriter.h"
#include "tools/ToolFixture.h"

namespace {

// Each field as code page 1252 bytes for the record and, written out by
// hand, as the UTF-8 that the export must give.
struct TFieldPair {
  std::string Ansi;
  std::string Utf8;
};

const std::vector<std::vector<TFieldPair>> Texts = {
    {{"Die Gr\xFCnen vor der Wahl", "Die Gr\xC3\xBCnen vor der Wahl"},
     {"\xC4rger \xFC"
      "ber \xD6l und Stra\xDF"
      "e",
      "\xC3\x84rger \xC3\xBC"
      "ber \xC3\x96l und Stra\xC3\x9F"
      "e"},
     {"M\xFCller, J\xFCrgen", "M\xC3\xBCller, J\xC3\xBCrgen"},
     {"\x84"
      "Die Zeit\x93 12/92",
      "\xE2\x80\x9E"
      "Die Zeit\xE2\x80\x9C 12/92"},
     {"Preis \x80 3,50; \xBD Seite", "Preis \xE2\x82\xAC 3,50; \xC2\xBD Seite"},
     {"", ""}},
    {{"Der \"Spiegel\" und \xDC"
      "bersee",
      "Der \"Spiegel\" und \xC3\x9C"
      "bersee"},
     {"zwei\r\nZeilen", "zwei\r\nZeilen"},
     {"", ""},
     {std::string(60, '\xE4'),
      [] {
        std::string s;
        for (int i = 0; i < 60; ++i) s += "\xC3\xA4";
        return s;
      }()},
     {",", ","},
     {"\"", "\""}},
    {{std::string(80, 'x'), std::string(80, 'x')}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"Ende", "Ende"}},
};

std::string HexRow(const std::vector<std::string>& fields) {
  std::string row;
  for (size_t k = 0; k < fields.size(); ++k) row += (k ? "," : "") + Hex(fields[k]);
  return row;
}

class RoundTripTest : public ToolTest {
 protected:
  // Saved as the save command does: header without state, then each record
  // as one block, through a file that replaces the target when complete.
  // oneLine: with CR LF in a field made one blank, as import reads it.
  std::string WriteAsTheProgramDoes(const std::string& name, bool oneLine = false) {
    TReplacingFileWriter writer;
    EXPECT_TRUE(writer.Open(PathOf(name)));
    EXPECT_TRUE(format::WriteCollectionHeader(writer, 1, nullptr, static_cast<uint16_t>(Texts.size())));
    for (const auto& fields : Texts) {
      TArticle record;
      for (int k = 1; k <= FieldCount; ++k) {
        std::string text = fields[static_cast<size_t>(k - 1)].Ansi;
        if (const size_t at = text.find("\r\n"); oneLine && at != std::string::npos) text.replace(at, 2, " ");
        record.SetField(k, text);
      }
      EXPECT_TRUE(format::WriteRecordBlock(writer, record));
    }
    EXPECT_TRUE(writer.Commit());
    return PathOf(name);
  }

  std::string ExpectedRows() const {
    std::string rows = HexRow({"Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung"}) + "\n";
    for (const auto& fields : Texts) {
      std::vector<std::string> utf8;
      for (const TFieldPair& field : fields) utf8.push_back(field.Utf8);
      rows += HexRow(utf8) + "\n";
    }
    return rows;
  }

  void ExpectPythonReads(const std::string& kind, const std::string& path) {
    int status = 0;
    const std::string rows =
        Capture(Quoted(PYTHON3_PATH) + " " + Quoted(READ_EXPORT_SCRIPT) + " " + kind + " " + Quoted(path), status);
    EXPECT_EQ(status, 0) << kind;
    EXPECT_EQ(rows, ExpectedRows()) << kind;
  }
};

TEST_F(RoundTripTest, ExportReadsBackInPythonAndImportGivesTheSameFile) {
  const std::string original = WriteAsTheProgramDoes("sammlung.zbz");
  int status = 0;
  for (const std::string kind : {"csv", "json"}) {
    const std::string exported = PathOf("sammlung." + kind);
    Capture(Quoted(ZBTOOL_PATH) + " export " + Quoted(original) + " --format " + kind + " -o " + Quoted(exported),
            status);
    ASSERT_EQ(status, 0) << kind;
    ExpectPythonReads(kind, exported);
  }

  const std::string back = PathOf("zurueck.zbz");
  Capture(Quoted(ZBTOOL_PATH) + " import " + Quoted(PathOf("sammlung.csv")) + " --category 1 " + Quoted(back), status);
  ASSERT_EQ(status, 0);
  WriteAsTheProgramDoes("einzeilig.zbz", true);
  const std::string before = Read("einzeilig.zbz");
  EXPECT_EQ(before.size(), 28u + 3 * 386);
  EXPECT_NE(before, Read("sammlung.zbz"));
  EXPECT_TRUE(Read("zurueck.zbz") == before) << "the imported file differs from the one the program wrote";

  Capture(Quoted(ZBTOOL_PATH) + " check " + Quoted(back), status);
  EXPECT_EQ(status, 0);
}

// A collection saved with its state, the default settings and renamed field
// names, two of them twice: CSV and JSON give the same file back byte for
// byte, Python reads every JSON record by the keys in "fields", and every
// cell that a spreadsheet would run comes to Python with its apostrophe.
class RoundTripKind : public RoundTripTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RoundTripKind, RenamedFieldNamesAndFormulasSurvive) {
  const std::string kind = GetParam();
  const std::vector<std::string> names = {"Titel", "Titel", "Autor", "=Quelle", "Notiz", "Notiz"};
  TFieldNames fieldNames;
  for (int k = 1; k <= FieldCount; ++k) fieldNames.Set(3, k, names[static_cast<size_t>(k - 1)]);
  const TStateBlock state =
      format::MakeStateBlock(1, TSearchSettings::Defaults(), TSortSettings::Defaults(), TPrintSettings::Defaults(),
                             TTableSettings::Defaults(), fieldNames, 3);
  const std::vector<std::vector<std::string>> records = {{"=1+1", "-5", "M\xFCller", "@c't", "'=x", ""},
                                                         {"Wahl", "", "", "", "", ""}};
  {
    TReplacingFileWriter writer;
    ASSERT_TRUE(writer.Open(PathOf("renamed.zbc")));
    ASSERT_TRUE(format::WriteCollectionHeader(writer, 3, &state, static_cast<uint16_t>(records.size())));
    for (const auto& fields : records) {
      TArticle record;
      for (int k = 1; k <= FieldCount; ++k) record.SetField(k, fields[static_cast<size_t>(k - 1)]);
      ASSERT_TRUE(format::WriteRecordBlock(writer, record));
    }
    ASSERT_TRUE(writer.Commit());
  }
  const std::string original = Read("renamed.zbc");
  ASSERT_EQ(original.size(), 445u + 2 * 386);

  int status = 0;
  const std::string exported = PathOf("renamed." + kind), back = PathOf("back-" + kind + ".zbc");
  Capture(Quoted(ZBTOOL_PATH) + " export " + Quoted(PathOf("renamed.zbc")) + " --format " + kind + " -o " +
              Quoted(exported),
          status);
  ASSERT_EQ(status, 0) << kind;
  const std::string category = kind == "csv" ? " --category 3 " : " ";
  Capture(Quoted(ZBTOOL_PATH) + " import " + Quoted(exported) + category + Quoted(back) + " 2>/dev/null", status);
  ASSERT_EQ(status, 0) << kind;
  EXPECT_TRUE(Read("back-" + kind + ".zbc") == original) << kind << ": the collection came back changed";

  const std::string rows =
      Capture(Quoted(PYTHON3_PATH) + " " + Quoted(READ_EXPORT_SCRIPT) + " " + kind + " " + Quoted(exported), status);
  EXPECT_EQ(status, 0) << kind;
  const bool csv = kind == "csv";
  const std::string expected =
      HexRow(csv ? std::vector<std::string>{"Titel", "Titel", "Autor", "'=Quelle", "Notiz", "Notiz"}
                 : std::vector<std::string>{"Titel", "Titel (2)", "Autor", "=Quelle", "Notiz", "Notiz (6)"}) +
      "\n" +
      HexRow(csv ? std::vector<std::string>{"'=1+1", "'-5", "M\xC3\xBCller", "'@c't", "''=x", ""}
                 : std::vector<std::string>{"=1+1", "-5", "M\xC3\xBCller", "@c't", "'=x", ""}) +
      "\n" + HexRow({"Wahl", "", "", "", "", ""}) + "\n";
  EXPECT_EQ(rows, expected) << kind;
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTripKind, ::testing::Values("csv", "json"),
                         [](const ::testing::TestParamInfo<std::string>& row) { return row.param; });

}  // namespace
