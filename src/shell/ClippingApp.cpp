#include "shell/ClippingApp.h"

#include <memory>

#include "shell/ClippingWindow.h"
#include "shell/CommandMap.h"

TClippingApp::TClippingApp(std::string_view name, TShellOperations operations)
    : TApplication(name), Operations(std::move(operations)) {}

void TClippingApp::OpenAtStart(std::string path) { FileToOpen = std::move(path); }

void TClippingApp::InitInstance() {
  TApplication::InitInstance();
  if (Status != 0) return;
  SetAccelerators(Shortcuts());
  if (FileToOpen.empty() || !MainWindow()) return;
  platform::ProcessPendingMessages();  // the window on the screen before any question
  static_cast<TClippingWindow*>(MainWindow())->LoadCollectionFile(FileToOpen);
}

// The window takes the operations over: what they hold lives and dies with it.
void TClippingApp::InitMainWindow() {
  auto window = std::make_unique<TClippingWindow>(std::move(Operations));
  window->State.FileGivenAtStart = !FileToOpen.empty();
  SetMainWindow(std::move(window));
}
