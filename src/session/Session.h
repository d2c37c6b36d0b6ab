#pragma once
// The session: the program state for the whole run, and the steps that change
// it as a whole: the category switch, the load, the save, the settings, and
// the commands of the other folders. It shows what it did through the main
// window's view. The steps a test must replace are virtual; the program runs
// this class itself.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "commands/SessionView.h"
#include "session/ClippingState.h"

class TDC;
struct TPen;
class TWorkKeeper;
struct TManualWindowState;
struct TTableState;

// Why the category update runs; Switch and Load behave alike.
enum class TCategoryReason { Repaint = 0, Switch = 1, Load = 2, Setup = 3 };

// What the window title names while no file is loaded.
inline constexpr std::string_view NoFileCaption = "QZ 6/92";

class TSession {
 public:
  explicit TSession(TSessionView& view);
  virtual ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  TClippingState State;

  // The start once the window is set up: the settings, or the defaults when
  // there are none; the dialogs' data; the work an earlier run left; the
  // first category update and the title.
  void Start();

  // The category update for the category now in State.Category
  // (CategoryUpdate.cpp): the save question for a modified collection (Yes
  // saves it under the previous category), the highlight on a change, and on
  // a refresh the field names, the discard of the records (Switch, Load) and
  // the print title. dc: the paint's context, or null outside a paint. True
  // when the user cancelled the save question; the category is then previous
  // again.
  [[nodiscard]] virtual bool UpdateCategory(int previous, TCategoryReason reason, TDC* dc);
  // The category keys and the pictures. SelectCategory is true when the user
  // cancelled the save question.
  bool SelectCategory(int k);
  void LoadCategoryFile(int k);
  void SelectCategoryByMouse(int c);
  void LoadCategoryByMouse(int c);

  // The load command (LoadSteps.cpp): the open dialog (only the current
  // category's files when OwnCategoryOnly is set, which it clears), then the
  // file replaces the collection after the category update, or is appended
  // to it when the user asks for that. A file that cannot be opened or is not
  // a collection file is reported and changes nothing. The file's state
  // block, when IncludeState asks for it, takes effect only once the load is
  // certain.
  virtual void LoadCollection();
  // The same for a file chosen elsewhere (the command line, a drop):
  // everything after the dialog, its questions and messages included.
  virtual void LoadCollectionFile(const std::string& path);
  // Button 110 and the save question's Yes.
  virtual void SaveCollection();
  // True when a settings file was read (and its collection loaded); false
  // lets the defaults apply.
  [[nodiscard]] virtual bool LoadSettings();
  virtual void SaveSettings();  // from the exit dialog
  // Offers the unsaved work an earlier run left, then keeps this run's own
  // in the recovery file until the session goes.
  virtual void KeepWork();

  // The commands of the other folders (Commands.cpp).
  virtual void PrintRecords();
  virtual void OpenManual(const TPen& captionPen);
  virtual void ShowTable();
  virtual void SearchRecords();
  virtual void SortRecords();
  [[nodiscard]] virtual bool TableOpen();
  virtual void ShortenTable();      // one row fewer after a delete
  virtual void CloseTableWindow();  // when the category changes

 protected:
  TSessionView& View;

 private:
  void ApplyDefaultSettings();
  [[nodiscard]] uint16_t FirstLoadPosition(int fileCategory, bool& discarded);
  void EndBrokenLoad(uint16_t failedAt);
  void ResetPrintForNewCollection();

  // After State: each reads the store and goes before it.
  std::shared_ptr<TManualWindowState> Manual;
  std::unique_ptr<TTableState> TableWindow;
  std::unique_ptr<TWorkKeeper> Keeper;
};
