/*
 * Loads the collection file named in the settings at program start, in one straight run: open,
 * check the header, take over category and state, read the field table, then the records. A file
 * that cannot be opened or has no valid header empties both the file name and the full set, while
 * a failure further on keeps the name and the records before the failed one. The endLoad callback
 * carries the failed position to EndBrokenStartupLoad.
 */
#include "persist/LoadCollection.h"

#include <string>

#include "persist/CollectionReading.h"
#include "persist/RunningInstances.h"
#include "base/Charset.h"
#include "platform/MessageBox.h"

namespace {

void Warn(TClippingHost& host, const char* text, const char* caption) {
  platform::MessageBox(host.Owner(), base::Ansi(text), base::Ansi(caption), MB_ICONEXCLAMATION);
}

void ForgetFile(TClippingState& state) {
  state.CurrentFileName.clear();
  state.Store.TruncateFullSet(0);
}

// The start-up keeps the wished position as far as the records reach.
void EndBrokenStartupLoad(TClippingState& state, TClippingHost& host, uint16_t failedAt, uint16_t wanted) {
  TRecordStore& store = state.Store;
  // With failedAt 12 and wanted 20, records 1 to 11 stay, and MoveTo is asked for 20 in a set of
  // 11.
  store.TruncateFullSet(static_cast<uint16_t>(failedAt - 1));
  store.MoveTo(FullSet, wanted);
  if (store.Count(FullSet) > 0) host.SetCaption(state.CurrentFileName);
}

}  // namespace

void LoadStartupCollection(TClippingState& state, TClippingHost& host, uint16_t wanted) {
  TRecordStore& store = state.Store;
  store.MakeCurrent(FullSet);
  TFileReader reader;
  if (!reader.Open(state.CurrentFileName)) {
    const std::string message =
        "Die in der Konfigurationsdatei\rangegebene Datei existiert nicht!" + NotOpenedLine(reader.OpenStatus());
    Warn(host, message.c_str(), "Ein-/Ausgabe-Fehler");
    ForgetFile(state);
    return;
  }
  const TCollectionHeader header = format::ReadCollectionHeader(reader, state.IncludeState);
  if (!header.Valid) {
    reader.Close();
    ForgetFile(state);
    Warn(host, "Die in der Konfigurationsdatei\rangegebene Datei weist nicht\rkorrektes 'zb*_01.30_Format' auf!",
         "Ein-/Ausgabe-Fehler");
    return;
  }
  HoldLoadedFile(state.Loaded, {state.CurrentFileName, reader.OpenedFile(), false});
  TellOtherHolder(host.Owner(), state.CurrentFileName, reader.OpenedFile());
  // The header's category is taken over only when the present value is itself a category; another
  // value stays as it is.
  if (store::IsCategory(state.Category)) state.Category = header.Category;
  if (header.State) ApplyStateBlock(state, *header.State);

  const auto endLoad = [&](uint16_t failedAt) { EndBrokenStartupLoad(state, host, failedAt, wanted); };
  TFieldTable table;
  if (!format::ReadFieldTable(reader, table)) {
    // No record has been read at this point, so position 1 is reported as the failed one and the
    // set is cut to 0.
    reader.Close();
    // Told of a failed read, it says so and ends the load; its answer is false.
    static_cast<void>(FinishRecordRead(host.Owner(), {TRecordReadEnd::ReadFailed, 1}, endLoad));
    return;
  }
  store.ResizeFullSet(LoadedCount(1, table.RecordCount));
  const TRecordReadResult read = ReadRecordsIntoStore(store, reader, header, table, 1, store.Count(FullSet));
  if (read.End == TRecordReadEnd::Complete) KeepWholeIdentity(state.Loaded, reader);
  reader.Close();
  if (!FinishRecordRead(host.Owner(), read, endLoad)) return;
  // A file over the limit counts as loaded but not as complete, which makes CheckSaveTarget answer
  // ReadInPart for it.
  state.Loaded.Complete = !ExceedsLimit(1, table.RecordCount);
  if (ExceedsLimit(1, table.RecordCount))
    platform::MessageBox(
        host.Owner(),
        base::Ansi("Es wurde die Obergrenze an \rDatensätzen (500) erreicht.\rKeine weitere Aufnahme von\rneuen "
                   "Daten möglich!"),
        base::Ansi("..Datei laden.."), MB_ICONINFORMATION);
  // Comes after the records, since the position is set within the loaded count.
  store.MoveTo(FullSet, header.State ? header.HeldBackPosition : wanted);
}
