// zbtool search against the cases of the program's own search tests, spread
// over three collection files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Charset.h"
#include "match/MatchCases.h"
#include "support/RowName.h"
#include "tools/ToolFixture.h"

namespace {

// Bytes beyond ASCII as %XX, as the tests' paths need it.
std::string PercentEscaped(const std::string& path) {
  std::string escaped;
  for (char c : path) {
    // Where char is signed, a byte such as E4 is negative and would pass the test for ASCII below,
    // so it is compared as unsigned.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      escaped += c;
    } else {
      const char* hex = "0123456789ABCDEF";
      // The upper four bits give the first digit and the lower four the second: E4 becomes %E4.
      // ASCII is copied as it stands, even a blank or a percent sign, so the result equals the
      // tool's URI just for paths without such characters.
      escaped += {'%', hex[byte >> 4], hex[byte & 15]};
    }
  }
  return escaped;
}

class SearchTest : public ToolTest {
 protected:
  // Three files; the case's text stands in field k of record 2 of file home
  // and in another field of a record in each of the other two files, so that
  // only --fields k keeps those two out.
  std::vector<std::string> ThreeFiles(const TMatchCase& c, int k, size_t home) {
    const std::string text = base::Ansi(c.field);
    // The next field, with 6 going round to 1, so it differs from k for every field number.
    const int other = k % FieldCount + 1;
    std::vector<std::string> paths;
    const char* const names[] = {"eins.zbz", "zwei.zbi", "drei.zbc"};
    const char* const codes[] = {"ZT", "IL", "CM"};
    for (size_t f = 0; f < 3; ++f) {
      std::vector<std::string> fields(FieldCount);
      fields[static_cast<size_t>((f == home ? k : other) - 1)] = text;
      TArticle record;
      for (int n = 1; n <= FieldCount; ++n) record.SetField(n, fields[static_cast<size_t>(n - 1)]);
      // Blank records before and behind put the text at position 2, which shows that positions
      // count from 1 and include records without a hit.
      const std::vector<TArticle> records = {TArticle(), record, TArticle()};
      paths.push_back(Write(names[f], CollectionBytes(codes[f], records)));
    }
    return paths;
  }

  // Turns a match case into the arguments of a call. The "--" ends the options, so an expression
  // that begins with a hyphen is still read as the text to look for.
  static std::vector<std::string> Call(const TMatchCase& c, int k, const std::vector<std::string>& paths) {
    std::vector<std::string> args = {"search", "--fields", std::to_string(k)};
    if (c.matchCase) args.push_back("--case");
    if (c.wholeWords) args.push_back("--words");
    args.push_back("--");
    args.push_back(c.expression);
    args.insert(args.end(), paths.begin(), paths.end());
    return args;
  }
};

// A row of the program's match cases, by its place in their table.
class SearchMatchCase : public SearchTest, public ::testing::WithParamInterface<size_t> {};

// The parameter is an index into the table, so the test takes its name from the row; GoogleTest
// wants these names unique.
std::string MatchCaseName(const ::testing::TestParamInfo<size_t>& row) { return MatchCases[row.param].name; }

TEST_P(SearchMatchCase, FindsWhatTheProgramsSearchFindsInTheChosenFieldOfAnyFile) {
  const size_t n = GetParam();
  const TMatchCase& c = MatchCases[n];
  // The row's place picks field and file, so the table as a whole is spread over them: row 7 uses
  // field 2 (7 % 6 + 1) and file 1 (7 % 3), which is zwei.zbi.
  const int k = static_cast<int>(n % FieldCount) + 1;
  const size_t home = n % 3;
  const std::vector<std::string> paths = ThreeFiles(c, k, home);
  const TRun run = Run(Call(c, k, paths));
  SCOPED_TRACE(std::string(c.name) + " in field " + std::to_string(k));
  EXPECT_EQ(run.Err, "");
  if (c.verdict == TFieldVerdict::Match) {
    std::string line = paths[home] + ":2:";
    // Builds the expected line of text output: a blank before field 1, " | " before each other
    // field, and blank fields still shown with their separators.
    for (int f = 1; f <= FieldCount; ++f) line += std::string(f == 1 ? " " : " | ") + (f == k ? c.field : "");
    EXPECT_EQ(run.Status, ExitSuccess);
    EXPECT_EQ(run.Out, line + "\n");
  } else {
    // No hit gives ExitFailure with nothing on either output. That sets it apart from a wrong call
    // or an unreadable file, which end with ExitUsage.
    EXPECT_EQ(run.Status, ExitFailure);
    EXPECT_EQ(run.Out, "");
  }
}

INSTANTIATE_TEST_SUITE_P(MatchCases, SearchMatchCase, ::testing::Range(size_t{0}, std::size(MatchCases)),
                         MatchCaseName);

