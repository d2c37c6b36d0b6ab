/*
 * Settles the question about unsaved records while they are still in the store, then redraws, and
 * on Switch or Load empties the store before the record is shown. On entry state.Category already
 * holds the new category and previous the old one. Cancel returns before anything is discarded or
 * drawn.
 */
#include "persist/UpdateCategory.h"

#include "base/Charset.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"

bool UpdateCategory(TClippingState& state, TClippingHost& host, int previous, TCategoryReason reason) {
  TRecordStore& store = state.Store;
  const int c = state.Category;
  if (reason != TCategoryReason::Repaint && store.Modified() && store.Count(store.CurrentSet()) > 0) {
    const int answer =
        platform::MessageBox(host.Owner(),
                             base::Ansi("Soll der aktuelle Datenbestand in der\r") +
                                 store::SetName(store.CurrentSet()) + base::Ansi(" zuvor abgespeichert werden?"),
                             base::Ansi("..gesamten Datenbestand löschen.."), MB_YESNOCANCEL | MB_ICONSTOP);
    if (answer == IDCANCEL) {
      if (store::IsCategory(previous)) state.Category = previous;
      return true;
    }
    if (answer == IDYES) {
      // The file gets the code and field names of the category its records belong to.
      if (store::IsCategory(previous)) state.Category = previous;
      host.SaveCollection();
      // The field names, print title and highlight below must follow the new category again.
      state.Category = c;
    }
  }
  if (c != previous) {
    platform::SetCursor(TCursor::Busy);
    host.ShowCategoryChange(previous, c);
  }
  // An unchanged category still refreshes while records are held: previous 2, c 2 and 30 records
  // give true, an empty store false, unless Setup or changed field names force it.
  const bool refresh = (previous != 0 && (c != previous || store.Count(FullSet) > 0)) ||
                       reason == TCategoryReason::Setup || state.FieldNamesChanged;
  if (refresh) {
    state.FieldNamesChanged = false;
    host.ShowFieldNames();
    if (reason == TCategoryReason::Setup) {
      if (state.Print.TitleText().empty()) state.PrintDialog.SetText(TPrintDialogData::Title, store::PrintTitle(c));
    } else if (reason == TCategoryReason::Switch || reason == TCategoryReason::Load) {
      // Taken before DiscardAll, which empties the store; if it was empty already, the caption
      // stays.
      const bool heldRecords = store.Count(store.CurrentSet()) > 0;
      store.DiscardAll();
      if (heldRecords) host.SetCaption(NoFileCaption);
      state.PrintDialog.SetText(TPrintDialogData::Title, store::PrintTitle(c));
      state.Print.RangeStart = 0;
      state.Print.RangeEnd = 0;
    }
    host.ShowSetName();
    host.ShowRecord();
  }
  platform::SetCursor(TCursor::Arrow);
  return false;
}
