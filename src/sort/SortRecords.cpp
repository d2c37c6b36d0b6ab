/*
 * Carries one sort from the dialog to the reordered set: an empty set ends it with a message, a
 * cancelled dialog ends it silently, and otherwise the choice is stored before the records move.
 */
#include "sort/SortRecords.h"

#include "base/Charset.h"
#include "commands/SessionView.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "sort/SortMethods.h"
#include "store/RecordStore.h"

namespace sort {

void SortRecords(TRecordStore& store, TSortSettings& settings, TSortDialogData& dialogData,
                 TSessionView& display, const TSortDialog& dialog) {
  const uint16_t n = store.Count(store.CurrentSet());
  if (n == 0) {
    platform::MessageBox(display.Owner(),
                         base::Ansi("In der ") + store::SetName(store.CurrentSet()) +
                             base::Ansi(" sind\rkeine Datensätze vorhanden.\rDaher kein Sortieren möglich!"),
                         base::Ansi("..Datensätze sortieren.."), MB_ICONINFORMATION);
    return;
  }
  // Cancelling discards this copy, so neither dialogData nor settings change.
  TSortDialogData edited = dialogData;
  if (dialog(display.Owner(), edited) != IDOK) return;
  dialogData = edited;
  TBusyCursor busy;
  ReadSortDialogData(dialogData, settings);
  // The run builds its keys from settings while it is constructed, so they must be up to date by
  // now.
  TSortRun run(store, settings, display.Owner());
  if (settings.UseHeapsort == 1)
    run.HeapSort(n);
  else
    run.QuickSort(1, n);
  store.SetModified(true);
  display.ShowRecord();
}

}  // namespace sort
