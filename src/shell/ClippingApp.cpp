#include "shell/ClippingApp.h"

#include <memory>

#include "shell/ClippingWindow.h"
#include "shell/CommandMap.h"

TClippingApp::TClippingApp(std::string_view name, TShellOperations operations)
    : TApplication(name), Operations(std::move(operations)) {}

void TClippingApp::InitInstance() {
  TApplication::InitInstance();
  if (Status == 0) SetAccelerators(Shortcuts());
}

// The window takes the operations over: what they hold lives and dies with it.
void TClippingApp::InitMainWindow() { SetMainWindow(std::make_unique<TClippingWindow>(std::move(Operations))); }
