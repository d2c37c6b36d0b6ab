/*
 * Runs a search from the dialog to the display of its result. SearchRecords checks that there is
 * something to search, asks for the settings and prepares the query. Scan then settles where hits
 * go and where to start, lets ScanCurrentSet do the matching, and either makes the hits the
 * current set or reports that there are none. The store is always changed before the display is
 * refreshed from it.
 */
#include "search/SearchRecords.h"

#include <string>

#include "base/Charset.h"
#include "commands/SessionView.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "search/SearchScan.h"
#include "store/RecordStore.h"

namespace search {

namespace {

std::string Caption() { return base::Ansi("..Datensätze suchen.."); }

void Inform(TSessionView& display, const std::string& text, const std::string& caption) {
  platform::MessageBox(display.Owner(), text, caption, MB_ICONINFORMATION);
}

// Any answer but No counts as yes.
bool AskYes(TSessionView& display, const std::string& text) {
  return platform::MessageBox(display.Owner(), text, Caption(), MB_YESNO | MB_ICONQUESTION) != IDNO;
}

// Where the hits go: behind the existing selection only when the user wants
// it and there is room; otherwise they replace it.
uint16_t FirstFreePosition(const TRecordStore& store, TSessionView& display) {
  const uint16_t selected = store.Count(SelectionSet);
  // These cases return 0 without asking: a search within a set other than the full one, an empty
  // selection, and a full one.
  if (store.CurrentSet() != FullSet || selected == 0 || selected >= MaxRecords) return 0;
  const bool append = AskYes(display, base::Ansi("Sollen ggf. gefundene Datensätze\ran das Ende der bestehenden\r"
                                                 "Selektionsmenge angehängt werden?"));
  // With 12 records selected, yes returns 12 and keeps them; no returns 0, so hits are written
  // from the beginning.
  return append ? selected : 0;
}

void MakeSelectionCurrent(TRecordStore& store, uint16_t found, TSessionView& display) {
  store.MakeSelection(found);
  store.MakeCurrent(SelectionSet);
  store.SetModified(true);
  display.ShowRecord();
  display.ShowSetName();
}

void ReportNothingFound(TRecordStore& store, TSessionView& display) {
  const std::string nothing = base::Ansi("Keinen Datensatz mit den\rangegebenen Daten gefunden.");
  // With no selection to lose, a plain message is enough and the question below is skipped.
  if (store.Count(SelectionSet) == 0) {
    Inform(display, nothing, Caption());
    return;
  }
  if (AskYes(display, nothing + base::Ansi("\r\rSoll die Selektionsmenge\rtrotzdem erhalten bleiben?"))) return;
  store.ClearSelection();
  display.ShowRecord();
  display.ShowSetName();
}

void Scan(TRecordStore& store, const TSearchSettings& settings, const TSearchQuery& query,
          TSessionView& display) {
  const uint16_t found = FirstFreePosition(store, display);
  // Record numbers start at 1; otherwise the scan starts from the current record of the set being
  // searched.
  const uint16_t start = settings.FromStart == 1 ? 1 : store.Current(store.CurrentSet());
  const TScanOutcome outcome = ScanCurrentSet(store, query, start, found);
  // Returning here skips MakeSelection and MakeCurrent, so the current set stays the one that was
  // searched.
  if (outcome.Aborted) {
    Inform(display, base::Ansi("Manueller Abbruch des Suchvorgangs!"), Caption());
    return;
  }
  // The limit is reported only if the scan stopped before record MaxRecords; at that record
  // nothing was left to examine.
  if (outcome.Found >= MaxRecords && outcome.LastExamined < MaxRecords)
    Inform(display,
           base::Ansi("Sie haben die Obergrenze an \rDatensätzen (") + std::to_string(outcome.Found) +
               base::Ansi(") erreicht.\rKeine weiteren Selektionen möglich!"),
           base::Ansi("..neuen Datensatz selektieren.."));
  if (outcome.Found > 0)
    MakeSelectionCurrent(store, outcome.Found, display);
  else
    ReportNothingFound(store, display);
}

}  // namespace

void SearchRecords(TRecordStore& store, TSearchSettings& settings, TSessionView& display,
                   const TSearchDialog& dialog) {
  if (store.Count(store.CurrentSet()) == 0) {
    Inform(display,
           base::Ansi("In der ") + store::SetName(store.CurrentSet()) +
               base::Ansi(" sind\rkeine Datensätze vorhanden.\rDaher kein Suchen möglich!"),
           Caption());
    return;
  }
  // The dialog is a callback that may write to settings before it is cancelled, so they are put
  // back from this copy.
  const TSearchSettings before = settings;
  if (dialog(display.Owner(), settings) != IDOK) {
    settings = before;
    return;
  }
  // An empty expression would be found at place 0 of any field. The settings confirmed with OK are
  // kept all the same.
  if (settings.Expression().empty()) return;
  const TSearchQuery query = TSearchQuery::From(settings);
  // Without a chosen field MatchesFields is false for every record, so a scan could find nothing.
  if (query.FieldCount == 0) {
    Inform(display, base::Ansi("Es wurde kein Feld ausgewählt.\rDaher kein Suchen möglich!"), Caption());
    return;
  }
  TBusyCursor busy;
  Scan(store, settings, query, display);
}

}  // namespace search
