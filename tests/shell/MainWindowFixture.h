#pragma once
// The real program on the offscreen display: the application object with its
// main window, whose session records that the operations of other folders
// ran. The about box of the start is answered; every other box and dialog
// must be scripted by the test.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "shell/ClippingApp.h"
#include "shell/ClippingWindow.h"
#include "support/ScriptedTest.h"
#include "testing/Simulate.h"

class MainWindowTest;

// The program's session with the operations of other folders recorded in
// place of running them; the category update and the record commands are
// the program's own.
class TRecordingSession : public TSession {
 public:
  TRecordingSession(TSessionView& view, MainWindowTest& test) : TSession(view), Test(test) {}

  void LoadCollection() override;
  void LoadCollectionFile(const std::string& path) override;
  void SaveCollection() override;
  bool LoadSettings() override;
  void SaveSettings() override { Note("SaveSettings"); }
  void KeepWork() override {}  // no recovery file from these tests
  void PrintRecords() override { Note("PrintRecords"); }
  void OpenManual(const TPen&) override { Note("OpenManual"); }
  void ShowTable() override { Note("ShowTable"); }
  void SearchRecords() override { Note("SearchRecords"); }
  void SortRecords() override { Note("SortRecords"); }
  bool TableOpen() override;
  void ShortenTable() override { Note("ShortenTable"); }
  void CloseTableWindow() override;

 private:
  void Note(const char* name);
  MainWindowTest& Test;
};

class MainWindowTest : public ScriptedTest {
 protected:
  friend class TRecordingSession;
  // What LoadSettings does in the test; by default it finds no file.
  std::function<bool(TClippingState&)> Settings = [](TClippingState&) { return false; };
  bool TableIsOpen = false;
  // The program's own session in place of the recording one.
  bool UseProgramSession = false;
  std::vector<std::string> Calls;
  // Category and OwnCategoryOnly when LoadCollection ran, the category when
  // SaveCollection ran.
  int CategoryAtLoad = 0;
  bool OwnCategoryAtLoad = false;
  int CategoryAtSave = 0;

  TSessionMaker RecordingSessions() {
    return [this](TSessionView& view) { return std::make_unique<TRecordingSession>(view, *this); };
  }

  // Starts the program as the user does, up to the first paint.
  TClippingWindow& Start() {
    User.OnDialog([this](TDialogDriver& box) {
      Calls.push_back("InfoBox");
      EXPECT_EQ(box.Caption(), "Wichtige Informationen");
      box.Click(1);
    });
    App = UseProgramSession ? std::make_unique<TClippingApp>("Zettlbox")
                            : std::make_unique<TClippingApp>("Zettlbox", RecordingSessions());
    App->InitInstance();
    Window = static_cast<TClippingWindow*>(App->MainWindow());
    platform::ProcessPendingMessages();
    return *Window;
  }

  void TearDown() override {
    App.reset();
    ScriptedTest::TearDown();
  }

  // n records in the full set, field k of record i holding "r<i>f<k>"; the
  // record at current is shown.
  void Fill(int n, int current = 1, bool modified = false) {
    TRecordStore& store = Window->State.Store;
    for (int i = 1; i <= n; ++i) {
      TArticle* record = store.AllocateRecordAt(static_cast<uint16_t>(i));
      ASSERT_NE(record, nullptr);
      for (int k = 1; k <= 6; ++k) record->SetField(k, Text(i, k));
    }
    store.ResizeFullSet(static_cast<uint16_t>(n));
    store.MoveTo(FullSet, static_cast<uint16_t>(current));
    store.SetModified(modified);
    Window->ShowRecord();
  }
  static std::string Text(int i, int k) { return "r" + std::to_string(i) + "f" + std::to_string(k); }

  void Key(uint16_t vk, uint8_t modifiers = 0) {
    SimulateKey(*Window, vk, modifiers);
    platform::ProcessPendingMessages();
  }
  void Type(std::string_view utf8) { SimulateTyping(*Window, utf8); }
  void Click(int x, int y) {
    SimulateClick(*Window, x, y);
    platform::ProcessPendingMessages();
  }
  void DoubleClick(int x, int y) {
    SimulateDoubleClick(*Window, x, y);
    platform::ProcessPendingMessages();
  }
  void ClickButton(int id) {
    auto* button = dynamic_cast<TButton*>(Window->Control(id));
    ASSERT_NE(button, nullptr) << "button " << id;
    button->Click();
    platform::ProcessPendingMessages();
  }

  TRecordStore& Store() { return Window->State.Store; }
  uint16_t Current() { return Store().Current(Store().CurrentSet()); }
  std::string EditText(int k) { return Window->Edit(k).GetText(); }
  std::string Label(int k) { return Window->FieldLabel(k).GetText(); }

  std::unique_ptr<TClippingApp> App;
  TClippingWindow* Window = nullptr;
};

inline void TRecordingSession::Note(const char* name) { Test.Calls.push_back(name); }

inline void TRecordingSession::LoadCollection() {
  Note("LoadCollection");
  Test.CategoryAtLoad = State.Category;
  Test.OwnCategoryAtLoad = State.OwnCategoryOnly;
}

inline void TRecordingSession::LoadCollectionFile(const std::string& path) {
  Test.Calls.push_back("LoadCollectionFile " + path);
}

inline void TRecordingSession::SaveCollection() {
  Note("SaveCollection");
  Test.CategoryAtSave = State.Category;
}

inline bool TRecordingSession::LoadSettings() {
  Note("LoadSettings");
  return Test.Settings(State);
}

inline bool TRecordingSession::TableOpen() { return Test.TableIsOpen; }

inline void TRecordingSession::CloseTableWindow() {
  Note("CloseTableWindow");
  Test.TableIsOpen = false;
}

// The save question of the category update.
inline TMessageBoxExpectation SaveQuestion(int answer, const char* setName = "Gesamtmenge") {
  return {std::string("Soll der aktuelle Datenbestand in der\r") + setName + " zuvor abgespeichert werden?",
          "..gesamten Datenbestand löschen..", MB_YESNOCANCEL | MB_ICONSTOP, answer};
}
