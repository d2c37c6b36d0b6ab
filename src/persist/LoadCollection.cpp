#include "persist/LoadCollection.h"

#include <string>

#include "persist/CollectionReading.h"
#include "persist/FileDialogs.h"
#include "persist/RunningInstances.h"
#include "base/Charset.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"

namespace {

void Warn(TClippingHost& host, const char* text, const char* caption) {
  platform::MessageBox(host.Owner(), base::Ansi(text), base::Ansi(caption), MB_ICONEXCLAMATION);
}

std::string LoadPattern(TClippingState& state) {
  std::string pattern = "*.zb*";
  if (state.OwnCategoryOnly) pattern.back() = store::CategoryLetter(state.Category);
  state.OwnCategoryOnly = false;
  return pattern;
}

// Replace or append: the first position the file's records go to, or 0 when
// the user cancelled. The category is the collection's again on append and
// on cancel, the file's on replace. discarded tells whether the category
// update emptied the collection, which also resets the print title and range.
uint16_t FirstPosition(TClippingState& state, TClippingHost& host, int fileCategory, bool& discarded) {
  TRecordStore& store = state.Store;
  discarded = false;
  const int previous = state.Category;
  state.Category = fileCategory;
  const uint16_t held = store.Count(FullSet);
  if (held > 0 && held < MaxRecords) {
    const int answer = platform::MessageBox(
        host.Owner(), base::Ansi("Sollen die zu ladenden Daten an den\rbestehenden Datenbestand angehängt werden?"),
        base::Ansi("..Datei laden.."), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
      state.Category = previous;  // appended records take the collection's category
      return static_cast<uint16_t>(held + 1);
    }
    if (answer != IDNO) {
      state.Category = previous;
      return 0;
    }
  }
  const bool refreshes =
      (store::IsCategory(previous) && (fileCategory != previous || held > 0)) || state.FieldNamesChanged;
  if (host.UpdateCategory(previous, TCategoryReason::Load)) {
    state.Category = previous;
    return 0;
  }
  discarded = refreshes;
  return 1;
}

void ResetPrintForNewCollection(TClippingState& state) {
  state.PrintDialog.SetText(TPrintDialogData::Title, store::PrintTitle(state.Category));
  state.Print.RangeStart = 0;
  state.Print.RangeEnd = 0;
}

// Memory, read error or abort: the records before the failed pass stay.
void EndBrokenLoad(TClippingState& state, TClippingHost& host, uint16_t failedAt) {
  TRecordStore& store = state.Store;
  store.TruncateFullSet(static_cast<uint16_t>(failedAt - 1));
  store.MoveTo(FullSet, 1);
  if (store.Count(FullSet) > 0) host.SetCaption(state.CurrentFileName);
  host.ShowRecord();
  platform::SetCursor(TCursor::Arrow);
}

}  // namespace

void LoadCollection(TClippingState& state, TClippingHost& host) {
  std::string path = LoadPattern(state);
  if (FileOpen(host.Owner(), path, state.IncludeState)) LoadCollectionFile(state, host, std::move(path));
}

void LoadCollectionFile(TClippingState& state, TClippingHost& host, std::string path) {
  platform::SetCursor(TCursor::Busy);
  TFileReader reader;
  if (!reader.Open(path)) {
    platform::SetCursor(TCursor::Arrow);
    const std::string message = "Angegebene Datei existiert nicht!" + NotOpenedLine(reader.OpenStatus());
    Warn(host, message.c_str(), "Ein-/Ausgabe-Fehler");
    return;
  }
  const TCollectionHeader header = format::ReadCollectionHeader(reader, state.IncludeState);
  if (!header.Valid) {
    reader.Close();
    platform::SetCursor(TCursor::Arrow);
    Warn(host, "Angegebene Datei weist nicht\rkorrektes 'zb*_01.30_Format' auf!", "Ein-/Ausgabe-Fehler");
    return;
  }

  TellOtherHolder(host.Owner(), path, reader.OpenedFile());

  // The previous name stays while the category update may save the old
  // collection, which belongs to it.
  bool discarded = false;
  const uint16_t first = FirstPosition(state, host, header.Category, discarded);
  if (first == 0) {
    reader.Close();
    platform::SetCursor(TCursor::Arrow);
    return;
  }
  state.CurrentFileName = path;
  // Complete only once every record of the file is in the store.
  HoldLoadedFile(state.Loaded, {path, reader.OpenedFile(), false});
  if (header.State) {
    ApplyStateBlock(state, *header.State);
    // The block came after the discard; the discard's print title and whole
    // range win over what the block held, as when the block came first.
    if (discarded) ResetPrintForNewCollection(state);
    state.FieldNamesChanged = true;
    host.UpdateCategory(0, TCategoryReason::Repaint);  // renews the labels, discards nothing
  }

  platform::SetCursor(TCursor::Busy);
  host.CloseTableWindow();
  TRecordStore& store = state.Store;
  store.MakeCurrent(FullSet);
  store.SetModified(first > 1);
  const auto endLoad = [&](uint16_t failedAt) { EndBrokenLoad(state, host, failedAt); };
  TFieldTable table;
  if (!format::ReadFieldTable(reader, table)) {
    reader.Close();
    // Told of a failed read, it says so and ends the load; its answer is false.
    static_cast<void>(FinishRecordRead(host.Owner(), {TRecordReadEnd::ReadFailed, first}, endLoad));
    return;
  }
  store.ResizeFullSet(LoadedCount(first, table.RecordCount));

  const TRecordReadResult read = ReadRecordsIntoStore(store, reader, header, table, first, store.Count(FullSet));
  if (read.End == TRecordReadEnd::Complete) KeepWholeIdentity(state.Loaded, reader);
  reader.Close();
  if (!FinishRecordRead(host.Owner(), read, endLoad)) return;
  state.Loaded.Complete = !ExceedsLimit(first, table.RecordCount);
  if (ExceedsLimit(first, table.RecordCount))
    platform::MessageBox(
        host.Owner(),
        base::Ansi("Sie haben die Obergrenze an \rDatensätzen (500) erreicht.\rKeine weitere Aufnahme von\rneuen "
                   "Daten möglich!"),
        base::Ansi("..Datei laden.."), MB_ICONINFORMATION);

  store.MoveTo(FullSet, header.State ? header.HeldBackPosition : 1);
  host.ShowRecord();
  host.ShowSetName();
  host.SetCaption(state.CurrentFileName);
  platform::SetCursor(TCursor::Arrow);
}
