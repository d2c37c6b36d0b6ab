// Writes the seed files of fuzz/corpus/: small valid files of both formats
// and a few that sit just beside them, full collections of 500 records, CSV
// for the importer, patterns and paths for the file dialogs and calls of
// zbtool. Run: fuzz_seed_corpus fuzz/corpus
//
// With --large FOLDER it writes instead the seeds of the importer's run with
// inputs up to zbtool's limit of 16 MiB, too big to be kept with the rest.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "format/CollectionFile.h"
#include "format/SettingsFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

bool Save(const std::filesystem::path& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first in the expression, so the file is closed even after a short write. Its
  // result counts too, since buffered bytes may fail to reach the disk only then.
  return std::fclose(file) == 0 && ok;
}

Bytes Collection(int category, bool withState, int records) {
  TMemoryWriter writer;
  TFieldNames names;
  const TStateBlock state =
      format::MakeStateBlock(2, TSearchSettings::Defaults(), TSortSettings::Defaults(), TPrintSettings::Defaults(),
                             TTableSettings::Defaults(), names, category);
  // A memory writer never fails.
  static_cast<void>(
      format::WriteCollectionHeader(writer, category, withState ? &state : nullptr, static_cast<uint16_t>(records)));
  for (int i = 0; i < records; ++i) {
    TArticle article;
    article.SetField(1, "Artikel " + std::to_string(i + 1));
    article.SetField(4, "Quelle");
    static_cast<void>(format::WriteRecordBlock(writer, article));
  }
  return writer.Bytes;
}

// A collection whose state searches, sorts by topic and prints two fields.
Bytes WorkedCollection(bool heapsort) {
  TSearchSettings search;
  std::strcpy(search.Text, "artikel");
  TSortSettings sort;
  sort.UseQuicksort = heapsort ? 0 : 1;
  sort.UseHeapsort = heapsort ? 1 : 0;
  sort.Keys[0] = 2;
  sort.Keys[1] = 1;
  TPrintSettings print;
  std::strcpy(print.Title, "Liste #D!");
  for (uint16_t& field : print.Fields) field = 0;
  print.Fields[0] = print.Fields[1] = 1;
  print.LinesPerPage = 12;
  TMemoryWriter writer;
  TFieldNames names;
  const TStateBlock state = format::MakeStateBlock(2, search, sort, print, TTableSettings::Defaults(), names, 2);
  constexpr int Records = 9;
  static_cast<void>(format::WriteCollectionHeader(writer, 2, &state, Records));  // a memory writer never fails
  const char* topics[] = {"Politik", "wirtschaft", "\xC4rzte", "Kultur"};
  for (int i = 0; i < Records; ++i) {
    TArticle article;
    article.SetField(1, "Artikel " + std::to_string(Records - i));
    article.SetField(2, topics[i % 4]);
    article.SetField(4, "Quelle");
    static_cast<void>(format::WriteRecordBlock(writer, article));
  }
  return writer.Bytes;
}

// Copies by length, not up to a NUL, so seeds with NUL separators are kept whole.
bool SaveText(const std::filesystem::path& path, std::string_view text) {
  return Save(path, Bytes(text.begin(), text.end()));
}

// An older file: no state flag, records in pieces of a table of its own.
Bytes OldCollection() {
  Bytes bytes;
  // Appends without the terminating NUL, so the table follows directly after the last character.
  auto text = [&](const char* t) { bytes.insert(bytes.end(), t, t + std::strlen(t)); };
  text("Zettlbox_01.20_LT\x1A");
  const uint8_t table[] = {6, 90, 10, 0, 60, 60, 60, 2, 0};
  bytes.insert(bytes.end(), table, table + sizeof table);
  // The capacities repeat those in the table above; change both together. Each field is one byte
  // 'a' followed by as many zeros as its capacity, so a capacity of 0 leaves the lone 'a'. A
  // record takes 6 + 280 = 286 bytes, the two together 572.
  for (int r = 0; r < 2; ++r)
    for (int capacity : {90, 10, 0, 60, 60, 60}) {
      bytes.push_back('a');
      bytes.insert(bytes.end(), static_cast<size_t>(capacity), 0);
    }
  return bytes;
}

// A CSV of the given records, each field of its full length but the last,
// with a line break and a quote among them.
std::string FullCsv(int records) {
  std::string csv = "Artikel;Thema;Autor;Quelle;Stichworte;Bemerkung\r\n";
  for (int i = 1; i <= records; ++i) {
    const std::string number = std::to_string(i);
    std::string umlauts;
    for (int k = 0; k < 60; ++k) umlauts += "\xC3\xA4";
    csv += "\"Artikel " + number + "\r\nzweite Zeile\";\"\"\"Zitat\"\" " + number + "\";" + std::string(40, 'a') + ";" +
           umlauts + ";;Ende\r\n";
  }
  return csv;
}

// The CSV of the importer's limit whose one quoted field is all line breaks,
// and one whose field is all letters.
bool SaveLargeSeeds(const std::filesystem::path& folder) {
  constexpr size_t Limit = 16 * 1024 * 1024;
  const std::string head = "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n\"", tail = "\",,,,,\r\n";
  std::filesystem::create_directories(folder);
  return SaveText(folder / "line_breaks", head + std::string(Limit - head.size() - tail.size(), '\n') + tail) &&
         SaveText(folder / "letters", head + std::string(Limit - head.size() - tail.size(), 'x') + tail);
}

