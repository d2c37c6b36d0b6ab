#pragma once
// The scripted user for tests: answers message boxes in order, drives
// dialogs through their real controls, holds the abort key, stands in for
// the printer and hears the beeps. At most one script is installed at a time; without one, the
// program talks to the real user.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StandIn.h"
#include "testing/DialogDriver.h"

struct TMessageBoxCall {
  std::string Text;     // ANSI, as passed
  std::string Caption;  // ANSI
  unsigned Style = 0;
};

struct TMessageBoxExpectation {
  std::optional<std::string> Text;     // UTF-8; checked when set
  std::optional<std::string> Caption;  // UTF-8; checked when set
  std::optional<unsigned> Style;       // checked when set
  int Answer = 1;
};

class TScriptedUser : public TUserStandIn {
 public:
  // Installed from construction to destruction.
  TScriptedUser();
  ~TScriptedUser() override;
  TScriptedUser(const TScriptedUser&) = delete;
  TScriptedUser& operator=(const TScriptedUser&) = delete;

  // The next message box gets this answer, whatever it says.
  TScriptedUser& Answer(int answer);
  // The next message box must show this text (UTF-8) and gets this answer.
  TScriptedUser& Expect(std::string_view textUtf8, int answer = 1);
  TScriptedUser& Expect(TMessageBoxExpectation expectation);
  // The message box scripted last runs this while it is up, before its answer.
  TScriptedUser& WhileShown(std::function<void()> action);

  // The next modal dialog is handed to this driver instead of the user. The
  // driver works on the dialog's real controls and ends it by pressing a button.
  TScriptedUser& OnDialog(std::function<void(TDialogDriver&)> driver);

  // The next print preview gets this answer (IDOK prints, IDCANCEL goes back).
  TScriptedUser& OnPreview(int answer);
  // The sheet counts of the previews shown, in order.
  const std::vector<int>& PreviewSheets() const;

  // AbortRequested() asks this; without it, the abort key is never held.
  void SetAbort(std::function<bool()> abortRequested);
  // Abort key held down from the n-th call of AbortRequested() on (1-based).
  void AbortFromCall(int n);
  int AbortCalls() const;

  // The printer channel writes to this file instead of the spooler, as to a
  // raw queue; an empty path makes the printer unavailable (opening fails).
  // The first job empties the file, later jobs are appended to it.
  void PrintToFile(std::string path);
  // The printer jobs finished since PrintToFile.
  int PrinterJobs() const;

  // The system beeps heard while the script was installed.
  int Beeps() const;

  const std::vector<TMessageBoxCall>& MessageBoxes() const;
  // Boxes and dialogs that came without an expectation, expectations that did
  // not match, and expectations left over. Empty when the script went as planned.
  std::vector<std::string> Problems() const;

  // What the platform asks (StandIn.h).
  [[nodiscard]] int AnswerMessageBox(std::string_view textAnsi, std::string_view captionAnsi, unsigned style) override;
  [[nodiscard]] std::optional<std::function<void(TDialog&)>> TakeDialogStep(std::string_view captionAnsi) override;
  [[nodiscard]] bool AskAbort() override;
  const std::optional<std::string>& PrinterFile() const override;
  [[nodiscard]] bool StartPrinterJob() override;  // true when the job must empty the file
  void EndPrinterJob() override;
  void HearBeep() override;
  [[nodiscard]] int AnswerPreview(int sheets) override;

 private:
  struct TStep {
    bool IsDialog = false;
    bool IsPreview = false;
    TMessageBoxExpectation Box;
    std::function<void()> WhileShown;
    std::function<void(TDialogDriver&)> Driver;
  };
  std::vector<TStep> Steps;
  size_t NextStep = 0;
  std::vector<TMessageBoxCall> Boxes;
  std::vector<std::string> Trouble;
  std::function<bool()> Abort;
  int AbortCount = 0;
  std::optional<std::string> Printer;
  bool PrinterUsed = false;
  int PrinterJobCount = 0;
  int BeepCount = 0;
  std::vector<int> Previews;
};
