/*
 * Checks how argument lists are turned into results by two functions: AnswerWithoutWindows gives
 * the text for help and version requests and nullopt for the other lines tried here, and
 * ParseCommandLine gives a file or an error. The parsing cases are rows of a table that run
 * through one parameterised test body.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "shell/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, HelpAndVersionAreAnsweredBeforeAnyWindow) {
  EXPECT_NE(shell::AnswerWithoutWindows({"--help"})->find("Aufruf: zettlbox [OPTION ...] [DATEI]"), std::string::npos);
  // Help is found even behind a file name, and both spellings give the same text.
  EXPECT_EQ(shell::AnswerWithoutWindows({"-h"}), shell::AnswerWithoutWindows({"a.zbz", "--help"}));
  EXPECT_EQ(shell::AnswerWithoutWindows({"--version"}), "zettlbox " ZETTLBOX_VERSION "\n");
  EXPECT_EQ(shell::AnswerWithoutWindows({"a.zbz"}), std::nullopt);
  EXPECT_EQ(shell::AnswerWithoutWindows({"--", "--help"}), std::nullopt);  // a file of that name
}

struct TLineCase {
  const char* Name;
  Args Arguments;
  std::string File;  // "HERE/" stands for the current directory
  bool Refused;
};

void PrintTo(const TLineCase& c, std::ostream* out) { *out << c.Name; }

class CommandLineCases : public ::testing::TestWithParam<TLineCase> {};

TEST_P(CommandLineCases, GiveTheFileOrSayWhy) {
  const TLineCase& c = GetParam();
  const TCommandLine line = shell::ParseCommandLine(c.Arguments);
  std::string file = c.File;
  // substr(4) keeps the slash, so "HERE/-neu.zbz" becomes the current directory followed by
  // "/-neu.zbz".
  if (file.rfind("HERE/", 0) == 0) file = *base::CurrentDirectory() + file.substr(4);
  EXPECT_EQ(line.File, c.Refused ? "" : file);
  // An error must come with exactly the refused rows; in the row "nothing" both file and error
  // stay empty.
  EXPECT_EQ(!line.Error.empty(), c.Refused) << line.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineCases,
    ::testing::Values(TLineCase{"nothing", {}, "", false},
                      TLineCase{"full_path", {"/home/leser/zeitung.zbz"}, "/home/leser/zeitung.zbz", false},
                      TLineCase{"relative_path", {"Presse/zeitung.zbz"}, "HERE/Presse/zeitung.zbz", false},
                      TLineCase{"name_after_double_dash", {"--", "-neu.zbz"}, "HERE/-neu.zbz", false},
                      TLineCase{"unknown_option", {"--drucken", "a.zbz"}, "", true},
                      TLineCase{"two_files", {"a.zbz", "b.zbz"}, "", true}),
    [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
