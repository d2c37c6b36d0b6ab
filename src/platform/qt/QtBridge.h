#pragma once
// Inside the platform layer only: the meeting point of the program's plain
// types and Qt.

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

class QKeyEvent;
class QWidget;
class TDialog;
class TWindow;

namespace platform {

// ANSI (code page 1252) to and from Qt's Unicode strings. Characters that
// code page 1252 lacks become '?'.
QString ToQString(std::string_view ansi);
std::string FromQString(const QString& text);
// A file name or path as the file system names it: its bytes read as UTF-8,
// or as ANSI when they are no UTF-8.
QString FileNameToQString(std::string_view name);
// OEM (code page 437) bytes as shown by the fixed-pitch font.
QString OemToQString(std::string_view oem);
// A caption with '&' marks for Qt, which reads them the same way.
QString MnemonicText(std::string_view ansi);

// The Qt widget behind a program window (its top-level frame), or null.
QWidget* WidgetOf(TWindow* window);
// The program window whose frame holds widget, or null (dialogs, boxes).
TWindow* WindowOfWidget(const QWidget* widget);

// Every modal loop (dialog, message box) is bracketed by these, so that no
// accelerator acts while one is open and the owner is activated again after it
// (its Activate hook runs when the last modal loop ends).
void BeginModal();
void EndModal(TWindow* owner);
bool InModal();
// Whether a modal loop began since the last call.
[[nodiscard]] bool TakeModalMark();

// A modal dialog or box has no minimise box, but some window managers offer
// one anyway; minimised, it would leave the program blocked with nothing in
// sight. This brings window back as soon as it is minimised.
void KeepFromMinimising(QWidget* window);

// True when nobody could answer a real modal loop (the offscreen platform):
// such a loop must not start, or a test would hang.
bool NoInteractiveDisplay();

// The fonts: SYSTEM_FONT, OEM_FIXED_FONT and the fonts of controls on
// windows and in dialogs.
const QFont& SystemFont();
const QFont& OemFixedFont();
const QFont& WindowControlFont();
const QFont& DialogControlFont();

// Key events as virtual keys and FSHIFT/FCONTROL/FALT bits; false for keys
// without a virtual key (modifiers alone, unknown keys).
[[nodiscard]] bool VirtualKeyOf(const QKeyEvent& event, uint16_t& vk, uint8_t& modifiers);
int QtKeyOf(uint16_t vk);  // 0 when none
// A simulated press and release of a key at a widget (Simulate.h).
void SimulateKeyAt(QWidget* target, uint16_t vk, uint8_t modifiers);
// The widget of an open dialog; null while it is not open.
QWidget* DialogWidget(const TDialog& dialog);

// Scaled icon from the resources, null pixmap-less image when missing.
QImage IconImage(std::string_view name);

// The picture at path decoded as format ("BMP", "PNG", both built into Qt's
// GUI library); a null image when it is not one. No image-format plugin is
// asked, so none is loaded.
[[nodiscard]] QImage DecodePicture(const QString& path, const char* format);
// The resource folder/name.suffix, decoded as format; resource names ignore
// case, so only a name in other letter case needs the folder looked through.
[[nodiscard]] QImage DecodeResource(const QString& folder, const QString& name, const QString& suffix,
                                    const char* format);

// Writes a line to the diagnostic stream (stderr).
void ReportProblem(const std::string& text);

}  // namespace platform
