/*
 * Describes the about box and shows it modally, at start-up, from the system menu and through the
 * command map.
 */
#include "shell/InfoBox.h"

#include "shell/ClippingWindow.h"

namespace {

using enum TControlKind;

// The title, control 102, sits within the frame, control 106, with 4 units to spare on the left
// and right; the two have to move together.
constexpr TControlTemplate InfoBoxControls[] = {
    {BlackFrame, 106, "", 69, 12, 97, 16},
    {CenteredStatic, 102, "» Zettlbox Version 1.3 «", 73, 16, 89, 9},
    {Icon, 104, "#Programm", 27, 12, 18, 18},
    {Icon, 105, "Qz_icon", 190, 12, 18, 18},
    {CenteredStatic, 107,
     "Die kinderleicht zu bedienende Presse-Artikel-Verwaltung für das schnelle Auffinden von wichtigen "
     "\"Zeitungsschnipseln\".",
     13, 38, 207, 17},
    {Icon, 114, "#Programm", 190, 137, 18, 18},
    {Icon, 115, "Qz_icon", 27, 137, 18, 18},
    {PushButton, 1, "QZ - find' ich gut !!!", 65, 137, 104, 18},
};

}  // namespace

// A caption and a modal frame, but no system menu.
const TDialogTemplate InfoBoxTemplate{"INFO_BOX", "Wichtige Informationen", 41, 30, 234, 163, 0, InfoBoxControls};

void TClippingWindow::ShowInfoBox() {
  TDialog box(this, InfoBoxTemplate);
  static_cast<void>(box.Execute());  // its one button only closes it
}
