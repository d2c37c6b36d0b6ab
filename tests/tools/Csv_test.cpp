/*
 * Checks the CSV writer and reader separately and then against each other. CsvField and CsvRecord
 * are compared with literal text, while most reading tests go through ReadAll, which calls Next
 * until it reports the end or an error and gathers fields and line numbers. The tests for the
 * limits on fields and bytes use TCsvReader directly, because they also look at the counts kept in
 * each row. The last test writes records and expects to read the same ones.
 */
#include "support/RowName.h"
#include "zbtool/Csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Everything one run of the reader delivered. Rows read before an error stay in Fields, so Failed
// must be checked before they are taken for the whole text.
struct TReadAll {
  Rows Fields;
  // For each row the line each field starts in, parallel to Fields.
  std::vector<std::vector<size_t>> Lines;
  bool Failed = false;
  size_t ErrorLine = 0;
  std::string Error;
};

// Has to return at an error as well as at the end: the reader repeats its error on each further
// call, so going on would never finish.
TReadAll ReadAll(std::string_view text) {
  TReadAll all;
  TCsvReader reader(text);
  TCsvRow row;
  for (;;) {
    const TCsvStep step = reader.Next(row);
    if (step == TCsvStep::End) return all;
    if (step == TCsvStep::Error) {
      all.Failed = true;
      all.ErrorLine = reader.ErrorLine();
      all.Error = reader.ErrorText();
      return all;
    }
    // Copied, because the same row object is filled again by the next call.
    all.Fields.push_back(row.Fields);
    all.Lines.push_back(row.FieldLines);
  }
}

struct TQuotingCase {
  const char* Name;
  std::string Text, Field;
};

void PrintTo(const TQuotingCase& c, std::ostream* out) { *out << c.Name; }

// Quotes are needed for a comma, a quote, CR or LF, and each of the two line end characters counts
// alone. Spaces at the edges and umlauts stay bare. A single quote becomes four characters:
// doubled, then enclosed.
const TQuotingCase kQuotingCases[] = {
    {"PlainWords", "Wahlen in Bonn", "Wahlen in Bonn"},
    {"Empty", "", ""},
    {"SpacesAround", " Leerzeichen ", " Leerzeichen "},
    {"Comma", "Bonn, Berlin", "\"Bonn, Berlin\""},
    {"Quotes", "Der \"Spiegel\"", "\"Der \"\"Spiegel\"\"\""},
    {"AQuoteAlone", "\"", "\"\"\"\""},
    {"CrLf", "eins\r\nzwei", "\"eins\r\nzwei\""},
    {"Lf", "eins\nzwei", "\"eins\nzwei\""},
    {"Cr", "eins\rzwei", "\"eins\rzwei\""},
    {"Umlaut", "M\xC3\xBCller", "M\xC3\xBCller"},
};

class CsvQuoting : public ::testing::TestWithParam<TQuotingCase> {};

TEST_P(CsvQuoting, FieldsAreQuotedOnlyWhenTheyMustBe) {
  const TQuotingCase& c = GetParam();
  EXPECT_EQ(zbtool::CsvField(c.Text), c.Field) << c.Text;
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvQuoting, ::testing::ValuesIn(kQuotingCases), TRowName());

// The empty last field leaves a comma directly before the line end; without it the record would
// read back with two fields.
TEST(CsvTest, ARecordIsItsQuotedFieldsAndALineEnd) { EXPECT_EQ(zbtool::CsvRecord({"a", "b,c", ""}), "a,\"b,c\",\r\n"); }

struct TReadsRecordsInEveryLineEndAndQuotingCase {
  const char* Name;
  std::string Text;
  Rows Expected;
};

void PrintTo(const TReadsRecordsInEveryLineEndAndQuotingCase& c, std::ostream* out) { *out << c.Name; }

