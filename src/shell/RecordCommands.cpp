/*
 * Runs the user's record operations by letting the store decide and change first, then turning its
 * outcome into a message or a refresh of the display. A refusal shows at most a message and leaves
 * the display alone. Deleting differs in that it checks and asks before it calls the store.
 */
#include "shell/RecordCommands.h"

#include <string>

#include "base/Charset.h"
#include "commands/SessionView.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace shell {

void AddRecord(TRecordStore& store, TSessionView& display) {
  const std::string caption = base::Ansi("..neuen Datensatz aufnehmen..");
  switch (store.AddRecord()) {
    case TRecordStore::TAddOutcome::Added:
      // The store already holds the new record here, so the display is refreshed before the focus
      // goes to the first field.
      display.ShowRecord();
      display.FocusFirstField();
      return;
    case TRecordStore::TAddOutcome::InSelectionSet:
      platform::MessageBox(display.Owner(),
                           base::Ansi("In die Selektionsmenge kann kein\rneuer Datensatz aufgenommen werden!"), caption,
                           MB_ICONINFORMATION);
      return;
    case TRecordStore::TAddOutcome::StoreFull:
      // The limit named in the message is the present count of the full set, not a constant.
      platform::MessageBox(display.Owner(),
                           base::Ansi("Sie haben die Obergrenze an\rDatensätzen (") +
                               store::NumText(store.Count(FullSet)) + ") erreicht." + "\r" +
                               base::Ansi("Keine weiteren Eingaben möglich!"),
                           caption, MB_ICONINFORMATION);
      return;
    case TRecordStore::TAddOutcome::OutOfMemory:
      platform::MessageBox(display.Owner(), base::Ansi("Nicht genügend Speicher verfügbar!"), caption,
                           MB_ICONEXCLAMATION);
      return;
  }
}

void DeleteCurrentRecord(TRecordStore& store, TSessionView& display) {
  const TSet s = store.CurrentSet();
  // An empty set is answered before the question, so the user is never asked to confirm a delete
  // that has no record.
  if (store.Count(s) == 0) {
    platform::MessageBox(display.Owner(),
                         base::Ansi("Im Datenbestand sind keine\rDatensätze vorhanden.\rDaher kein Löschen möglich!"),
                         base::Ansi("..Datensatz löschen.."), MB_ICONINFORMATION);
    return;
  }
  // A set can hold records and still have no current one; that case ends without a message.
  if (!store.CurrentRecord()) return;  // no current record to delete
  const int answer = platform::MessageBox(
      display.Owner(),
      base::Ansi("Wollen Sie den aktuellen Datensatz\rin der ") + store::SetName(s) + base::Ansi(" wirklich löschen?"),
      base::Ansi("..aktuellen Datensatz löschen.."), MB_YESNO | MB_ICONQUESTION);
  // Nothing has changed up to this point, so a No needs no refresh.
  if (answer == IDNO) return;

  // Created after the question, so it does not cover the time the user takes to answer, and it
  // lives until the function ends.
  TBusyCursor busy;
  // The set name is shown again only for this outcome; the record is shown after every delete.
  if (store.DeleteCurrentRecord() == TRecordStore::TDeleteOutcome::DeletedLastSelected) display.ShowSetName();
  display.ShowRecord();
  // Follows the store's delete, as the table loses its row for a record that is already gone.
  if (display.TableOpen()) display.ShortenTable();
}

void SelectCurrentRecord(TRecordStore& store, TSessionView& display) {
  const std::string caption = base::Ansi("..Datensatz selektieren..");
  switch (store.SelectCurrentRecord()) {
    // After a move another record is current and its fields must be shown; without one, refreshing
    // the status is enough.
    case TRecordStore::TSelectOutcome::SelectedAndMoved: display.ShowRecord(); return;
    case TRecordStore::TSelectOutcome::SelectedLast: display.ShowStatus(); return;
    case TRecordStore::TSelectOutcome::InSelectionSet:
      platform::MessageBox(
          display.Owner(),
          base::Ansi("Direktes Selektieren von ein-\rzelnen Datensätzen ist in der\rSelektionsmenge nicht möglich!"),
          caption, MB_ICONINFORMATION);
      return;
    case TRecordStore::TSelectOutcome::SelectionFull:
      platform::MessageBox(
          display.Owner(),
          base::Ansi("Sie haben die Obergrenze an\rDatensätzen erreicht. Kein\rweiteres Selektieren möglich!"), caption,
          MB_ICONINFORMATION);
      return;
    case TRecordStore::TSelectOutcome::NoRecord: return;
  }
}

void SwitchSet(TRecordStore& store, TSessionView& display) {
  // When the store does not switch, the display still matches it and stays as it is.
  if (!store.SwitchSet()) return;
  display.ShowRecord();
  display.ShowSetName();
}

}  // namespace shell
