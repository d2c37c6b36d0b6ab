#pragma once
// The place of a stand-in for the user. While one is installed, message boxes,
// dialogs, the abort keys and the printer ask it instead of the screen, the
// keyboard and the spooler. Only the test driver (testing/) installs
// one; the program itself never does.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TDialog;

class TUserStandIn {
 public:
  virtual ~TUserStandIn() = default;
  // The answer to a message box; text and caption are ANSI.
  [[nodiscard]] virtual int AnswerMessageBox(std::string_view textAnsi, std::string_view captionAnsi,
                                             unsigned style) = 0;
  // What to do with the dialog of this caption once it is open and hidden;
  // nothing: the dialog is not made and gives Cancel.
  [[nodiscard]] virtual std::optional<std::function<void(TDialog&)>> TakeDialogStep(std::string_view captionAnsi) = 0;
  [[nodiscard]] virtual bool AskAbort() = 0;
  // A file for the printer channel in place of the spooler; an empty path
  // makes the printer unavailable; nothing leaves the spooler in charge.
  virtual const std::optional<std::string>& PrinterFile() const = 0;
  // A job to that file begins (true: it must empty the file first) and ends.
  [[nodiscard]] virtual bool StartPrinterJob() = 0;
  virtual void EndPrinterJob() = 0;
  // The system beep sounded.
  virtual void HearBeep() = 0;
  // The answer to the print preview of this many sheets (IDOK prints).
  [[nodiscard]] virtual int AnswerPreview(int sheets) = 0;
};

namespace platform {

// The installed stand-in, null while the real user is there.
TUserStandIn* ActiveStandIn();
// Installs standIn (null: none). The caller keeps it alive while installed.
void SetActiveStandIn(TUserStandIn* standIn);

}  // namespace platform
