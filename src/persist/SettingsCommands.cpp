#include "persist/SettingsCommands.h"

#include <array>
#include <cerrno>
#include <cstdio>

#include "base/Charset.h"
#include "base/FileSystem.h"
#include "format/LongFileName.h"
#include "format/ReplacingFileWriter.h"
#include "format/SettingsFile.h"
#include "persist/LoadCollection.h"
#include "persist/WriteFailureMessage.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"

namespace persist {

namespace {

constexpr uint64_t MinimumFreeBytes = 512;

using TSettingsBytes = std::array<uint8_t, SettingsFileSize>;

std::optional<TSettingsBytes> ReadSettingsBytes(const std::string& path) {
  TFileReader reader;
  if (path.empty() || !reader.Open(path)) return std::nullopt;
  TSettingsBytes bytes{};
  if (!reader.Read(bytes.data(), SettingsHeaderSize)) return std::nullopt;
  if (format::CheckSettingsHeader(bytes.data()) != TSettingsFault::None) return std::nullopt;
  if (!reader.Read(bytes.data() + SettingsHeaderSize, SettingsFileSize - SettingsHeaderSize)) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes, TWriteFailure& failure) {
  TReplacingFileWriter writer;
  if (writer.Open(path) && writer.Write(bytes.data(), bytes.size()) && writer.Commit()) return true;
  failure = writer.Failure();
  return false;
}

// A path longer than the name field goes into a file of its own beside the
// settings file, which is written with an empty name, so that an older
// version starts without a collection rather than with a cut path.
// failure tells why it could not be written.
bool WriteSettingsFile(const std::string& directory, TSettingsFile settings, const std::string& collection,
                       TWriteFailure& failure) {
  if (directory.empty() || !base::EnsureDirectory(directory)) {
    failure = {directory.empty() ? TWriteFault::FolderMissing : base::FaultOfError(errno), errno, {}};
    return false;
  }
  const std::optional<uint64_t> free = base::FreeSpace(directory);
  failure = RoomFailure(free.has_value(), errno, free && *free >= MinimumFreeBytes);
  if (failure.Fault != TWriteFault::None) return false;
  const bool fits = settings.SetFileName(collection);
  if (!fits) static_cast<void>(settings.SetFileName(""));  // an empty name always fits
  TSettingsBytes bytes{};
  format::EncodeSettingsFile(settings, bytes.data());
  const std::string longName = directory + std::string(LongFileNameFileName);
  if (!WriteWholeFile(directory + std::string(SettingsFileName), bytes, failure)) return false;
  // A long name left from before no longer matches these settings; it goes
  // only so as not to linger.
  if (fits) std::remove(longName.c_str());
  return fits || WriteWholeFile(longName, format::EncodeLongFileName(bytes, collection), failure);
}

// The name of the start-up collection: the settings file's own, else the
// long one written together with exactly these settings.
std::string StoredCollectionName(const TSettingsFile& settings, const TSettingsBytes& bytes) {
  if (!settings.FileName().empty()) return std::string(settings.FileName());
  TFileReader reader;
  std::vector<uint8_t> content(LongFileNameHeaderSize);
  if (!reader.Open(base::ConfigDirectory() + std::string(LongFileNameFileName))) return {};
  if (!reader.Read(content.data(), content.size())) return {};
  content.resize(content.size() + format::LongFileNameLength(content));
  if (!reader.Read(content.data() + LongFileNameHeaderSize, content.size() - LongFileNameHeaderSize)) return {};
  return format::DecodeLongFileName(content, bytes).value_or(std::string());
}

// The collection's name as the file system knows it: a settings file of an
// older version holds it in code page 1252, so a name that is not UTF-8 is
// read as such, and its umlauts still name the file.
std::string CollectionPathOf(std::string_view stored) {
  return base::IsValidUtf8(stored) ? std::string(stored) : base::AnsiToUtf8(stored);
}

}  // namespace

std::string SettingsFilePath() {
  const std::string directory = base::ConfigDirectory();
  return directory.empty() ? std::string() : directory + std::string(SettingsFileName);
}

bool LoadSettings(TCollectionState& state, TSessionView& host) {
  const std::optional<TSettingsBytes> bytes = ReadSettingsBytes(SettingsFilePath());
  if (!bytes) return false;
  const std::optional<TSettingsFile> settings = format::DecodeSettingsFile(*bytes).Settings;
  if (!settings) return false;

  TBusyCursor busy;
  state.Category = store::IsCategory(settings->Category) ? settings->Category : 1;
  state.Search = settings->Search;
  state.Sort = settings->Sort;
  state.Print = settings->Print;
  state.Table = settings->Table;
  state.CurrentFileName = CollectionPathOf(StoredCollectionName(*settings, *bytes));
  state.Store.DiscardAll();
  if (state.FileGivenAtStart) state.CurrentFileName.clear();
  if (!state.CurrentFileName.empty()) LoadStartupCollection(state, host, settings->Position);
  return true;
}

void SaveSettings(TCollectionState& state, TSessionView& host) {
  TSettingsFile settings;
  settings.Category = static_cast<uint8_t>(store::IsCategory(state.Category) ? state.Category : 1);
  settings.Position = state.Store.Current(FullSet);
  settings.Search = state.Search;
  settings.Sort = state.Sort;
  settings.Print = state.Print;
  settings.Table = state.Table;
  TWriteFailure failure;
  const std::string directory = base::ConfigDirectory();
  if (!WriteSettingsFile(directory, settings, state.CurrentFileName, failure))
    ShowWriteFailure(host.Owner(), "Konfigurationsdatei kann\rnicht geschrieben werden!", "..Einstellungen sichern..",
                     directory + std::string(SettingsFileName), failure);
}

}  // namespace persist
