// Feeds arbitrary bytes through the settings applier of the start-up: the
// first 402 bytes are the settings file "Zettlbox.ini" in the configuration
// folder, the rest the collection file it names. A file name in the settings
// is pointed at that collection, so that nothing outside the run's folder is
// read; a name without its NUL stays as it is. A file that is taken is saved
// again and must read back as the same settings.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "format/SettingsFile.h"
#include "persist/SettingsCommands.h"
#include "platform/MessageBox.h"
#include "testing/Script.h"

namespace {

constexpr size_t FileNameOffset = 322;

const TFuzzFolder& Folder() {
  static const TFuzzFolder folder("settings-load");
  static const bool configured = [] {
    setenv("XDG_CONFIG_HOME", folder.Path.c_str(), 1);
    std::filesystem::create_directories(folder.PathOf("zettlbox"));
    return true;
  }();
  (void)configured;
  return folder;
}

std::vector<uint8_t> ReadBack(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    uint8_t chunk[512];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TFuzzFolder& folder = Folder();
  const size_t settingsSize = std::min(size, SettingsFileSize);
  std::vector<uint8_t> settings(data, data + settingsSize);
  const std::string collection = folder.Put("start.zbz", data + settingsSize, size - settingsSize);
  if (settings.size() == SettingsFileSize) {
    uint8_t* name = settings.data() + FileNameOffset;
    const bool terminated = std::memchr(name, 0, FileNameBufferSize) != nullptr;
    if (terminated && name[0] != 0) {
      std::memset(name, 0, FileNameBufferSize);
      std::memcpy(name, collection.data(), std::min(collection.size(), FileNameBufferSize - 1));
    }
  }
  const std::string ini = folder.Put("zettlbox/Zettlbox.ini", settings.data(), settings.size());

  TScriptedUser user;
  for (int k = 0; k < 8; ++k) user.Answer(IDOK);
  TCollectionState state;
  state.Category = 4;
  TQuietHost host;
  const bool taken = persist::LoadSettings(state, host);
  const TSettingsRead decoded = format::DecodeSettingsFile(settings);
  Require(taken == decoded.Settings.has_value());
  if (!taken) {
    Require(state.Category == 4 && state.Search == TSearchSettings() && state.CurrentFileName.empty());
    return 0;
  }
  Require(store::IsCategory(state.Category));
  const TRecordStore& store = state.Store;
  Require(store.Count(FullSet) <= MaxRecords && store.Count(SelectionSet) == 0 && store.CurrentSet() == FullSet);
  Require(store.Count(FullSet) == 0 ? store.Current(FullSet) == 0
                                    : store.Current(FullSet) >= 1 && store.Current(FullSet) <= store.Count(FullSet));
  Require(state.CurrentFileName.empty() || state.CurrentFileName == collection);

  persist::SaveSettings(state, host);
  const TSettingsRead again = format::DecodeSettingsFile(ReadBack(ini));
  Require(again.Settings.has_value());
  Require(again.Settings->Category == state.Category && again.Settings->Position == store.Current(FullSet));
  Require(again.Settings->Search == state.Search && again.Settings->Sort == state.Sort &&
          again.Settings->Print == state.Print && again.Settings->Table == state.Table);
  Require(again.Settings->FileName() == state.CurrentFileName);
  return 0;
}