TEST_F(SearchTest, WithoutFieldsEveryFieldIsSearched) {
  // ThreeFiles reads just the field text of this case; the call below is written out by hand. With
  // k = 4 and home = 1 the text stands in field 4 of the second file and in field 5 of the other
  // two, so without --fields all three must hit.
  const TMatchCase c = {"", "Arzt", "Der Arzt", false, true, TFieldVerdict::Match};
  const std::vector<std::string> paths = ThreeFiles(c, 4, 1);
  std::vector<std::string> args = {"search", "--words", "arzt"};
  args.insert(args.end(), paths.begin(), paths.end());
  const TRun run = Run(args);
  EXPECT_EQ(run.Status, ExitSuccess);
  EXPECT_EQ(run.Out, paths[0] + ":2:  |  |  |  | Der Arzt | \n" + paths[1] + ":2:  |  |  | Der Arzt |  | \n" +
                         paths[2] + ":2:  |  |  |  | Der Arzt | \n");
}

// A row of the program's record cases, by its place in their table; all of
// them are the records of one file.
class SearchRecordCase : public SearchTest, public ::testing::WithParamInterface<size_t> {};

std::string RecordCaseName(const ::testing::TestParamInfo<size_t>& row) { return RecordMatchCases[row.param].name; }

TEST_P(SearchRecordCase, RecordsMatchAsInTheProgram) {
  // Each test writes the whole table as one collection, so record n of the file is row n - 1.
  std::vector<TArticle> records;
  for (const TRecordMatchCase& each : RecordMatchCases) {
    TArticle record;
    for (int k = 1; k <= FieldCount; ++k) record.SetField(k, base::Ansi(each.fields[static_cast<size_t>(k - 1)]));
    records.push_back(record);
  }
  const std::string path = Write("a.zbz", CollectionBytes("ZT", records));
  const size_t n = GetParam();
  const TRecordMatchCase& c = RecordMatchCases[n];
  std::vector<std::string> args = {"search"};
  if (c.wholeWords) args.push_back("--words");
  args.push_back(c.expression);
  args.push_back(path);
  // The status is left unchecked, because the records of other rows may match the same expression.
  // What counts is whether this row's own record is among the hits.
  const std::string out = Run(args).Out;
  // The colon behind the number keeps position 1 from being found in the line of position 11.
  const std::string line = path + ":" + std::to_string(n + 1) + ":";
  EXPECT_EQ(out.find(line) != std::string::npos, c.matches) << out;
}

INSTANTIATE_TEST_SUITE_P(RecordMatchCases, SearchRecordCase, ::testing::Range(size_t{0}, std::size(RecordMatchCases)),
                         RecordCaseName);

TEST_F(SearchTest, HitsAsCsvAndJsonLines) {
  const std::vector<TArticle> records = {ArticleOf({"Wahl in Bonn", "Politik", "M\xFCller; J.", "FAZ", "", ""})};
  const std::string a = Write("a.zbz", CollectionBytes("ZT", records));
  // The first record does not match, so the hit in this file is at position 2 and shows that the
  // position is the record's, not the hit's. HF is category 4 in the JSON line below.
  const std::string b = Write("b.zbh", CollectionBytes("HF", {ArticleOf({"nichts"}), records[0]}));

  const TRun csv = Run({"search", "--format", "csv", "bonn", a, b});
  EXPECT_EQ(csv.Status, ExitSuccess);
  EXPECT_EQ(csv.Out,
            "Datei,Position,Feld 1,Feld 2,Feld 3,Feld 4,Feld 5,Feld 6\r\n" + a +
                ",1,Wahl in Bonn,Politik,M\xC3\xBCller; J.,FAZ,,\r\n" + b +
                ",2,Wahl in Bonn,Politik,M\xC3\xBCller; J.,FAZ,,\r\n");

  // With ';' as the delimiter the author's name contains the delimiter and has to be quoted, which
  // the comma output above did not need. The ü is now the single byte FC.
  const TRun semicolons = Run({"search", "--format=csv", "--delimiter", ";", "--encoding", "cp1252", "Bonn", a});
  EXPECT_EQ(semicolons.Out, "Datei;Position;Feld 1;Feld 2;Feld 3;Feld 4;Feld 5;Feld 6\r\n" + a +
                                ";1;Wahl in Bonn;Politik;\"M\xFCller; J.\";FAZ;;\r\n");

  const TRun json = Run({"search", "--format", "json", "Bonn", b});
  EXPECT_EQ(json.Out, "{\"file\": \"" + b +
                          "\", \"position\": 2, \"category\": 4, \"record\": {\"Artikel\": \"Wahl in Bonn\", "
                          "\"Thema\": \"Politik\", \"Autor\": \"M\xC3\xBCller; J.\", \"Quelle\": \"FAZ\", "
                          "\"Stichworte\": \"\", \"Bemerkung\": \"\"}}\n");

  // A name from an old disk, in code page 1252, is given as a file: URI
  // whose escapes are the name's bytes; CSV and JSON stay UTF-8.
  const std::string old = Write("m\xE4rz.zbz", CollectionBytes("ZT", records));
  // The expected URI is made from the full path that Write returns.
  const std::string oldUri = "file://" + PercentEscaped(old);
  EXPECT_TRUE(Run({"search", "--format", "json", "Bonn", old}).Out.starts_with("{\"file\": \"" + oldUri + "\""));
  EXPECT_TRUE(Run({"search", "--format", "csv", "Bonn", old})
                  .Out.ends_with("\r\n" + oldUri + ",1,Wahl in Bonn,Politik,M\xC3\xBCller; J.,FAZ,,\r\n"));

  // Without a hit the CSV still has its header line, and the status alone tells that nothing was
  // found.
  const TRun none = Run({"search", "--format", "csv", "Berlin", a, b});
  EXPECT_EQ(none.Status, ExitFailure);
  EXPECT_EQ(none.Out, "Datei,Position,Feld 1,Feld 2,Feld 3,Feld 4,Feld 5,Feld 6\r\n");
}

