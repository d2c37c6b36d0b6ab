// The load command: the file dialog, the questions before the collection is
// replaced or appended to, the file's state block and the reading.

#include <string>

#include "base/Charset.h"
#include "persist/CollectionReading.h"
#include "persist/FileDialogs.h"
#include "persist/LoadCollection.h"
#include "persist/RunningInstances.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "session/Session.h"

namespace {

std::string LoadPattern(TClippingState& state) {
  std::string pattern = "*.zb*";
  if (state.OwnCategoryOnly) pattern.back() = store::CategoryLetter(state.Category);
  state.OwnCategoryOnly = false;
  return pattern;
}

}  // namespace

void TSession::LoadCollection() {
  std::string path = LoadPattern(State);
  if (persist::FileOpen(View.Owner(), path, State.IncludeState)) LoadCollectionFile(path);
}

// Replace or append: the first position the file's records go to, or 0 when
// the user cancelled. The category is the collection's again on append and
// on cancel, the file's on replace. discarded tells whether the category
// update emptied the collection, which also resets the print title and range.
uint16_t TSession::FirstLoadPosition(int fileCategory, bool& discarded) {
  TRecordStore& store = State.Store;
  discarded = false;
  const int previous = State.Category;
  State.Category = fileCategory;
  const uint16_t held = store.Count(FullSet);
  if (held > 0 && held < MaxRecords) {
    const int answer = platform::MessageBox(
        View.Owner(), base::Ansi("Sollen die zu ladenden Daten an den\rbestehenden Datenbestand angehängt werden?"),
        base::Ansi("..Datei laden.."), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
      State.Category = previous;  // appended records take the collection's category
      return static_cast<uint16_t>(held + 1);
    }
    if (answer != IDNO) {
      State.Category = previous;
      return 0;
    }
  }
  const bool refreshes =
      (store::IsCategory(previous) && (fileCategory != previous || held > 0)) || State.FieldNamesChanged;
  if (UpdateCategory(previous, TCategoryReason::Load, nullptr)) {
    State.Category = previous;
    return 0;
  }
  discarded = refreshes;
  return 1;
}

// Memory, read error or abort: the records before the failed pass stay.
void TSession::EndBrokenLoad(uint16_t failedAt) {
  TRecordStore& store = State.Store;
  store.TruncateFullSet(static_cast<uint16_t>(failedAt - 1));
  store.MoveTo(FullSet, 1);
  if (store.Count(FullSet) > 0) View.SetCaption(State.CurrentFileName);
  View.ShowRecord();
}

void TSession::LoadCollectionFile(const std::string& path) {
  TBusyCursor opening;
  TOpenedCollection file;
  const TCollectionOpen opened = persist::OpenCollection(file, path, State.IncludeState);
  if (opened != TCollectionOpen::Opened) {
    opening.End();
    persist::TellNotLoaded(View.Owner(), file, opened, TLoadKind::Command);
    return;
  }
  persist::TellOtherHolder(View.Owner(), path, file.Reader.OpenedFile());

  // The previous name stays while the category update may save the old
  // collection, which belongs to it.
  bool discarded = false;
  const uint16_t first = FirstLoadPosition(file.Header.Category, discarded);
  opening.End();
  if (first == 0) return;
  State.CurrentFileName = path;
  // Complete only once every record of the file is in the store.
  persist::HoldLoadedFile(State.Loaded, {path, file.Reader.OpenedFile(), false});
  if (file.Header.State) {
    persist::ApplyStateBlock(State, *file.Header.State);
    State.RebuildDialogData();
    // The block came after the discard; the discard's print title and whole
    // range win over what the block held, as when the block came first.
    if (discarded) ResetPrintForNewCollection();
    State.FieldNamesChanged = true;
    // Renews the labels and discards nothing, so there is nothing to cancel.
    static_cast<void>(UpdateCategory(0, TCategoryReason::Repaint, nullptr));
  }

  TBusyCursor reading;
  CloseTableWindow();
  TRecordStore& store = State.Store;
  store.MakeCurrent(FullSet);
  store.SetModified(first > 1);
  const auto endLoad = [&](uint16_t failedAt) {
    EndBrokenLoad(failedAt);
    reading.End();
  };
  if (!persist::ReadCollectionRecords(State, file, first, TLoadKind::Command, View.Owner(), endLoad)) return;

  store.MoveTo(FullSet, file.Header.State ? file.Header.HeldBackPosition : 1);
  View.ShowRecord();
  View.ShowSetName();
  View.SetCaption(State.CurrentFileName);
}
