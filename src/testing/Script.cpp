/*
 * Plays the part of the user from a queue of steps. Scripting calls append to Steps, and the
 * platform's questions take them from NextStep on, so boxes, dialogs and previews must come in the
 * order in which they were scripted. A question that does not fit the step at NextStep is noted in
 * Trouble, leaves that step waiting and gets a fallback answer, so the test can go on. Problems()
 * joins those notes with the steps not reached. The abort key, the printer and the beeps stay
 * outside the queue and have counters of their own.
 */
#include "testing/Script.h"

#include <utility>

#include "base/Charset.h"

namespace {

std::string Describe(std::string_view textAnsi, std::string_view captionAnsi) {
  return "\"" + base::AnsiToUtf8(textAnsi) + "\" (caption \"" + base::AnsiToUtf8(captionAnsi) + "\")";
}
}  // namespace

TScriptedUser::TScriptedUser() { platform::SetActiveStandIn(this); }

TScriptedUser::~TScriptedUser() {
  // Another script may have been installed since; the check keeps this one from removing it.
  if (platform::ActiveStandIn() == this) platform::SetActiveStandIn(nullptr);
}

TScriptedUser& TScriptedUser::Answer(int answer) {
  TMessageBoxExpectation box;
  box.Answer = answer;
  return Expect(std::move(box));
}

TScriptedUser& TScriptedUser::Expect(std::string_view textUtf8, int answer) {
  TMessageBoxExpectation box;
  box.Text = std::string(textUtf8);
  box.Answer = answer;
  return Expect(std::move(box));
}

TScriptedUser& TScriptedUser::Expect(TMessageBoxExpectation expectation) {
  // Steps are built in place: GCC's sanitizer build takes a moved step's
  // empty texts for unset memory.
  Steps.emplace_back().Box = std::move(expectation);
  return *this;
}

TScriptedUser& TScriptedUser::WhileShown(std::function<void()> action) {
  // Attaches to the newest step, so call it right after Answer or Expect: AnswerMessageBox is what
  // runs the action. With no step scripted yet, the action is dropped.
  if (!Steps.empty()) Steps.back().WhileShown = std::move(action);
  return *this;
}

TScriptedUser& TScriptedUser::OnDialog(std::function<void(TDialogDriver&)> driver) {
  TStep& step = Steps.emplace_back();
  step.IsDialog = true;
  step.Driver = std::move(driver);
  return *this;
}

TScriptedUser& TScriptedUser::OnPreview(int answer) {
  TStep& step = Steps.emplace_back();
  step.IsPreview = true;
  step.Box.Answer = answer;
  return *this;
}

const std::vector<int>& TScriptedUser::PreviewSheets() const { return Previews; }

int TScriptedUser::AnswerPreview(int sheets) {
  Previews.push_back(sheets);
  if (NextStep >= Steps.size() || !Steps[NextStep].IsPreview) {
    Trouble.push_back("unexpected print preview of " + std::to_string(sheets) + " sheets");
    // 2 is IDCANCEL, the answer that goes back without printing.
    return 2;
  }
  return Steps[NextStep++].Box.Answer;
}

void TScriptedUser::SetAbort(std::function<bool()> abortRequested) { Abort = std::move(abortRequested); }

void TScriptedUser::AbortFromCall(int n) {
  // AskAbort counts a call before it asks, so n = 3 gives false, false, true and then stays true.
  // AbortCount is not reset here; calls made earlier count towards n.
  SetAbort([this, n] { return AbortCount >= n; });
}

int TScriptedUser::AbortCalls() const { return AbortCount; }

void TScriptedUser::PrintToFile(std::string path) {
  Printer = std::move(path);
  // Resetting this makes the next job empty the new file instead of appending to it.
  PrinterUsed = false;
  PrinterJobCount = 0;
}

int TScriptedUser::PrinterJobs() const { return PrinterJobCount; }

