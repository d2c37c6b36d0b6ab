#include "shell/ExitDialog.h"

#include "platform/Cursor.h"
#include "shell/ClippingWindow.h"
#include "store/Bytes.h"

namespace {

using enum TControlKind;

// Neither button is the default; Enter still ends with 1 and Esc with 2.
constexpr TControlTemplate ExitDialogControls[] = {
    {PushButton, 1, "&Beenden", 13, 49, 50, 14},
    {PushButton, 2, "&Weiter", 78, 49, 50, 14},
    {CheckBox, SaveSettingsCheckBox, "&Einstellungen sichern", 41, 27, 79, 12},
    {Icon, 101, "#programm", 7, 22, 17, 17},
    {CenteredStatic, 102, "Haben Sie denn überhaupt schon Ihre KLEBEALBUM aktualisiert?", 22, 6, 114, 18},
};

}  // namespace

const TDialogTemplate ExitDialogTemplate{"ENDE_BOX", "Programm beenden", 90, 91, 140, 71, DS_SYSMENU,
                                         ExitDialogControls};

// The settings are written before the save question, so cancelling that
// question keeps the program running with the settings already saved.
bool TClippingWindow::ExitDialog() {
  uint8_t transfer[2] = {0, 0};
  TDialog dialog(this, ExitDialogTemplate);
  dialog.BindCheck(SaveSettingsCheckBox);
  dialog.SetTransfer(transfer, sizeof transfer);
  if (dialog.Execute() != 1) return false;
  {
    TBusyCursor busy;
    if (store::GetWord(transfer) == 1) OwnSession->SaveSettings();
  }
  return !OwnSession->UpdateCategory(State.Category, TCategoryReason::Switch, nullptr);
}
