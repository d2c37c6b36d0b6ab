// Feeds arbitrary calls to zbtool's command line: the input is words
// separated by NUL bytes, the last of which is standard input. The calls run
// in a folder of their own that holds a collection, a CSV file and whatever
// the calls write; every '/' of a word becomes '_', so that nothing outside
// it is read or written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "format/CollectionFile.h"
#include "zbtool/CommandLine.h"
#include "zbtool/Commands.h"

namespace {

std::vector<uint8_t> SmallCollection() {
  TMemoryWriter writer;
  TFieldNames names;
  const TStateBlock state = format::MakeStateBlock(1, TSearchSettings::Defaults(), TSortSettings::Defaults(),
                                                   TPrintSettings::Defaults(), TTableSettings::Defaults(), names, 2);
  static_cast<void>(format::WriteCollectionHeader(writer, 2, &state, 2));  // a memory writer never fails
  for (const char* title : {"Erster \"Artikel\"", "Zweiter, mit Komma"}) {
    TArticle record;
    record.SetField(1, title);
    record.SetField(5, "M\xFCller");
    static_cast<void>(format::WriteRecordBlock(writer, record));
  }
  return writer.Bytes;
}

// The call's folder is the current one while it runs, so that libFuzzer's own
// relative paths keep their meaning in between.
class TInFolder {
 public:
  explicit TInFolder(const std::string& folder) : Before(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (Before < 0 || chdir(folder.c_str()) != 0) std::abort();
  }
  ~TInFolder() {
    if (fchdir(Before) != 0) std::abort();
    close(Before);
  }

 private:
  int Before;
};

void PutFixtures(const TFuzzFolder& folder) {
  static const std::vector<uint8_t> collection = SmallCollection();
  static const std::string csv = "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n\"zwei\r\nZeilen\",,,,,M\xC3\xBCller\r\n";
  folder.Put("a.zbz", collection.data(), collection.size());
  folder.Put("b.csv", csv.data(), csv.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TFuzzFolder folder("zbtool-command-line");
  folder.Empty();
  PutFixtures(folder);

  std::vector<std::string> words(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) words.emplace_back();
    else words.back() += static_cast<char>(data[i]);
  }
  std::istringstream in(words.back());
  words.pop_back();
  if (words.size() > 16) return 0;
  for (std::string& word : words) std::replace(word.begin(), word.end(), '/', '_');

  std::ostringstream out, err;
  const TInFolder inFolder(folder.Path);
  const int status = zbtool::RunZbtool(words, in, out, err);
  Require(status == ExitSuccess || status == ExitFailure || status == ExitUsage || status == ExitDamaged);
  // A wrong call points to the help; a search also ends so when a file could
  // not be searched, and says which.
  if (status == ExitUsage)
    Require(err.str().find("Hilfe: zbtool --help") != std::string::npos ||
            err.str().find("; nicht durchsucht\n") != std::string::npos);
  // A search that finds nothing ends with 1 in silence, as grep does; every
  // other failure says something.
  const bool searchFoundNothing = status == ExitFailure && zbtool::ParseCommandLine(words).Command == "search";
  if (status != ExitSuccess && !searchFoundNothing) Require(!err.str().empty() || !out.str().empty());
  return 0;
}
