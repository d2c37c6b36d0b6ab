// Every option of zbtool is shown at work in an example, in the help, the
// README and the German and English manual pages alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/RowName.h"
#include "zbtool/CommandLine.h"
#include "zbtool/HelpText.h"

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the test below turns into a failure.
std::string ReadText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The manual page writes a minus as \-.
std::string Unescaped(std::string text) {
  // Erasing one character at the match drops the backslash and keeps the minus, so "\-\-format"
  // becomes "--format" and ShowsOption can find it.
  for (size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// Each "zbtool ..." up to the end of its line or a backtick, leaving out
// the synopsis with its [optional] parts.
std::vector<std::string> Examples(const std::string& text) {
  std::vector<std::string> examples;
  // Moving on by one character lets a second "zbtool " on the same line give an example of its
  // own.
  for (size_t at = 0; (at = text.find("zbtool ", at)) != std::string::npos; ++at) {
    const size_t end = text.find_first_of("\n`", at);
    const std::string example = text.substr(at, end == std::string::npos ? end : end - at);
    // The blank added at the end lets an option that closes the line match as " name " too.
    if (example.find('[') == std::string::npos) examples.push_back(example + " ");
  }
  return examples;
}

// The long or the short name is enough, followed by a blank or "=". An empty name is skipped,
// since it would match two blanks in a row.
bool ShowsOption(const std::vector<std::string>& examples, const TOptionName& option) {
  for (const std::string& example : examples)
    for (std::string_view name : {option.Long, option.Short})
      if (!name.empty() && (example.find(" " + std::string(name) + " ") != std::string::npos ||
                            example.find(" " + std::string(name) + "=") != std::string::npos))
        return true;
  return false;
}

// Text is a function, so a page is read when its test runs and not while the table is set up.
struct TDocument {
  const char* Name;
  std::string (*Text)();
};

void PrintTo(const TDocument& d, std::ostream* out) { *out << d.Name; }

const TDocument kDocuments[] = {
    {"Help", [] { return std::string(zbtool::HelpText()); }},
    {"Readme", [] { return ReadText(README_PATH); }},
    {"GermanManualPage", [] { return Unescaped(ReadText(MANPAGE_PATH)); }},
    {"EnglishManualPage", [] { return Unescaped(ReadText(ENGLISH_MANPAGE_PATH)); }},
};

class DocsDocument : public ::testing::TestWithParam<TDocument> {};

TEST_P(DocsDocument, ShowsEveryOptionAndCommandInAnExample) {
  const TDocument& document = GetParam();
  const std::string text = document.Text();
  // Stopping here reports an unreadable page once, instead of one failure for each option.
  ASSERT_FALSE(text.empty()) << document.Name;
  const std::vector<std::string> examples = Examples(text);
  for (const TOptionName& option : zbtool::OptionNames())
    EXPECT_TRUE(ShowsOption(examples, option)) << document.Name << " has no example of " << option.Long;
  for (const char* command : {"info", "export", "import", "check", "search"})
    EXPECT_TRUE(std::any_of(examples.begin(), examples.end(),
                            [&](const std::string& e) { return e.starts_with("zbtool " + std::string(command)); }))
        << document.Name << " has no example of " << command;
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsDocument, ::testing::ValuesIn(kDocuments), TRowName());

}  // namespace
