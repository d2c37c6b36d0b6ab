/*
 * Brings the session up and passes the save and settings commands on to persist. The order in
 * Start matters: flags and field names are preset, settings or defaults fill the state, the
 * dialogs' data is derived from it, and recovered work comes in before the first category update
 * shows the result. Steps that replace the settings are followed by RebuildDialogData, or the
 * dialogs would work on old values.
 */
#include "session/Session.h"

#include "manual/ListerWindow.h"
#include "persist/SaveCollection.h"
#include "persist/SettingsCommands.h"
#include "session/WorkKeeper.h"
#include "table/TableState.h"

TSession::TSession(TSessionView& view)
    : View(view),
      Manual(std::make_shared<TManualWindowState>()),
      TableWindow(std::make_unique<TTableState>()),
      Keeper(std::make_unique<TWorkKeeper>()) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
TSession::~TSession() = default;

void TSession::Start() {
  TRecordStore& store = State.Store;
  store.SetModified(false);
  State.OwnCategoryOnly = false;
  State.FieldNamesChanged = false;
  State.IncludeState = true;
  State.FieldNames = TFieldNames();
  if (!LoadSettings()) ApplyDefaultSettings();
  if (!store::IsCategory(State.Category)) State.Category = 1;
  store.ClearSelection();
  State.RebuildDialogData();
  KeepWork();
  // Work brought back is unsaved, but the start has no question about it,
  // and so nothing to cancel.
  const bool recovered = store.Modified();
  // UpdateCategory asks about a modified collection at Setup too, so the mark is lifted for the
  // call and put back after it.
  store.SetModified(false);
  static_cast<void>(UpdateCategory(0, TCategoryReason::Setup, nullptr));
  store.SetModified(recovered);
  View.SetCaption(State.CurrentFileName.empty() ? NoFileCaption : std::string_view(State.CurrentFileName));
}

// Field names are not set here, because Start has already reset them.
void TSession::ApplyDefaultSettings() {
  State.Category = 1;
  State.Store.DiscardAll();
  State.Search = TSearchSettings::Defaults();
  State.Sort = TSortSettings::Defaults();
  State.Print = TPrintSettings::Defaults();
  State.Table = TTableSettings::Defaults();
}

void TSession::SaveCollection() { persist::SaveCollection(State, View); }

// The start-up collection's state block may have changed the settings.
bool TSession::LoadSettings() {
  if (!persist::LoadSettings(State, View)) return false;
  State.RebuildDialogData();
  return true;
}

void TSession::SaveSettings() { persist::SaveSettings(State, View); }

void TSession::KeepWork() {
  if (Keeper->Start(State, View)) State.RebuildDialogData();
}