TEST_F(SearchTest, DamagedFilesAreSearchedAsFarAsTheProgramReadsThem) {
  std::vector<TArticle> records = NumberedRecords(30);
  std::vector<uint8_t> cut = CollectionBytes("ZT", records);
  // The header takes 28 bytes and a record 386, so the file ends at 28 + 6948 + 100 = 7076 bytes,
  // 100 bytes into record 19. The header still announces 30 records, which is where the warning
  // gets its "19 von 30".
  cut.resize(28 + 18 * 386 + 100);  // record 19 stops short
  const std::string damaged = Write("kaputt.zbz", cut);
  const std::string foreign = Write("brief.zbz", std::string_view("Sehr geehrte Damen und Herren"));
  const std::string good = Write("gut.zbz", CollectionBytes("ZT", NumberedRecords(2)));

  const TRun run = Run({"search", "--fields", "1", "Artikel 1", damaged, good});
  // The warning does not change the status: the readable part was searched and had hits.
  EXPECT_EQ(run.Status, ExitSuccess);
  EXPECT_EQ(run.Out.substr(0, run.Out.find('\n')), damaged + ":1: Artikel 1 | Thema | Autor | Quelle |  | ");
  // Artikel 1, 10 to 18 of the damaged file; nothing behind the cut.
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 10 + 1);
  EXPECT_NE(run.Out.find(damaged + ":18: Artikel 18 "), std::string::npos);
  EXPECT_EQ(run.Out.find(":19: "), std::string::npos);
  EXPECT_NE(run.Out.find(good + ":1: Artikel 1 "), std::string::npos);
  EXPECT_EQ(run.Err, "zbtool: " + damaged +
                         ": Warnung: abgeschnitten bei Datensatz 19 von 30 (das Programm meldet einen Ladefehler und "
                         "behält die ersten 18 Datensätze); durchsucht: 18 Datensätze\n");

  // A file that cannot be searched at all leaves the others searched.
  const TRun missed = Run({"search", "Artikel 2", foreign, PathOf("fehlt.zbz"), good});
  // One file that could not be searched decides the status, even though another gave a hit.
  EXPECT_EQ(missed.Status, ExitUsage);
  EXPECT_EQ(missed.Out, good + ":2: Artikel 2 | Thema | Autor | Quelle |  | \n");
  EXPECT_EQ(missed.Err, "zbtool: " + foreign + ": keine Zettlbox-Sammlungsdatei; nicht durchsucht\nzbtool: " +
                            PathOf("fehlt.zbz") + ": Datei nicht gefunden; nicht durchsucht\n");
}

