#pragma once
// The application object: creates the main window and, once it is set up,
// loads the accelerator table "SHORTCUTS".

#include <string_view>

#include "platform/Application.h"
#include "shell/ShellOperations.h"

class TClippingApp : public TApplication {
 public:
  explicit TClippingApp(std::string_view name, TShellOperations operations = DefaultShellOperations());

  void InitInstance() override;
  void InitMainWindow() override;

 private:
  TShellOperations Operations;
};
