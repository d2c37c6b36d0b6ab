#pragma once
// The program's pictures, each drawn at its final size.
#include <QImage>
#include <QString>

constexpr int kButtonWidth = 93;
constexpr int kButtonHeight = 59;

QImage DrawButton(int category);  // "btn-1" .. "btn-6"
QImage DrawTitle(int category);   // "titel-1" .. "titel-6"
QImage DrawProgramIcon(int size); // "#Programm" at 32, the desktop icon at other sizes
QString ProgramIconSvg();         // the desktop icon, scalable
QImage DrawClippingIcon();        // "Qz_icon"
QImage DrawBusyCursor();          // "Busy", hot spot at 15,15

// The top band of the main window as the program paints it, with category
// current, for looking at the pictures where they will be seen.
QImage DrawMockup(int category);
