// Formulas stay text: the export marks what a spreadsheet would run, the
// import takes exactly that mark off again.
#include "zbtool/FormulaGuard.h"

#include <gtest/gtest.h>

#include <string>

#include "support/FileBytes.h"
#include "zbtool/CollectionScan.h"
#include "zbtool/Export.h"
#include "zbtool/Import.h"

namespace {

// Text is what the collection holds, Cell what stands in the CSV. Each row is checked in both
// directions.
struct TGuardCase {
  const char* Name;
  std::string Text;
  std::string Cell;
};

void PrintTo(const TGuardCase& c, std::ostream* out) { *out << c.Name; }

// The rows fix the rule: leading apostrophes are passed over, and if =, +, -, @, a tab or a
// carriage return follows, one apostrophe goes in front. "'=1" therefore becomes "''=1", or the
// import would take its own apostrophe away. "'Spiegel'" and " =1" stay as they are.
const TGuardCase GuardCases[] = {
    {"Equals", "=1+1", "'=1+1"},
    {"Hyperlink", "=HYPERLINK(\"http://x\";A1)", "'=HYPERLINK(\"http://x\";A1)"},
    {"Plus", "+49 228 1", "'+49 228 1"},
    {"Minus", "-5", "'-5"},
    {"At", "@SUMME(A1)", "'@SUMME(A1)"},
    {"Tab", "\t=1", "'\t=1"},
    {"CarriageReturn", "\r=1", "'\r=1"},
    {"ApostropheBeforeAFormula", "'=1", "''=1"},
    {"ApostrophesBeforeAFormula", "'''-x", "''''-x"},
    {"ApostropheBeforeText", "'Spiegel'", "'Spiegel'"},
    {"OnlyApostrophes", "''", "''"},
    {"FormulaSignInside", "a=b", "a=b"},
    {"BlankBeforeTheSign", " =1", " =1"},
    {"Empty", "", ""},
};

class FormulaGuardTest : public ::testing::TestWithParam<TGuardCase> {};

TEST_P(FormulaGuardTest, TheMarkGoesOnAndComesOffExactly) {
  const TGuardCase& c = GetParam();
  EXPECT_EQ(zbtool::GuardFormula(c.Text), c.Cell);
  EXPECT_EQ(zbtool::UnguardFormula(c.Cell), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Texts, FormulaGuardTest, ::testing::ValuesIn(GuardCases),
                         [](const ::testing::TestParamInfo<TGuardCase>& row) { return std::string(row.param.Name); });

class FormulaGuardEitherWay : public ::testing::TestWithParam<bool> {};

TEST_P(FormulaGuardEitherWay, EveryTextOfACollectionComesBackByteForByte) {
  const bool guard = GetParam();
  TCollectionScan scan;
  scan.Header.Category = 1;
  // The texts mix formula signs with apostrophes of their own. The last record is empty and has to
  // come back as a record, so the sizes are compared too.
  scan.Records = {
      ArticleOf({"=1+1", "+49", "-", "@x", "'=y", "''"}),
      ArticleOf({"'", "'-'", "=", "\t+", "x=1", "'@'"}),
      ArticleOf({"", "", "", "", "", ""}),
  };
  TCsvOptions csv;
  // Both sides need the same setting: an unguarded export read with the guard on would turn "'=y"
  // into "=y".
  csv.FormulaGuard = guard;
  TImportOptions import;
  import.FormulaGuard = guard;
  const TImportResult back = zbtool::ReadImportCsv(zbtool::ExportCsv(scan, csv), import);
  ASSERT_EQ(back.Error, "") << guard;
  ASSERT_EQ(back.Records.size(), scan.Records.size()) << guard;
  // Comparing the whole record, not just its fields, also covers the bytes behind the texts.
  for (size_t i = 0; i < scan.Records.size(); ++i)
    EXPECT_EQ(std::vector<uint8_t>(back.Records[i].Bytes, back.Records[i].Bytes + TArticle::Size),
              std::vector<uint8_t>(scan.Records[i].Bytes, scan.Records[i].Bytes + TArticle::Size))
        << "record " << i + 1 << (guard ? ", guarded" : ", unguarded");
}

INSTANTIATE_TEST_SUITE_P(RoundTrip, FormulaGuardEitherWay, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) { return row.param ? "Guarded" : "Unguarded"; });

// An empty record is written with a quoted empty first field, which tells it from a row of bare
// delimiters. The first export passes no options and shows that the guard is on by default.
TEST(FormulaGuardRoundTripTest, TheExportGuardsAndWritesAnEmptyRecordApartFromADelimiterRow) {
  TCollectionScan scan;
  scan.Header.Category = 1;
  scan.Records = {ArticleOf({"=1+1", "-5", "a", "", "", ""}), ArticleOf({})};
  EXPECT_EQ(zbtool::ExportCsv(scan),
            "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n'=1+1,'-5,a,,,\r\n\"\",,,,,\r\n");
  TCsvOptions raw;
  raw.FormulaGuard = false;
  EXPECT_EQ(zbtool::ExportCsv(scan, raw),
            "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n=1+1,-5,a,,,\r\n\"\",,,,,\r\n");
}

}  // namespace
