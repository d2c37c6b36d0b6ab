/*
 * Lets the user pick a printer from a list and stores the choice. ChoosePrinterDialog fetches the
 * printers first and opens the dialog only if there are some. The dialog leaves the chosen name in
 * Picked, which is read after Execute returns and handed to platform::ChoosePrinter. Failing to
 * list or to store is reported in a message box.
 */
#include "print/PrinterChoiceDialog.h"

#include <string>
#include <vector>

#include "base/Charset.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/PrinterChoice.h"

namespace print {

namespace {

using K = TControlKind;

constexpr int kList = 100;
constexpr int kNote = 110;

constexpr TControlTemplate kControls[] = {
    {K::Static, -1, "&Drucker:", 8, 6, 120, 9},
    {K::ListBox, kList, "", 8, 16, 188, 80, LBS_NOTIFY},
    {K::Static, kNote, "", 8, 100, 188, 20},
    {K::DefPushButton, IDOK, "OK", 204, 16, 46, 14},
    {K::PushButton, IDCANCEL, "&Abbrechen", 204, 34, 46, 14},
};

constexpr TDialogTemplate kChoice{"DRUCKER_BOX", "..Drucker wählen..", 40, 30, 258, 126, DS_SYSMENU, kControls};

// An entry as the list shows it: the name, then what the service calls it.
std::string EntryText(const TPrinterEntry& printer) {
  std::string text = printer.Name;
  // A description equal to the name is left out, so the name does not appear twice.
  if (!printer.Description.empty() && printer.Description != printer.Name)
    text += "  (" + base::Ansi(printer.Description) + ")";
  if (printer.IsDefault) text += base::Ansi("  – Standard");
  return text;
}

// Holds the printer list by reference, so the caller's vector must outlive the dialog and stay
// unchanged while it runs.
class TChoice final : public TDialog {
 public:
  TChoice(TWindow* owner, const std::vector<TPrinterEntry>& printers, std::string current)
      : TDialog(owner, kChoice), Printers(printers), Current(std::move(current)) {}

  void SetupDialog() override {
    TListBox* list = ListBox(kList);
    int selected = -1;
    for (size_t k = 0; k < Printers.size(); ++k) {
      list->AddString(EntryText(Printers[k]));
      // With no choice stored, the default printer is marked. A stored name that is no longer
      // listed marks nothing, even if a default exists.
      const bool current = Current.empty() ? Printers[k].IsDefault : Printers[k].Name == Current;
      if (current) selected = static_cast<int>(k);
    }
    static_cast<void>(list->SetSelIndex(selected));  // an entry, or -1 for none
    Control(kNote)->SetText(base::Ansi("Die Wahl gilt, bis Sie einen anderen Drucker wählen."));
    FocusControl(kList);
  }
  void Notify(int id, uint16_t code) override {
    if (id == kList && code == LBN_DBLCLK) Ok();
  }
  void Ok() override {
    const int index = ListBox(kList)->GetSelIndex();
    // Rows were added in vector order to a list without a sort style, so the row number is also
    // the index into Printers. With no row selected, Picked stays empty.
    if (index >= 0) Picked = Printers[static_cast<size_t>(index)].Name;
    EndDialog(IDOK);
  }

  std::string Picked;

 private:
  const std::vector<TPrinterEntry>& Printers;
  std::string Current;
};

}  // namespace

bool ChoosePrinterDialog(TWindow* owner) {
  const std::string caption = base::Ansi("..Drucker wählen..");
  std::vector<TPrinterEntry> printers;
  std::string reason;
  if (!platform::ListPrinters(printers, reason)) {
    platform::MessageBox(owner, base::Ansi("Die Drucker können nicht aufgelistet werden.\r") + reason, caption,
                         MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (printers.empty()) {
    platform::MessageBox(owner, base::Ansi("Der Druckdienst kennt keinen Drucker."), caption,
                         MB_OK | MB_ICONINFORMATION);
    return false;
  }
  TChoice dialog(owner, printers, platform::ChosenPrinter());
  // OK without a selected row also ends here, silently, just as Cancel does.
  if (dialog.Execute() != IDOK || dialog.Picked.empty()) return false;
  // True is returned only once the choice has been stored, so a failed store counts as no choice.
  if (platform::ChoosePrinter(dialog.Picked)) return true;
  platform::MessageBox(owner, base::Ansi("Die Wahl des Druckers kann nicht gespeichert werden."),
                       base::Ansi("Ein-/Ausgabe-Fehler"), MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace print
