#include "persist/SaveCollection.h"

#include <cerrno>
#include <optional>
#include <string>

#include "base/Charset.h"
#include "base/FileIdentity.h"
#include "base/FileSystem.h"
#include "format/CollectionFile.h"
#include "format/ReplacingFileWriter.h"
#include "persist/FileDialogs.h"
#include "persist/RunningInstances.h"
#include "persist/WriteFailureMessage.h"
#include "platform/Abort.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"

namespace persist {

namespace {

constexpr uint64_t MinimumFreeBytes = 40;
const char* const SaveCaption = "..Datenbestand speichern..";

// The save dialog's name, or empty when the user cancelled.
std::string AskForName(TCollectionState& state, TSessionView& host) {
  std::string path = std::string("*.zb") + store::CategoryLetter(state.Category);
  if (!FileSave(host.Owner(), path, state.IncludeState)) return {};
  return path;
}

// The name to write to, or empty when the user cancelled.
std::string ChooseName(TCollectionState& state, TSessionView& host) {
  if (!state.CurrentFileName.empty()) {
    const int answer = platform::MessageBox(
        host.Owner(), base::Ansi("Soll der bisherige Dateiname für die zu\rspeichernde Datei beibehalten werden?"),
        base::Ansi(SaveCaption), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) return state.CurrentFileName;
    if (answer != IDNO) return {};
  }
  return AskForName(state, host);
}

// The chosen name, or another one when replacing it would lose what the file
// holds: its records not all read, or changes another process made since
// this program read or wrote it. Empty when the user cancelled.
std::string ConfirmTarget(TCollectionState& state, TSessionView& host, std::string path) {
  while (!path.empty()) {
    std::string target = path;
    if (target.back() == '*') target.back() = store::CategoryLetter(state.Category);
    switch (CheckSaveTarget(state.Loaded, target)) {
      case TSaveTarget::Free: return path;
      case TSaveTarget::ReadInPart:
        platform::MessageBox(
            host.Owner(),
            base::Ansi("Die Datei wurde nicht vollständig geladen\rund wird daher nicht ersetzt.\rBitte "
                       "wählen Sie einen anderen Namen."),
            base::Ansi(SaveCaption), MB_ICONINFORMATION);
        break;
      case TSaveTarget::ChangedOutside: {
        const int answer = platform::MessageBox(
            host.Owner(),
            base::Ansi(
                "Die Datei wurde seit dem letzten Laden\roder Speichern von einem anderen\rProgramm geändert.\r\r"
                "Ja: trotzdem ersetzen\rNein: unter anderem Namen speichern\rAbbrechen: nicht speichern"),
            base::Ansi(SaveCaption), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDYES) return path;
        if (answer != IDNO) return {};
        break;
      }
    }
    path = AskForName(state, host);
  }
  return path;
}

// The hash of what went through, for knowing the file as written.
class THashingWriter : public TByteWriter {
 public:
  explicit THashingWriter(TByteWriter& inner) : Inner(inner) {}
  bool Write(const uint8_t* data, size_t n) override {
    Hash.Add(data, n);
    Size += n;
    return Inner.Write(data, n);
  }
  TContentHash Hash;
  uint64_t Size = 0;

 private:
  TByteWriter& Inner;
};

// The file as this save left it: where it is now, with the size and hash of
// the bytes written, so that a change right after the save still shows.
std::optional<TFileIdentity> WrittenIdentity(const std::string& path, const THashingWriter& written) {
  std::optional<TFileIdentity> identity = base::StatFile(path);
  if (identity) {
    identity->Size = written.Size;
    identity->Hash = written.Hash.Value();
    identity->HashKnown = true;
  }
  return identity;
}

// False when a write failed; aborted is set when the user stopped it.
[[nodiscard]] bool WriteCurrentSet(const TCollectionState& state, TByteWriter& writer, bool& aborted) {
  const TRecordStore& store = state.Store;
  const TSet set = store.CurrentSet();
  const uint16_t count = store.Count(set);
  TStateBlock block;
  if (state.IncludeState)
    block = format::MakeStateBlock(store.Current(FullSet), state.Search, state.Sort, state.Print, state.Table,
                                   state.FieldNames, state.Category);
  bool written = format::WriteCollectionHeader(writer, state.Category, state.IncludeState ? &block : nullptr, count);
  for (uint16_t i = 1; i <= count; ++i) {
    const TArticle* record = store.RecordAt(set, i);
    written = written && record && format::WriteRecordBlock(writer, *record);
    if (!written) return false;
    if (platform::AbortRequested()) {
      aborted = true;
      return false;
    }
  }
  return written;
}

}  // namespace

void SaveCollection(TCollectionState& state, TSessionView& host) {
  TRecordStore& store = state.Store;
  if (store.Count(store.CurrentSet()) == 0) {
    platform::MessageBox(host.Owner(),
                         base::Ansi("Im Datenbestand sind keine\rDatensätze vorhanden.\rDaher kein Speichern möglich!"),
                         base::Ansi(SaveCaption), MB_ICONINFORMATION);
    return;
  }
  std::string path = ConfirmTarget(state, host, ChooseName(state, host));
  if (path.empty()) return;

  // A save run by another operation leaves that operation's cursor alone.
  TBusyCursor busy;
  if (path.back() == '*') path.back() = store::CategoryLetter(state.Category);
  TReplacingFileWriter writer;
  const std::optional<uint64_t> free = base::FreeSpace(format::DirectoryOf(path));
  TWriteFailure failure = RoomFailure(free.has_value(), errno, free && *free >= MinimumFreeBytes);
  if (failure.Fault == TWriteFault::None && !writer.Open(path)) failure = writer.Failure();
  if (failure.Fault != TWriteFault::None) {
    busy.End();
    ShowWriteFailure(host.Owner(), "Angegebene Datei kann\rnicht geschrieben werden!", "Ein-/Ausgabe-Fehler", path,
                     failure);
    return;
  }
  bool aborted = false;
  THashingWriter hashing(writer);
  const bool written = WriteCurrentSet(state, hashing, aborted) && writer.Commit();
  if (!written) {
    failure = writer.Failure();
    writer.Abandon();
    busy.End();
    if (aborted)
      platform::MessageBox(host.Owner(), base::Ansi("Manueller Abbruch des Schreibvorgangs!"),
                           base::Ansi("..Datensätze speichern.."), MB_ICONINFORMATION);
    else
      ShowWriteFailure(host.Owner(), "Beim Speichern der Datei\rist ein Fehler aufgetreten!", "Ein-/Ausgabe-Fehler",
                       path, failure);
    return;
  }
  store.SetModified(false);
  state.CurrentFileName = path;
  HoldLoadedFile(state.Loaded, {path, WrittenIdentity(path, hashing), true});
  host.SetCaption(state.CurrentFileName);
}

}  // namespace persist
