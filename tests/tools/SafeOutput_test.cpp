// What zbtool prints: names and texts escaped for lines and terminals, names
// in CSV and JSON that lead back to the file.
#include "zbtool/SafeOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RowName.h"
#include "zbtool/Export.h"

namespace {

// Given holds raw bytes, which need not be valid UTF-8. The two results differ in two points:
// PrintableName also escapes the line feed, and it doubles a backslash, so that a name which
// really contains \x41 cannot be taken for an escaped byte.
struct TShownCase {
  const char* Name;
  std::string Given;
  std::string Shown;     // PrintableName
  std::string Terminal;  // TerminalText, line feeds kept
};

class ShownCase : public ::testing::TestWithParam<TShownCase> {};

TEST_P(ShownCase, EscapesWhatCouldSteerATerminalOrSplitALine) {
  const TShownCase& c = GetParam();
  EXPECT_EQ(zbtool::PrintableName(c.Given), c.Shown);
  EXPECT_EQ(zbtool::TerminalText(c.Given, true), c.Terminal);
}

// C1Control is valid UTF-8 for U+009B, which some terminals obey like an escape sequence, so both
// its bytes are escaped. Its literal is split because a hex escape in C++ runs on over every hex
// digit and would swallow the 31.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownCase,
    ::testing::Values(TShownCase{"Plain", "a.zbz", "a.zbz", "a.zbz"},
                      TShownCase{"Umlauts", "M\xC3\xBCller \xE2\x82\xAC", "M\xC3\xBCller \xE2\x82\xAC",
                                 "M\xC3\xBCller \xE2\x82\xAC"},
                      TShownCase{"Escape", "a\x1B]0;x\x07.zbz", "a\\x1B]0;x\\x07.zbz", "a\\x1B]0;x\\x07.zbz"},
                      TShownCase{"LineFeed", "a\n/b.zbz:1: x", "a\\x0A/b.zbz:1: x", "a\n/b.zbz:1: x"},
                      TShownCase{"CarriageReturnAndTab", "a\rb\tc", "a\\x0Db\\x09c", "a\\x0Db\\x09c"},
                      TShownCase{"Delete", "a\x7F", "a\\x7F", "a\\x7F"},
                      TShownCase{"C1Control", "a\xC2\x9B" "31m", "a\\xC2\\x9B31m", "a\\xC2\\x9B31m"},
                      TShownCase{"NotUtf8", "m\xE4rz", "m\\xE4rz", "m\\xE4rz"},
                      TShownCase{"CutSequence", "\xE2\x82", "\\xE2\\x82", "\\xE2\\x82"},
                      TShownCase{"Backslash", "a\\x41", "a\\\\x41", "a\\x41"}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST(PrintableAnsi, EscapesControlBytesAndTheUnusedBytesOfTheCodePage) {
  EXPECT_EQ(zbtool::PrintableAnsi("M\xFCller \x80"), "M\xC3\xBCller \xE2\x82\xAC");
  EXPECT_EQ(zbtool::PrintableAnsi("a\x1B[31m\nb"), "a\\x1B[31m\\x0Ab");
  // Windows-1252 assigns nothing to the first five bytes, so they appear as escapes. 9B is a
  // control character in Latin-1 but the sign U+203A in this code page, and is therefore printed.
  EXPECT_EQ(zbtool::PrintableAnsi("\x81\x8D\x8F\x90\x9D\x9B"), "\\x81\\x8D\\x8F\\x90\\x9D\xE2\x80\xBA");
}

TEST(TerminalCsv, EscapesInsideFieldsAndKeepsTheRecords) {
  // The CR LF between quotes belongs to a field and is escaped; the one behind the closing quote
  // ends the record and stays. Doubled quotes are left as they are.
  EXPECT_EQ(zbtool::TerminalCsv("a\x1B[2J,\"x\r\ny\"\r\n\"q\"\"\x07\",b\r\n", ','),
            "a\\x1B[2J,\"x\\x0D\\x0Ay\"\r\n\"q\"\"\\x07\",b\r\n");
  EXPECT_EQ(zbtool::TerminalCsv("a\tb\x1B\r\n", '\t'), "a\tb\\x1B\r\n");
  // With ';' as the delimiter a tab is part of the text and gets escaped, while the call before
  // kept it as the separator.
  EXPECT_EQ(zbtool::TerminalCsv("a\tb\r\n", ';'), "a\\x09b\r\n");
}

// Undoes the %XX of a file: URI.
std::string UriBytes(const std::string& uri) {
  std::string bytes;
  for (size_t at = std::string("file://").size(); at < uri.size(); ++at)
    if (uri[at] == '%') {
      bytes += static_cast<char>(std::stoi(uri.substr(at + 1, 2), nullptr, 16));
      // Passes the two hex digits; the loop's own step passes the percent sign's place.
      at += 2;
    } else {
      bytes += uri[at];
    }
  return bytes;
}

TEST(NameForData, GivesTheNameOrAUriOfItsBytes) {
  EXPECT_EQ(zbtool::NameForData("/tmp/m\xC3\xA4rz.zbz", TTextEncoding::Utf8), "/tmp/m\xC3\xA4rz.zbz");
  EXPECT_EQ(zbtool::NameForData("/tmp/m\xC3\xA4rz.zbz", TTextEncoding::Cp1252), "/tmp/m\xE4rz.zbz");
  EXPECT_EQ(zbtool::NameForData("a\x1B.zbz", TTextEncoding::Utf8),
            "a\x1B.zbz");  // the CSV or JSON itself keeps it apart

  // The lone E4 is not valid UTF-8, so a URI is needed. A file: URI holds an absolute path, hence
  // the current directory in front of the name.
  const std::string relative = zbtool::NameForData("m\xE4rz.zbz", TTextEncoding::Utf8);
  EXPECT_EQ(UriBytes(relative), (std::filesystem::current_path() / "m\xE4rz.zbz").string());
}

struct TUriCase {
  const char* Name;
  std::string File;
  TTextEncoding Encoding;
};

void PrintTo(const TUriCase& c, std::ostream* out) { *out << c.Name; }

class NameForDataUri : public ::testing::TestWithParam<TUriCase> {};

TEST_P(NameForDataUri, LeadsBackToTheBytesOfAName) {
  const TUriCase& c = GetParam();
  const std::string uri = zbtool::NameForData(c.File, c.Encoding);
  SCOPED_TRACE(uri);
  EXPECT_TRUE(uri.starts_with("file:///tmp/"));
  // The raw space and the bytes that do not fit must be gone. The percent sign in "100%" has to be
  // escaped too, or UriBytes would read ".z" as hex digits and std::stoi would throw.
  EXPECT_EQ(uri.find_first_of(" \x80\xC5\xE4"), std::string::npos);
  EXPECT_EQ(UriBytes(uri), c.File);
}

// The second name is valid UTF-8, but its first and last letters, U+0141 and U+017A, are missing
// from Windows-1252.
INSTANTIATE_TEST_SUITE_P(Names, NameForDataUri,
                         ::testing::Values(TUriCase{"NotUtf8InUtf8", "/tmp/m\xE4rz 100%.zbz", TTextEncoding::Utf8},
                                           TUriCase{"NotInCodePage1252", "/tmp/\xC5\x81\xC3\xB3\x64\xC5\xBA.zbz",
                                                    TTextEncoding::Cp1252}),
                         TRowName());

TEST(JsonString, WritesEveryControlCharacterAsAnEscape) {
  // U+009B is the last but four of the control characters that end at U+009F, so it is escaped;
  // U+00A0 lies just beyond them and stays as it is.
  EXPECT_EQ(zbtool::JsonString("a\x1B[31m\x7F\xC2\x9B\xC2\xA0\xC3\xA4"),
            "\"a\\u001b[31m\\u007f\\u009b\xC2\xA0\xC3\xA4\"");
}

}  // namespace
