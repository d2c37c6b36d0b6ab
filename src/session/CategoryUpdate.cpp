// The category update and the ways to change the category: the keys, the
// pictures, the loads of one category's files.

#include <optional>

#include "base/Charset.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "session/Session.h"

namespace {

// The user's answer for a modified collection about to be emptied.
int AskToSaveFirst(TWindow* owner, TSet set) {
  return platform::MessageBox(owner,
                              base::Ansi("Soll der aktuelle Datenbestand in der\r") + store::SetName(set) +
                                  base::Ansi(" zuvor abgespeichert werden?"),
                              base::Ansi("..gesamten Datenbestand löschen.."), MB_YESNOCANCEL | MB_ICONSTOP);
}

}  // namespace

bool TSession::UpdateCategory(int previous, TCategoryReason reason, TDC* dc) {
  TRecordStore& store = State.Store;
  const int c = State.Category;
  // A repaint asks nothing. For the other reasons unsaved records are at stake only when the
  // current set holds some.
  if (reason != TCategoryReason::Repaint && store.Modified() && store.Count(store.CurrentSet()) > 0) {
    const int answer = AskToSaveFirst(View.Owner(), store.CurrentSet());
    if (answer == IDCANCEL) {
      // The callers set State.Category before the call, so a cancel has to put the old one back. A
      // previous that is no category is not restored.
      if (store::IsCategory(previous)) State.Category = previous;
      return true;
    }
    if (answer == IDYES) {
      // The file gets the code and field names of the category its records belong to.
      if (store::IsCategory(previous)) State.Category = previous;
      SaveCollection();
      // The save needed the old category. ResetPrintForNewCollection reads State.Category and
      // would otherwise title the new collection after the old one.
      State.Category = c;
    }
  }
  std::optional<TBusyCursor> busy;
  if (c != previous) {
    busy.emplace();
    View.ShowCategoryChange(previous, c, dc);
  }
  // With previous 3 and c 3 an empty full set gives no refresh, while a single record in it does.
  // With previous 0 only Setup or changed field names count.
  const bool refresh = (previous != 0 && (c != previous || store.Count(FullSet) > 0)) ||
                       reason == TCategoryReason::Setup || State.FieldNamesChanged;
  if (!refresh) return false;
  State.FieldNamesChanged = false;
  View.ShowFieldNames();
  if (reason == TCategoryReason::Setup) {
    if (State.Print.TitleText().empty()) State.PrintDialog.SetText(TPrintDialogData::Title, store::PrintTitle(c));
  } else if (reason == TCategoryReason::Switch || reason == TCategoryReason::Load) {
    // Counted before the discard empties the store: the caption changes only if there were records
    // to drop.
    const bool heldRecords = store.Count(store.CurrentSet()) > 0;
    store.DiscardAll();
    if (heldRecords) View.SetCaption(NoFileCaption);
    ResetPrintForNewCollection();
  }
  View.ShowSetName();
  View.ShowRecord();
  return false;
}

// The title follows State.Category, so the new category must be in place before the call.
void TSession::ResetPrintForNewCollection() {
  State.PrintDialog.SetText(TPrintDialogData::Title, store::PrintTitle(State.Category));
  State.Print.RangeStart = 0;
  State.Print.RangeEnd = 0;
}

// True also for a k that is no category, so LoadCategoryFile stops there as well.
bool TSession::SelectCategory(int k) {
  if (!store::IsCategory(k)) return true;
  const int previous = State.Category;
  State.Category = k;
  const bool cancelled = UpdateCategory(previous, TCategoryReason::Switch, nullptr);
  if (!cancelled && TableOpen()) CloseTableWindow();
  return cancelled;
}

// A cancelled save question keeps the collection: nothing to load over it.
void TSession::LoadCategoryFile(int k) {
  if (SelectCategory(k)) return;
  State.OwnCategoryOnly = true;
  LoadCollection();
}

void TSession::SelectCategoryByMouse(int c) {
  if (!store::IsCategory(c)) return;
  const int previous = State.Category;
  State.Category = c;
  if (UpdateCategory(previous, TCategoryReason::Switch, nullptr)) return;
  // Cleared only after the update, since its save question may still save the old collection,
  // which belongs to this name.
  State.CurrentFileName.clear();
  if (TableOpen()) CloseTableWindow();
}

// Makes no category update itself: the questions and the discard are left to the load, once a file
// is chosen.
void TSession::LoadCategoryByMouse(int c) {
  if (!store::IsCategory(c)) return;
  State.Category = c;
  State.OwnCategoryOnly = true;
  LoadCollection();
}