// CR LF, LF and a lone CR all end a record, and the last one may lack its line end. Inside quotes
// the same bytes belong to the field and are not unified. Blank lines give no row, but ",," gives
// three empty fields, and an empty text gives no rows at all.
std::vector<TReadsRecordsInEveryLineEndAndQuotingCase> ReadsRecordsInEveryLineEndAndQuotingRows() {
  return {
      {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"lone CR", "a,b\rc,d", {{"a", "b"}, {"c", "d"}}},
      {"no line end at the end", "a,b", {{"a", "b"}}},
      {"empty fields", ",,\r\n,x,\r\n", {{"", "", ""}, {"", "x", ""}}},
      {"empty quoted field", "\"\",a", {{"", "a"}}},
      {"quotes doubled", "\"Der \"\"Spiegel\"\"\",x", {{"Der \"Spiegel\"", "x"}}},
      {"comma inside quotes", "\"Bonn, Berlin\",x", {{"Bonn, Berlin", "x"}}},
      {"line breaks inside quotes kept byte for byte", "\"1\r\n2\n3\r4\",x\r\n", {{"1\r\n2\n3\r4", "x"}}},
      {"empty lines passed over", "\r\n\r\na\n\n\nb\r\n\r\n", {{"a"}, {"b"}}},
      {"spaces belong to the field", " a , b ", {{" a ", " b "}}},
      {"nothing at all", "", {}},
  };
}

class ReadsRecordsInEveryLineEndAndQuoting
    : public ::testing::TestWithParam<TReadsRecordsInEveryLineEndAndQuotingCase> {};

TEST_P(ReadsRecordsInEveryLineEndAndQuoting, Row) {
  const TReadsRecordsInEveryLineEndAndQuotingCase& c = GetParam();
  const TReadAll all = ReadAll(c.Text);
  // Not fatal, so the comparison below still shows which rows were read before the error.
  EXPECT_FALSE(all.Failed) << c.Name << ": " << all.Error;
  EXPECT_EQ(all.Fields, c.Expected) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Csv, ReadsRecordsInEveryLineEndAndQuoting,
                         ::testing::ValuesIn(ReadsRecordsInEveryLineEndAndQuotingRows()), TRowName());

TEST(CsvTest, CountsLinesAcrossLineBreaksInsideFields) {
  const TReadAll all = ReadAll("h1,h2\r\n\"a\r\nb\",\"c\nd\"\r\n\r\ne,f\r\n");
  ASSERT_FALSE(all.Failed) << all.Error;
  ASSERT_EQ(all.Lines.size(), 3u);
  EXPECT_EQ(all.Lines[0], (std::vector<size_t>{1, 1}));
  EXPECT_EQ(all.Lines[1], (std::vector<size_t>{2, 3}));
  EXPECT_EQ(all.Lines[2], (std::vector<size_t>{6, 6}));
}

struct TMalformedCase {
  const char* Name;
  std::string Text;
  size_t Line;
  std::string Words;
};

void PrintTo(const TMalformedCase& c, std::ostream* out) { *out << c.Name; }

// For a quote that is never closed the line is that of the opening quote, 2, not the end of the
// text where the reader notices it. That is the place a user has to correct.
const TMalformedCase kMalformedCases[] = {
    {"QuoteNeverClosed", "a,b\r\n\"offen,x\r\nweiter\r\n", 2, "nie geschlossen"},
    {"TextBehindTheClosingQuote", "a,b\r\n\"zu\"x,y\r\n", 2, "weder das Trennzeichen (Komma) noch das Zeilenende"},
    {"QuoteInsideAField", "a,b\r\nc\r\nd\"e,f\r\n", 3, "mitten in einem Feld"},
};

class CsvMalformed : public ::testing::TestWithParam<TMalformedCase> {};

TEST_P(CsvMalformed, TextIsRefusedWithItsLine) {
  const TMalformedCase& c = GetParam();
  const TReadAll all = ReadAll(c.Text);
  ASSERT_TRUE(all.Failed) << c.Text;
  EXPECT_EQ(all.ErrorLine, c.Line) << c.Text;
  EXPECT_NE(all.Error.find(c.Words), std::string::npos) << all.Error;
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvMalformed, ::testing::ValuesIn(kMalformedCases), TRowName());

