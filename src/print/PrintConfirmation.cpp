/*
 * Shows the measures of a print job in a modal dialog and returns the id of the button that closed
 * it. RunPrintConfirmation builds the dialog from a static template, and TConfirmation fills in
 * the text and handles the two extra buttons.
 */
#include "print/PrintConfirmation.h"

#include <algorithm>

#include "platform/Dialog.h"
#include "platform/MessageBox.h"

namespace print {

namespace {

using K = TControlKind;

constexpr TControlTemplate kControls[] = {
    {K::Static, 100, "", 10, 8, 232, 84},
    {K::DefPushButton, IDOK, "&Drucken", 10, 98, 54, 14},
    {K::PushButton, IDPREVIEW, "&Vorschau...", 69, 98, 54, 14},
    {K::PushButton, IDCHOOSEPRINTER, "Drucke&r...", 128, 98, 54, 14},
    {K::PushButton, IDCANCEL, "&Abbrechen", 188, 98, 54, 14},
};

constexpr TDialogTemplate kConfirmation{"DRUCK_OK", "..Datensätze drucken..", 40, 30, 252, 120, DS_SYSMENU,
                                        kControls};

class TConfirmation final : public TDialog {
 public:
  TConfirmation(TWindow* owner, std::string text) : TDialog(owner, kConfirmation), Text(std::move(text)) {}

  void SetupDialog() override {
    // Callers break lines with a carriage return; the text control is given line feeds instead.
    std::replace(Text.begin(), Text.end(), '\r', '\n');
    Control(100)->SetText(Text);
  }
  void Command(int id) override {
    // These two buttons close the dialog with their own id, which Execute then returns.
    if (id == IDPREVIEW || id == IDCHOOSEPRINTER) EndDialog(id);
  }

 private:
  std::string Text;
};

}  // namespace

int RunPrintConfirmation(TWindow* owner, const std::string& text) {
  TConfirmation dialog(owner, text);
  return dialog.Execute();
}

}  // namespace print
