#pragma once
// The main window. It owns the program's state, its controls and drawing
// tools for the whole run; every operation of the program starts from one of
// its handlers (the command map) and ends with its display operations.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands/ClippingHost.h"
#include "persist/ClippingState.h"
#include "persist/UpdateCategory.h"
#include "platform/Window.h"
#include "shell/MainLayout.h"
#include "shell/MainWindowView.h"
#include "shell/ShellOperations.h"

class TEdit;
class TStatic;

inline constexpr std::string_view MainWindowTitle = "Zettlbox v1.3";

class TClippingWindow : public TWindow, public TClippingHost {
 public:
  explicit TClippingWindow(TShellOperations operations = DefaultShellOperations());
  ~TClippingWindow() override;

  TClippingState State;
  // After State: what the operations hold (the table window) reads the
  // store and must go first.
  TShellOperations Operations;
  std::string PrinterInit;  // the bytes of the last confirmed print dialog
  bool Painted = false;
  uint16_t BrowseIndex = 0;  // position last read by the fetch keys

  // Framework hooks (ClippingWindow.cpp).
  void SetupWindow() override;
  void Paint(TDC& dc) override;
  [[nodiscard]] bool CanClose() override;
  void Command(uint16_t id) override;
  void Notify(int controlId, uint16_t code) override;
  void Activate(bool active, bool minimized) override;
  void MouseDown(TMouseButton button, int x, int y) override;
  void DoubleClick(int x, int y) override;
  void SysCommand(uint16_t id) override;
  void FilesDropped(const std::vector<std::string>& paths) override;

  // Display operations (ClippingWindow.cpp).
  TWindow* Owner() override { return this; }
  void ShowRecord() override;
  void ShowStatus() override;
  void ShowSetName() override;
  void ShowFieldNames() override;
  void ShowFieldName(int k, std::string_view name);
  void ShowCategoryChange(int previous, int current) override;
  void FocusFirstField() override;
  void SetCaption(std::string_view text) override;
  void DrawBitmap(TDC* dc, int x, int y, const TBitmap& bitmap, uint32_t rop);
  bool TableOpen() override;
  void ShortenTable() override;
  void CloseTableWindow() override;
  const TDrawingTools& Tools() const { return DrawingTools; }

  // Categories (CategoryUpdate.cpp). dc: the paint's context, or null to draw
  // on the window. True when the user cancelled the save question.
  bool UpdateCategory(int previous, TCategoryReason reason) override;
  bool UpdateCategory(int previous, TCategoryReason reason, TDC* dc);
  bool SelectCategory(int k);
  void LoadCategoryFile(int k);
  void SelectCategoryByMouse(int c);
  void LoadCategoryByMouse(int c);

  // Record editing and moves (RecordEditing.cpp). Fields are 1..6; 7 is none.
  int FocusedField() const;
  void WriteBackField(int k);
  void RestoreFields();
  void ConfirmField();         // Enter
  void FieldBack();            // Shift+Enter
  void ConfirmAndAddRecord();  // Ctrl+Enter
  void DiscardEdits();         // Esc
  void UndoField();            // Ctrl+U
  void FetchFromPrevious();    // Ctrl+Up
  void FetchFromNext();        // Ctrl+Down
  void FocusField(int n);      // Alt+1 .. Alt+6
  void UpKey();
  void DownKey();
  void PreviousRecord();
  void NextRecord();
  void TenRecordsBack();
  void TenRecordsForward();
  void FirstRecord();
  void LastRecord();
  void EditFieldNotified(int k);
  // Tints field k, or every field, while its text differs from the record.
  void ShowUnconfirmed(int k);
  void ShowUnconfirmed();

  // Commands of other folders, through Operations (ClippingWindow.cpp).
  void LoadCollection();
  void LoadCollectionFile(const std::string& path);
  void SaveCollection() override;
  void PrintRecords();
  void OpenManual();
  void ShowTable();
  void SearchRecords();
  void SortRecords();

  // Start and end (InfoBox.cpp, ExitDialog.cpp, ClippingWindow.cpp).
  void ExtendSystemMenu();
  void ShowInfoBox();
  [[nodiscard]] bool ExitDialog();  // true when the program may end
  void EndProgram();  // button 150

  // FieldNameDialog.cpp.
  void EditFieldName(int f);

  // The controls, for the operations and for tests.
  TEdit& Edit(int k) const;  // k = 1..6
  TStatic& FieldLabel(int k) const;
  TStatic& PositionDisplay() const { return *PositionLabel; }
  TStatic& SetLabel() const { return *SetNameLabel; }

 private:
  void CreateControls();
  void SetInitialState();
  void ApplyDefaultSettings();
  void DrawCategoryHighlight(int previous, int current, TDC* dc);

  TDrawingTools DrawingTools;
  TDC* CategoryDC = nullptr;  // the paint's context while the paint runs the category update
  TStatic* PositionLabel = nullptr;
  TStatic* SetNameLabel = nullptr;
  std::array<TStatic*, 6> FieldLabels{};
  std::array<TEdit*, 6> Edits{};
  TMainWindowView AccessView{*this};
};