// The error is final: a caller that asks again must not get the rest of the text as a row or an
// end that looks like success.
TEST(CsvTest, AReaderStaysAtItsError) {
  TCsvReader reader("\"offen");
  TCsvRow row;
  EXPECT_EQ(reader.Next(row), TCsvStep::Error);
  EXPECT_EQ(reader.Next(row), TCsvStep::Error);
}

TEST(CsvTest, ARowKeepsNoMoreFieldsThanAskedButCountsThemAll) {
  const std::string commas(200000, ',');
  // Each row has 200003 fields: three with text, and 200000 more from the run of commas. In the
  // second row the text "z" comes last, so quoted fields beyond the limit must still be parsed to
  // find the end of the row.
  const std::string text = "a,\"b\r\nb\",c" + commas + "\r\nx,\"y\"\"\"," + commas + "\"z\"\r\nnur\r\n";
  // Keeps two fields a row, so memory does not grow with the number of columns while Count still
  // tells how many there were.
  TCsvReader reader(text, ',', 2);
  TCsvRow row;
  ASSERT_EQ(reader.Next(row), TCsvStep::Row);
  EXPECT_EQ(row.Fields, (std::vector<std::string>{"a", "b\r\nb"}));
  EXPECT_EQ(row.FieldLines, (std::vector<size_t>{1, 1}));
  EXPECT_EQ(row.Count, 200003u);
  ASSERT_EQ(reader.Next(row), TCsvStep::Row);
  EXPECT_EQ(row.Fields, (std::vector<std::string>{"x", "y\""}));
  EXPECT_EQ(row.FieldLines, (std::vector<size_t>{3, 3}));
  EXPECT_EQ(row.Count, 200003u);
  ASSERT_EQ(reader.Next(row), TCsvStep::Row);
  EXPECT_EQ(row.Fields, std::vector<std::string>{"nur"});
  // Count starts anew for each row.
  EXPECT_EQ(row.Count, 1u);
  EXPECT_EQ(reader.Next(row), TCsvStep::End);
}

TEST(CsvTest, AFieldKeepsNoMoreBytesThanAskedButCountsThemAll) {
  const std::string breaks(100000, '\n');
  const std::string text = "\"" + breaks + "\",abcdef\r\n\"a\"\"\"\"b\",abcdefgh\r\n";
  // Two fields a row and four bytes a field are kept.
  TCsvReader reader(text, ',', 2, 4);
  TCsvRow row;
  ASSERT_EQ(reader.Next(row), TCsvStep::Row);
  EXPECT_EQ(row.Fields, (std::vector<std::string>{"\n\n\n\n", "abcd"}));
  EXPECT_EQ(row.FieldBytes, (std::vector<size_t>{100000, 6}));
  EXPECT_EQ(row.FieldLines, (std::vector<size_t>{1, 100001}));
  ASSERT_EQ(reader.Next(row), TCsvStep::Row);
  // The limit applies to the text after doubled quotes are reduced: the field has exactly 4 bytes
  // then and is kept whole, although it takes more in the input.
  EXPECT_EQ(row.Fields, (std::vector<std::string>{"a\"\"b", "abcd"}));
  EXPECT_EQ(row.FieldBytes, (std::vector<size_t>{4, 8}));
  EXPECT_EQ(reader.Next(row), TCsvStep::End);
}

TEST(CsvTest, WrittenRecordsReadBackAsTheyWere) {
  // The row of six empty fields is written as five commas and so is not taken for a blank line. A
  // record of one empty field would be a bare line end, which the reader passes over, so none is
  // in the list.
  const Rows rows = {
      {"M\xC3\xBCller, J\xC3\xBCrgen", "\"", "", "a\r\nb", "\n", "\r"},
      {"", "", "", "", "", ""},
      {"\"\"", ",", " ", "x\"y", "\r\n\r\n", "ende"},
  };
  std::string text;
  for (const auto& row : rows) text += zbtool::CsvRecord(row);
  const TReadAll all = ReadAll(text);
  ASSERT_FALSE(all.Failed) << all.Error;
  EXPECT_EQ(all.Fields, rows);
}

}  // namespace