// Enough files to be searched at once: hits and messages come as they would
// one file after the other.
TEST_F(SearchTest, ManyFilesGiveHitsAndMessagesInTheOrderNamed) {
  std::vector<std::string> paths;
  for (int f = 1; f <= 40; ++f) {
    const std::string name = "f" + std::to_string(f) + ".zbz";
    if (f == 17) {
      paths.push_back(PathOf(name));  // missing
      continue;
    }
    if (f == 30) {
      // The unreadable file takes a number divisible by 5, which would have had no records anyway,
      // so it does not alter the count at the end.
      paths.push_back(Write(name, std::string_view("kein Zettlbox")));
      continue;
    }
    // The files hold 0 to 4 records in turn, so some deliver nothing and the others differ in the
    // length of their output.
    std::vector<TArticle> records = NumberedRecords(static_cast<size_t>(f % 5));
    for (TArticle& record : records) record.SetField(6, "Bonn " + std::to_string(f));
    paths.push_back(Write(name, CollectionBytes("ZT", records)));
  }
  // The yardstick is made with one call for each file. Joined in the order of the paths, those
  // outputs are what a single call with all the paths must print, on both output streams.
  std::string out, err;
  for (const std::string& path : paths) {
    const TRun one = Run({"search", "bonn", path});
    out += one.Out;
    err += one.Err;
  }
  std::vector<std::string> args = {"search", "bonn"};
  args.insert(args.end(), paths.begin(), paths.end());
  const TRun all = Run(args);
  EXPECT_EQ(all.Status, ExitUsage);
  EXPECT_EQ(all.Out, out);
  EXPECT_EQ(all.Err, err);
  // Over 40 files f % 5 runs through 0 to 4 eight times, which makes 80 records. The missing file
  // 17 would have had two of them, so 78 lines remain.
  EXPECT_EQ(std::count(all.Out.begin(), all.Out.end(), '\n'), 8 * (1 + 2 + 3 + 4) - 17 % 5);  // file 17 is missing
}

struct TWrongSearch {
  const char* Name;
  std::vector<std::string> Args;  // "@a.zbz" is the collection of the test's folder
  // The beginning of the message behind "zbtool: ", which may stop short of its end, as the test
  // looks for it inside the error output.
  std::string Problem;
};

void PrintTo(const TWrongSearch& c, std::ostream* out) { *out << c.Name; }

// Limits are tried just beyond their edge: 56 characters where 55 fit, and field 7 of 6. Apart
// from TextWithoutFile each row names a sound collection, so the refusal comes from the arguments
// and not from the file.
const TWrongSearch kWrongSearches[] = {
    {"TextWithoutFile", {"search", "Bonn"}, "search erwartet TEXT und mindestens eine DATEI, nicht 1 Angabe"},
    {"EmptyText", {"search", "", "@a.zbz"}, "der Suchausdruck ist leer"},
    {"TextTooLong",
     {"search", std::string(56, 'x'), "@a.zbz"},
     "Suchausdruck: 56 Zeichen lang, Platz ist für höchstens 55"},
    {"TextNotInCodePage1252",
     {"search", "\xE2\x98\x85", "@a.zbz"},
     "Suchausdruck: das Zeichen \"\xE2\x98\x85\" (U+2605) gibt es im Zeichensatz"},
    {"FieldNumberOutOfRange",
     {"search", "--fields", "7", "x", "@a.zbz"},
     "--fields: \"7\" ist keine Feldnummer (1 bis 6)"},
    {"EmptyFieldNumber", {"search", "--fields", "1,,2", "x", "@a.zbz"}, "--fields: \"\" ist keine Feldnummer"},
    {"FieldByName", {"search", "--fields", "Autor", "x", "@a.zbz"}, "--fields: \"Autor\" ist keine Feldnummer"},
    {"UnknownFormat",
     {"search", "--format", "xml", "x", "@a.zbz"},
     "unbekanntes Format \"xml\", möglich sind text, csv und json"},
    {"DelimiterForJson",
     {"search", "--format", "json", "--delimiter", ";", "x", "@a.zbz"},
     "--delimiter gilt nur für --format csv"},
    {"EncodingForText", {"search", "--encoding", "cp1252", "x", "@a.zbz"}, "--encoding gilt nur für --format csv"},
    {"CategoryForSearch", {"search", "--category", "1", "x", "@a.zbz"}, "--category gilt nicht für search"},
    {"OutputForSearch", {"search", "-o", "aus.txt", "x", "@a.zbz"}, "--output gilt nicht für search"},
    {"CaseForExport", {"export", "@a.zbz", "--format", "csv", "--case"}, "--case gilt nicht für export"},
};

class SearchWrongCall : public SearchTest, public ::testing::WithParamInterface<TWrongSearch> {};

TEST_P(SearchWrongCall, ExitsWithTwo) {
  const TWrongSearch& c = GetParam();
  const std::string a = Write("a.zbz", CollectionBytes("ZT", NumberedRecords(1)));
  std::vector<std::string> args = c.Args;
  // Replaces an argument only when it equals "@a.zbz" as a whole. It works on a copy, since the
  // parameter is const and the folder's path is known only while the test runs.
  std::replace(args.begin(), args.end(), std::string("@a.zbz"), a);
  const TRun run = Run(args);
  SCOPED_TRACE(run.Err);
  EXPECT_EQ(run.Status, ExitUsage);
  EXPECT_NE(run.Err.find("zbtool: " + c.Problem), std::string::npos);
  // A wrong call is refused before any hit or CSV header is printed.
  EXPECT_EQ(run.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Search, SearchWrongCall, ::testing::ValuesIn(kWrongSearches), TRowName());

}  // namespace
