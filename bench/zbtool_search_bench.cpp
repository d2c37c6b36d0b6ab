// zbtool search over 200 collections of 500 records, against ripgrep's
// fixed-string search ignoring case over the same records as text: one text
// file per collection, a line per record, its six fields between " | ".
// Both run as fresh processes writing their hits to a file, so that the
// start, reading the files and printing the hits are timed for both (ripgrep
// would stop at the first hit of a file when writing to /dev/null).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/Charset.h"
#include "store/RecordStore.h"
#include "zbtool/Import.h"

extern char** environ;

namespace {

constexpr int Collections = 200;

// Words of the texts; a field takes words until a length of its own. Every
// 97th record holds "Messestand", so that a few hits are printed.
const char* const Words[] = {"Zeitung", "Bericht", "Politik",     "Wirtschaft", "Kultur",  "Sport",   "Computer",
                             "Messe",   "Interview", "Leitartikel", "Reportage", "Meinung", "Technik", "Börse",
                             "Ärzte",   "Öl",        "Straße",      "Kommentar", "Bonn",    "Berlin",  "Übersicht"};

TArticle MakeRecord(std::mt19937& random, int n) {
  TArticle record;
  for (int k = 1; k <= FieldCount; ++k) {
    const size_t length = FieldCapacity[static_cast<size_t>(k - 1)] * (30 + random() % 71) / 100;
    std::string text = k == 2 && n % 97 == 0 ? std::string("Messestand ") : std::string();
    for (;;) {
      const std::string word = base::Ansi(Words[random() % std::size(Words)]);
      if (text.size() + word.size() > length) break;
      text += word + ' ';
    }
    record.SetField(k, text);
  }
  return record;
}

std::string TextLine(const TArticle& record) {
  std::string line;
  for (int k = 1; k <= FieldCount; ++k) line += (k == 1 ? "" : " | ") + base::AnsiToUtf8(record.Field(k));
  return line + "\n";
}

struct TSearchFiles {
  std::filesystem::path Root;
  std::vector<std::string> Collections;  // *.zbz
  std::filesystem::path TextFolder;      // the same records, *.txt
};

TSearchFiles MakeSearchFiles() {
  char pattern[] = "/tmp/zbbench.XXXXXX";
  TSearchFiles files;
  files.Root = mkdtemp(pattern);
  files.TextFolder = files.Root / "text";
  std::filesystem::create_directories(files.TextFolder);
  std::mt19937 random(26);
  for (int c = 1; c <= Collections; ++c) {
    std::vector<TArticle> records;
    std::string text;
    for (int i = 1; i <= MaxRecords; ++i) {
      records.push_back(MakeRecord(random, c * MaxRecords + i));
      text += TextLine(records.back());
    }
    const std::string name = "sammlung" + std::to_string(c);
    const std::filesystem::path collection = files.Root / (name + ".zbz");
    const std::vector<uint8_t> bytes = zbtool::CollectionFileBytes(1, records);
    std::ofstream(collection, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(files.TextFolder / (name + ".txt"), std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    files.Collections.push_back(collection.string());
  }
  return files;
}

// Made once and kept to the end of the process, when the folder goes.
const TSearchFiles& SearchFiles() {
  static const TSearchFiles* const files = [] {
    const TSearchFiles* made = new TSearchFiles(MakeSearchFiles());
    std::atexit([] { std::filesystem::remove_all(SearchFiles().Root); });
    return made;
  }();
  return *files;
}

// Runs the command with its output to a file of the scratch folder and waits
// for it; false when it could not be started or was ended by a signal.
bool RunQuietly(const std::vector<std::string>& args, const std::string& output = "/dev/null") {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status);
}

bool RipgrepPresent() {
  static const bool present = RunQuietly({"rg", "--version"});
  return present;
}

// Found nowhere; found in every 97th record; found in most records.
const char* const Queries[] = {"Feuilleton", "messestand", "ärzte"};

void BM_ZbtoolSearch(benchmark::State& state) {
  const TSearchFiles& files = SearchFiles();
  std::vector<std::string> args = {ZB_ZBTOOL, "search", Queries[state.range(0)]};
  args.insert(args.end(), files.Collections.begin(), files.Collections.end());
  for (auto _ : state)
    if (!RunQuietly(args, (files.Root / "hits").string())) state.SkipWithError("zbtool did not run");
  state.SetLabel(Queries[state.range(0)]);
}
BENCHMARK(BM_ZbtoolSearch)->ArgName("Query")->DenseRange(0, 2, 1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The yardstick: rg -i -F over the text folder, as its users call it.
void BM_RipgrepSearch(benchmark::State& state) {
  if (!RipgrepPresent()) {
    state.SkipWithError("ripgrep (rg) is not installed");
    return;
  }
  const TSearchFiles& files = SearchFiles();
  const std::vector<std::string> args = {"rg", "-i", "-F", Queries[state.range(0)], files.TextFolder.string()};
  for (auto _ : state)
    if (!RunQuietly(args, (files.Root / "hits").string())) state.SkipWithError("rg did not run");
  state.SetLabel(Queries[state.range(0)]);
}
BENCHMARK(BM_RipgrepSearch)->ArgName("Query")->DenseRange(0, 2, 1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
