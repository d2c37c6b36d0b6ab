#pragma once
// The application object: creates the main window and, once it is set up,
// loads the accelerator table "SHORTCUTS".

#include <string>
#include <string_view>

#include "platform/Application.h"
#include "shell/SessionMaker.h"

class TClippingApp : public TApplication {
 public:
  explicit TClippingApp(std::string_view name);  // the program's own session
  TClippingApp(std::string_view name, TSessionMaker makeSession);

  // A collection to load once the main window is up, in place of the
  // settings' start-up collection; as the bytes given, relative or full.
  void OpenAtStart(std::string path);

  void InitInstance() override;
  void InitMainWindow() override;

 private:
  TSessionMaker MakeSession;
  std::string FileToOpen;
};
