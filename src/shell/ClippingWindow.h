#pragma once
// The main window. It owns the session, which holds the program's state, and
// its own controls and drawing tools for the whole run; every operation of
// the program starts from one of its handlers (the command map) and shows
// itself through the window's view operations.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/SessionView.h"
#include "platform/Window.h"
#include "session/Session.h"
#include "shell/MainLayout.h"
#include "shell/MainWindowView.h"
#include "shell/SessionMaker.h"

class TEdit;
class TStatic;

inline constexpr std::string_view MainWindowTitle = "Zettlbox v1.3";

class TClippingWindow : public TWindow, public TSessionView {
  // Made before State, which refers into it.
  std::unique_ptr<TSession> OwnSession;

 public:
  explicit TClippingWindow(const TSessionMaker& makeSession = shell::MakeProgramSession);
  ~TClippingWindow() override;

  TSession& Session() { return *OwnSession; }
  TClippingState& State;  // the session's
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

  // The session's view (ClippingWindow.cpp; the category change in
  // CategoryHighlight.cpp).
  TWindow* Owner() override { return this; }
  void ShowRecord() override;
  void ShowStatus() override;
  void ShowSetName() override;
  void ShowFieldNames() override;
  void ShowFieldName(int k, std::string_view name);
  void ShowCategoryChange(int previous, int current, TDC* dc) override;
  void FocusFirstField() override;
  void SetCaption(std::string_view text) override;
  std::string FieldText(int k) const override;
  void DrawBitmap(TDC* dc, int x, int y, const TBitmap& bitmap, uint32_t rop);
  bool TableOpen() override;
  void ShortenTable() override;
  void CloseTableWindow() override;
  const TDrawingTools& Tools() const { return DrawingTools; }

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
  void DrawCategoryHighlight(int previous, int current, TDC& dc);

  TDrawingTools DrawingTools;
  TStatic* PositionLabel = nullptr;
  TStatic* SetNameLabel = nullptr;
  std::array<TStatic*, 6> FieldLabels{};
  std::array<TEdit*, 6> Edits{};
  TMainWindowView AccessView{*this};
};
