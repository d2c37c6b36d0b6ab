/*
 * Brings a collection file into the full set of the record store in two steps that run in order:
 * OpenCollection opens it and checks the header, then ReadCollectionRecords reads the field table
 * and the records and closes the file. The TOpenedCollection handed from one to the other carries
 * the open reader and the header. LoadStartupCollection runs both for the start-up, and between
 * them notes the file in state.Loaded and applies the header's category and state.
 */
#include "persist/LoadCollection.h"

#include <string>

#include "base/Charset.h"
#include "persist/CollectionReading.h"
#include "persist/RunningInstances.h"
#include "platform/MessageBox.h"

namespace persist {

namespace {

void Warn(TWindow* owner, const std::string& text) {
  platform::MessageBox(owner, base::Ansi(text), base::Ansi("Ein-/Ausgabe-Fehler"), MB_ICONEXCLAMATION);
}

// The start-up names the file it could not load by where it came from.
std::string Named(TLoadKind kind, const char* text) {
  // The text has to bring its own leading space, as " Datei existiert nicht!" does.
  return std::string(kind == TLoadKind::Startup ? "Die in der Konfigurationsdatei\rangegebene" : "Angegebene") +
         text;
}

void TellLimitReached(TWindow* owner, TLoadKind kind) {
  const char* const opening = kind == TLoadKind::Startup ? "Es wurde die" : "Sie haben die";
  platform::MessageBox(owner,
                       base::Ansi(std::string(opening) + " Obergrenze an \rDatensätzen (500) erreicht.\rKeine "
                                                         "weitere Aufnahme von\rneuen Daten möglich!"),
                       base::Ansi("..Datei laden.."), MB_ICONINFORMATION);
}

void ForgetFile(TCollectionState& state) {
  state.CurrentFileName.clear();
  state.Store.TruncateFullSet(0);
}

// The start-up keeps the wished position as far as the records reach.
void EndBrokenStartupLoad(TCollectionState& state, TSessionView& view, uint16_t failedAt, uint16_t wanted) {
  TRecordStore& store = state.Store;
  // The record whose pass failed goes too: failing at 5 keeps records 1 to 4, failing at 1 leaves
  // none, and then no caption is set. The cut comes before MoveTo, so the position meets the count
  // that is left.
  store.TruncateFullSet(static_cast<uint16_t>(failedAt - 1));
  store.MoveTo(FullSet, wanted);
  if (store.Count(FullSet) > 0) view.SetCaption(state.CurrentFileName);
}

}  // namespace

TCollectionOpen OpenCollection(TOpenedCollection& file, const std::string& path, bool includeState) {
  if (!file.Reader.Open(path)) return TCollectionOpen::NotOpened;
  file.Header = format::ReadCollectionHeader(file.Reader, includeState);
  if (file.Header.Valid) return TCollectionOpen::Opened;
  file.Reader.Close();
  return TCollectionOpen::NotACollection;
}

// Needs the same file object that OpenCollection was given, since the reason is read from its
// reader. Opened gives no message.
void TellNotLoaded(TWindow* owner, const TOpenedCollection& file, TCollectionOpen outcome, TLoadKind kind) {
  if (outcome == TCollectionOpen::NotOpened)
    Warn(owner, Named(kind, " Datei existiert nicht!") + NotOpenedLine(file.Reader.OpenStatus()));
  else if (outcome == TCollectionOpen::NotACollection)
    Warn(owner, Named(kind, " Datei weist nicht\rkorrektes 'zb*_01.30_Format' auf!"));
}

bool ReadCollectionRecords(TCollectionState& state, TOpenedCollection& file, uint16_t first, TLoadKind kind,
                           TWindow* owner, const std::function<void(uint16_t)>& endLoad) {
  TRecordStore& store = state.Store;
  TFieldTable table;
  if (!format::ReadFieldTable(file.Reader, table)) {
    file.Reader.Close();
    // Told of a failed read, it says so and ends the load; its answer is false.
    static_cast<void>(FinishRecordRead(owner, {TRecordReadEnd::ReadFailed, first}, endLoad));
    return false;
  }
  store.ResizeFullSet(LoadedCount(first, table.RecordCount));
  const TRecordReadResult read =
      ReadRecordsIntoStore(store, file.Reader, file.Header, table, first, store.Count(FullSet));
  // Works on the reader, so it has to come before Close. Close in turn precedes FinishRecordRead,
  // so the file is not held open while a message waits for the user.
  if (read.End == TRecordReadEnd::Complete) KeepWholeIdentity(state.Loaded, file.Reader);
  file.Reader.Close();
  if (!FinishRecordRead(owner, read, endLoad)) return false;
  // A file of 600 records read from position 1 stops at the limit of 500: the answer is still
  // true, but Complete stays false and CheckSaveTarget then reports the file as ReadInPart.
  const bool exceeds = ExceedsLimit(first, table.RecordCount);
  state.Loaded.Complete = !exceeds;
  if (exceeds) TellLimitReached(owner, kind);
  return true;
}

void LoadStartupCollection(TCollectionState& state, TSessionView& view, uint16_t wanted) {
  TRecordStore& store = state.Store;
  // Done before anything can fail, so the full set is the current one after a failed load too.
  store.MakeCurrent(FullSet);
  TOpenedCollection file;
  const TCollectionOpen opened = OpenCollection(file, state.CurrentFileName, state.IncludeState);
  if (opened != TCollectionOpen::Opened) {
    ForgetFile(state);
    TellNotLoaded(view.Owner(), file, opened, TLoadKind::Startup);
    return;
  }
  // Complete goes in as false and is set once the records are in; a load that breaks off returns
  // before that.
  HoldLoadedFile(state.Loaded, {state.CurrentFileName, file.Reader.OpenedFile(), false});
  TellOtherHolder(view.Owner(), state.CurrentFileName, file.Reader.OpenedFile());
  if (store::IsCategory(state.Category)) state.Category = file.Header.Category;
  if (file.Header.State) ApplyStateBlock(state, *file.Header.State);

  const auto endLoad = [&](uint16_t failedAt) { EndBrokenStartupLoad(state, view, failedAt, wanted); };
  if (!ReadCollectionRecords(state, file, 1, TLoadKind::Startup, view.Owner(), endLoad)) return;
  store.MoveTo(FullSet, file.Header.State ? file.Header.HeldBackPosition : wanted);
}

}  // namespace persist