Bytes Settings() {
  TSettingsFile settings;
  settings.Category = 2;
  settings.Position = 3;
  static_cast<void>(settings.SetFileName("/home/user/zeitung.zbi"));  // short enough
  Bytes bytes(SettingsFileSize);
  format::EncodeSettingsFile(settings, bytes.data());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--large") return SaveLargeSeeds(argv[2]) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder> | --large <folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const auto collections = root / "collection_reader_fuzz";
  const auto settings = root / "settings_decoder_fuzz";
  std::filesystem::create_directories(collections);
  std::filesystem::create_directories(settings);

  Bytes newer = Collection(3, false, 1);
  std::memcpy(newer.data() + 8, "_01.31_", 7);
  Bytes cut = Collection(1, true, 2);
  cut.resize(cut.size() - 100);

  bool ok = true;
  Bytes oldVersion = Settings();
  std::memcpy(oldVersion.data() + 8, "_01.29_", 7);
  Bytes shortSettings = Settings();
  shortSettings.resize(200);

  const auto loads = root / "collection_load_fuzz";
  const auto settingsLoads = root / "settings_load_fuzz";
  const auto csv = root / "csv_import_fuzz";
  const auto json = root / "json_import_fuzz";
  const auto paths = root / "file_dialog_paths_fuzz";
  const auto calls = root / "zbtool_command_line_fuzz";
  for (const auto& folder : {loads, settingsLoads, csv, json, paths, calls}) std::filesystem::create_directories(folder);
  Bytes settingsWithCollection = Settings();
  const Bytes worked = WorkedCollection(false);
  settingsWithCollection.insert(settingsWithCollection.end(), worked.begin(), worked.end());
  using namespace std::string_view_literals;
  ok = Save(loads / "searched_sorted_printed", worked) && Save(loads / "heapsorted", WorkedCollection(true)) &&
       Save(loads / "plain", Collection(1, false, 3)) && Save(loads / "newer_in_pieces", newer) &&
       Save(loads / "five_hundred", Collection(4, true, 500)) && SaveText(csv / "five_hundred", FullCsv(500)) &&
       SaveText(calls / "import_stdin_five_hundred",
                std::string("import\0-\0--category\0" "1\0--force\0a.zbz\0"sv) + FullCsv(500)) &&
       Save(settingsLoads / "with_collection", settingsWithCollection) && Save(settingsLoads / "alone", Settings()) &&
       SaveText(csv / "two_records", "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n"
                                    "\"Zwei\r\nZeilen\",\"mit \"\"Zitat\"\"\",M\xC3\xBCller,,,\r\n"
                                    "b,,,,,\xE2\x82\xAC\n") &&
       SaveText(csv / "bom_and_bad_field", "\xEF\xBB\xBF"
                                          "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\nzu,wenig\n") &&
       SaveText(json / "exported", "{\n  \"category\": 3,\n  \"code\": \"CM\",\n  \"fields\": [\"Titel\", "
                                  "\"Titel (2)\", \"Autor\", \"Quelle\", \"Stichworte\", \"Bemerkung\"],\n"
                                  "  \"records\": [\n    {\"Titel\": \"M\\u00fcller\\n\", \"Titel (2)\": \"=1\", "
                                  "\"Autor\": \"\", \"Quelle\": \"\", \"Stichworte\": \"\", \"Bemerkung\": \"\"}\n  ]\n}\n") &&
       SaveText(json / "script", "{\"records\": [{\"autor\": \"a\", \"ARTIKEL\": \"\\ud83d\\udcf0\", "
                                "\"Thema\": \"\", \"Quelle\": 1, \"Stichworte\": null, \"Bemerkung\": [true]}]}") &&
       SaveText(paths / "pattern_and_path", "*.zb*\0../unter/./zeitung"sv) &&
       SaveText(paths / "umlauts", "\xC3\x84*.ZB?\0/tmp//x/../\xC3\xA4rzte.zbc"sv) &&
       // Once found by the fuzzer: a name with a '*' of its own, an overlong form of '*'.
       SaveText(paths / "star_in_name", "*.zb*\0*\0/u\0;er..\xD7\xD7\xD7\xD7/./../u"sv) &&
       SaveText(paths / "overlong_star", "\xC0\xAA"sv) &&
       SaveText(calls / "import_stdin", "import\0-\0--category\0il\0neu.zbi\0Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\nx,,,,,\r\n"sv) &&
       SaveText(calls / "export_json", "export\0a.zbz\0--format=json\0-o\0a.json\0"sv) &&
       SaveText(calls / "import_file", "import\0b.csv\0--category\03\0--force\0a.zbz\0"sv) &&
       SaveText(calls / "info_check", "check\0a.zbz\0"sv) && ok;

  ok = Save(collections / "empty_plain", Collection(1, false, 0)) &&
            Save(collections / "two_with_state", Collection(5, true, 2)) &&
            Save(collections / "five_hundred", Collection(2, false, 500)) &&
            Save(collections / "newer_in_pieces", newer) && Save(collections / "old_cut_capacities", OldCollection()) &&
            Save(collections / "cut_short", cut) && Save(settings / "valid", Settings()) &&
            Save(settings / "old_version", oldVersion) && Save(settings / "cut_short", shortSettings) && ok;
  if (!ok) std::fprintf(stderr, "could not write the corpus under %s\n", argv[1]);
  return ok ? 0 : 1;
}
