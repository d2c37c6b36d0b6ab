#pragma once
// The application object: the message loop, the main window and the
// accelerator table.
//
// Accelerators: a key of the table gives its command to the window that has
// the keyboard when that window answers the command (TWindow::AnswersCommand),
// otherwise to the main window. An entry matches only with exactly its
// modifiers. The table applies to every key pressed in the program's windows
// before their controls see it, so table keys never reach an edit field and a
// button's underlined letter does nothing of its own; Tab does not move the
// focus between controls of a window. No accelerator acts while a modal
// dialog or message box is open. Keys not in the table reach the focused
// control (or the window's KeyDown) as usual; Alt+F4 closes the window.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Keys.h"

class TWindow;

struct TAccelerator {
  uint16_t Key = 0;       // virtual-key code
  uint8_t Modifiers = 0;  // FSHIFT | FCONTROL | FALT
  uint16_t Command = 0;
};

class TApplication {
 public:
  // Makes the window system's application object when none exists yet.
  explicit TApplication(std::string_view name);
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The program's command line, for the application object made next, which
  // takes the window system's own options (-platform, -style, ...) out of it.
  // argc and argv must outlive that object. Without a call there is none.
  static void SetCommandLine(int& argc, char** argv);
  // What the window system left of that command line, the program's name
  // excluded, as the bytes given; empty when this object made no window
  // system of its own.
  std::vector<std::string> Arguments() const;

  static TApplication* Current();
  const std::string& Name() const;

  // Instance set-up: by default InitMainWindow, then creates the main window
  // (its SetupWindow runs, it is shown).
  virtual void InitInstance();
  // Must give the main window through SetMainWindow.
  virtual void InitMainWindow() {}
  void SetMainWindow(std::unique_ptr<TWindow> window);
  TWindow* MainWindow() const;

  // Runs InitInstance and, while Status is 0, the message loop until
  // PostQuitMessage or the main window's destruction; the exit code.
  [[nodiscard]] int Run();
  int Status = 0;

  // A modeless top-level window that the application owns: creates it and
  // deletes it after its destruction. Returns the window (null when it could
  // not be created).
  TWindow* CreateWindow(std::unique_ptr<TWindow> window);

  void SetAccelerators(std::span<const TAccelerator> table);
  std::span<const TAccelerator> Accelerators() const;
  // The command of that key, or 0.
  uint16_t FindAccelerator(uint16_t vk, uint8_t modifiers) const;
  // Routes a key as the message loop does for receiver (the window that has
  // the keyboard): true when it was an accelerator and its command went out.
  [[nodiscard]] bool TranslateAccelerator(TWindow* receiver, uint16_t vk, uint8_t modifiers);

  struct TImpl;
  TImpl& Impl() const { return *App; }  // platform use only

 private:
  std::unique_ptr<TImpl> App;
};

namespace platform {

// Ends the message loop with this exit code.
void PostQuitMessage(int code);

// Delivers what is queued (paints, sizes, activations, deferred deletions)
// without waiting; for tests and for code that must see the screen current.
void ProcessPendingMessages();

}  // namespace platform
