/*
 * Creates the main window around the session maker, sets the shortcuts and loads the file given,
 * if there is one. OpenAtStart has to be called before the start-up, because both Init methods
 * read FileToOpen.
 */
#include "shell/ClippingApp.h"

#include <memory>

#include "shell/ClippingWindow.h"
#include "shell/CommandMap.h"

TClippingApp::TClippingApp(std::string_view name) : TClippingApp(name, shell::MakeProgramSession) {}

TClippingApp::TClippingApp(std::string_view name, TSessionMaker makeSession)
    : TApplication(name), MakeSession(std::move(makeSession)) {}

void TClippingApp::OpenAtStart(std::string path) { FileToOpen = std::move(path); }

void TClippingApp::InitInstance() {
  TApplication::InitInstance();
  if (Status != 0) return;
  SetAccelerators(shell::Shortcuts());
  if (FileToOpen.empty() || !MainWindow()) return;
  platform::ProcessPendingMessages();  // the window on the screen before any question
  // The cast holds because InitMainWindow installs a TClippingWindow.
  static_cast<TClippingWindow*>(MainWindow())->Session().LoadCollectionFile(FileToOpen);
}

void TClippingApp::InitMainWindow() {
  auto window = std::make_unique<TClippingWindow>(MakeSession);
  // Set before the move below, after which window is empty.
  window->State.FileGivenAtStart = !FileToOpen.empty();
  SetMainWindow(std::move(window));
}
