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
    EXPECT_TRUE(WriteCollectionHeader(writer, 1, nullptr, static_cast<uint16_t>(Texts.size())));
    for (const auto& fields : Texts) {
      TArticle record;
      for (int k = 1; k <= FieldCount; ++k) {
        std::string text = fields[static_cast<size_t>(k - 1)].Ansi;
        if (const size_t at = text.find("\r\n"); oneLine && at != std::string::npos) text.replace(at, 2, " ");
        record.SetField(k, text);
      }
      EXPECT_TRUE(WriteRecordBlock(writer, record));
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

}  // namespace
