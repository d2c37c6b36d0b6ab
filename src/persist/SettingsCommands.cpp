/*
 * Moves the program's settings between TClippingState and one file of fixed size. Loading reads
 * and checks the whole file before it touches the state, then empties the store and has the named
 * collection loaded. Saving gathers the same fields into a TSettingsFile and writes them through a
 * replacing writer.
 */
#include "persist/SettingsCommands.h"

#include <array>

#include "format/ReplacingFileWriter.h"
#include "format/SettingsFile.h"
#include "persist/LoadCollection.h"
#include "platform/Charset.h"
#include "platform/Cursor.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace {

constexpr uint64_t MinimumFreeBytes = 512;

std::optional<TSettingsFile> ReadSettingsFile(const std::string& path) {
  TFileReader reader;
  if (path.empty() || !reader.Open(path)) return std::nullopt;
  std::array<uint8_t, SettingsFileSize> bytes{};
  // The header is read and judged first, so a file of another kind is refused before its remainder
  // is read. A short file fails at one of the two reads.
  if (!reader.Read(bytes.data(), SettingsHeaderSize)) return std::nullopt;
  if (CheckSettingsHeader(bytes.data()) != TSettingsFault::None) return std::nullopt;
  if (!reader.Read(bytes.data() + SettingsHeaderSize, SettingsFileSize - SettingsHeaderSize)) return std::nullopt;
  // The buffer has full size and its header has passed, so neither fault of the decoder can arise
  // here.
  return DecodeSettingsFile(bytes).Settings;
}

bool WriteSettingsFile(const std::string& directory, const TSettingsFile& settings) {
  // The directory has to exist before its free space is asked for.
  if (directory.empty() || !EnsureDirectory(directory)) return false;
  const std::optional<uint64_t> free = FreeSpace(directory);
  if (!free || *free < MinimumFreeBytes) return false;
  std::array<uint8_t, SettingsFileSize> bytes{};
  EncodeSettingsFile(settings, bytes.data());
  TReplacingFileWriter writer;
  // The name is appended without a separator, so the directory must already end in one.
  return writer.Open(directory + std::string(SettingsFileName)) && writer.Write(bytes.data(), bytes.size()) &&
         writer.Commit();
}

// The collection's name as the file system knows it: a settings file of an
// older version holds it in code page 1252, so a name that is not UTF-8 is
// read as such, and its umlauts still name the file.
std::string CollectionPathOf(std::string_view stored) {
  // An "ü" stored as the single byte 0xFC is not valid UTF-8 and gets converted; a plain ASCII
  // path is valid and passes unchanged.
  return IsValidUtf8(stored) ? std::string(stored) : AnsiToUtf8(stored);
}

}  // namespace

std::string SettingsFilePath() {
  const std::string directory = ConfigDirectory();
  return directory.empty() ? std::string() : directory + std::string(SettingsFileName);
}

bool LoadSettings(TClippingState& state, TClippingHost& host) {
  const std::optional<TSettingsFile> settings = ReadSettingsFile(SettingsFilePath());
  if (!settings) return false;

  SetCursor(TCursor::Busy);
  // A stored byte that is no category, such as 0, becomes 1.
  state.Category = IsCategory(settings->Category) ? settings->Category : 1;
  state.Search = settings->Search;
  state.Sort = settings->Sort;
  state.Print = settings->Print;
  state.Table = settings->Table;
  state.CurrentFileName = CollectionPathOf(settings->FileName());
  TRecordStore& store = state.Store;
  store.DiscardAll();
  // Set after the store is emptied, so that discarding cannot disturb it, and before the load that
  // is to use it.
  store.Current[FullSet] = settings->Position;  // the wish for the start-up collection
  if (state.CurrentFileName.empty()) store.Current[FullSet] = 0;
  else LoadStartupCollection(state, host);
  SetCursor(TCursor::Arrow);
  return true;
}

void SaveSettings(TClippingState& state, TClippingHost& host) {
  TSettingsFile settings;
  // The same fallback as in loading; it also keeps the value within the one byte the file has for
  // it.
  settings.Category = static_cast<uint8_t>(IsCategory(state.Category) ? state.Category : 1);
  settings.Position = state.Store.Current[FullSet];
  settings.Search = state.Search;
  settings.Sort = state.Sort;
  settings.Print = state.Print;
  settings.Table = state.Table;
  // With the empty name, the next LoadSettings leaves the store empty and the position 0.
  if (!settings.SetFileName(state.CurrentFileName)) settings.SetFileName("");  // never a cut path
  if (!WriteSettingsFile(ConfigDirectory(), settings))
    MessageBox(host.Owner(), Ansi("Konfigurationsdatei kann\rnicht geschrieben werden!"),
               Ansi("..Einstellungen sichern.."), MB_ICONEXCLAMATION);
}