// exchange returns the old flag while setting it: the first job after PrintToFile gets true, later
// ones false.
bool TScriptedUser::StartPrinterJob() { return !std::exchange(PrinterUsed, true); }

void TScriptedUser::EndPrinterJob() { ++PrinterJobCount; }

const std::vector<TMessageBoxCall>& TScriptedUser::MessageBoxes() const { return Boxes; }

std::vector<std::string> TScriptedUser::Problems() const {
  std::vector<std::string> problems = Trouble;
  // Steps from NextStep on were not consumed. Nothing is changed here, so a test may ask more than
  // once.
  for (size_t k = NextStep; k < Steps.size(); ++k) {
    const TStep& step = Steps[k];
    if (step.IsDialog)
      problems.push_back("a scripted dialog was never opened");
    else if (step.IsPreview)
      problems.push_back("a scripted print preview was never shown");
    else
      problems.push_back("an expected message box never came" +
                         (step.Box.Text ? ": \"" + *step.Box.Text + "\"" : std::string()));
  }
  return problems;
}

int TScriptedUser::AnswerMessageBox(std::string_view textAnsi, std::string_view captionAnsi,
                                    unsigned style) {
  // Recorded before the step is checked, so unexpected boxes show up in MessageBoxes() too.
  Boxes.push_back({std::string(textAnsi), std::string(captionAnsi), style});
  if (NextStep >= Steps.size() || Steps[NextStep].IsDialog || Steps[NextStep].IsPreview) {
    Trouble.push_back("unexpected message box " + Describe(textAnsi, captionAnsi));
    // The low four bits of the style choose the buttons. 0 is MB_OK, where OK (1) is the one
    // possible answer; other sets get IDCANCEL (2). So 0x30 gives 1 and 0x24 gives 2.
    return (style & 0x0Fu) == 0 ? 1 : 2;
  }
  const TStep step = Steps[NextStep++];  // a copy: the action may script more
  const TMessageBoxExpectation& box = step.Box;
  // NextStep has already moved on, so a box brought up by the action is answered by the following
  // step.
  if (step.WhileShown) step.WhileShown();
  // A mismatch is noted but the scripted answer is still given, so the program continues along the
  // planned path.
  if (box.Text && base::Ansi(*box.Text) != textAnsi)
    Trouble.push_back("message box " + Describe(textAnsi, captionAnsi) + " where \"" + *box.Text +
                      "\" was expected");
  if (box.Caption && base::Ansi(*box.Caption) != captionAnsi)
    Trouble.push_back("message box " + Describe(textAnsi, captionAnsi) + " where caption \"" +
                      *box.Caption + "\" was expected");
  if (box.Style && *box.Style != style)
    Trouble.push_back("message box " + Describe(textAnsi, captionAnsi) + " has style " +
                      std::to_string(style) + ", expected " + std::to_string(*box.Style));
  return box.Answer;
}

std::optional<std::function<void(TDialog&)>> TScriptedUser::TakeDialogStep(std::string_view captionAnsi) {
  if (NextStep >= Steps.size() || !Steps[NextStep].IsDialog) {
    Trouble.push_back("unexpected dialog \"" + base::AnsiToUtf8(captionAnsi) + "\"");
    return std::nullopt;
  }
  std::function<void(TDialogDriver&)> driver = Steps[NextStep++].Driver;
  // An empty function in a filled optional: the step was taken but has nothing to run. That
  // differs from nullopt, which means that no dialog was expected.
  if (!driver) return std::function<void(TDialog&)>();
  return [driver = std::move(driver)](TDialog& dialog) {
    TDialogDriver hand(dialog);
    driver(hand);
  };
}

bool TScriptedUser::AskAbort() {
  ++AbortCount;
  return Abort ? Abort() : false;
}

const std::optional<std::string>& TScriptedUser::PrinterFile() const { return Printer; }

int TScriptedUser::Beeps() const { return BeepCount; }
void TScriptedUser::HearBeep() { ++BeepCount; }
