// Writes the seed files of fuzz/corpus/: small valid files of both formats
// and a few that sit just beside them. Run: fuzz_seed_corpus fuzz/corpus
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "format/CollectionFile.h"
#include "format/SettingsFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

bool Save(const std::filesystem::path& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

Bytes Collection(int category, bool withState, int records) {
  TMemoryWriter writer;
  TFieldNames names;
  const TStateBlock state = MakeStateBlock(2, TSearchSettings::Defaults(), TSortSettings::Defaults(),
                                           TPrintSettings::Defaults(), TTableSettings::Defaults(), names, category);
  WriteCollectionHeader(writer, category, withState ? &state : nullptr, static_cast<uint16_t>(records));
  for (int i = 0; i < records; ++i) {
    TArticle article;
    article.SetField(1, "Artikel " + std::to_string(i + 1));
    article.SetField(4, "Quelle");
    WriteRecordBlock(writer, article);
  }
  return writer.Bytes;
}

// An older file: no state flag, records in pieces of a table of its own.
Bytes OldCollection() {
  Bytes bytes;
  auto text = [&](const char* t) { bytes.insert(bytes.end(), t, t + std::strlen(t)); };
  text("Zettlbox_01.20_LT\x1A");
  const uint8_t table[] = {6, 90, 10, 0, 60, 60, 60, 2, 0};
  bytes.insert(bytes.end(), table, table + sizeof table);
  for (int r = 0; r < 2; ++r)
    for (int capacity : {90, 10, 0, 60, 60, 60}) {
      bytes.push_back('a');
      bytes.insert(bytes.end(), static_cast<size_t>(capacity), 0);
    }
  return bytes;
}

Bytes Settings() {
  TSettingsFile settings;
  settings.Category = 2;
  settings.Position = 3;
  settings.SetFileName("/home/user/zeitung.zbi");
  Bytes bytes(SettingsFileSize);
  EncodeSettingsFile(settings, bytes.data());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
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

  Bytes oldVersion = Settings();
  std::memcpy(oldVersion.data() + 8, "_01.29_", 7);
  Bytes shortSettings = Settings();
  shortSettings.resize(200);

  bool ok = Save(collections / "empty_plain", Collection(1, false, 0)) &&
            Save(collections / "two_with_state", Collection(5, true, 2)) &&
            Save(collections / "newer_in_pieces", newer) && Save(collections / "old_cut_capacities", OldCollection()) &&
            Save(collections / "cut_short", cut) && Save(settings / "valid", Settings()) &&
            Save(settings / "old_version", oldVersion) && Save(settings / "cut_short", shortSettings);
  if (!ok) std::fprintf(stderr, "could not write the corpus under %s\n", argv[1]);
  return ok ? 0 : 1;
}
