#pragma once
// Inside the platform layer only: the meeting point of the program's plain
// types and Qt.

#include <QString>

#include <string>
#include <string_view>

class QWidget;
class TWindow;

// ANSI (code page 1252) to and from Qt's Unicode strings.
QString ToQString(std::string_view ansi);
std::string FromQString(const QString& text);

// The Qt widget behind a program window, or null.
QWidget* WidgetOf(TWindow* window);

// Every modal loop (dialog, message box) is bracketed by these, so that no
// accelerator acts while one is open and the owner is activated again after it.
void BeginModal();
void EndModal(TWindow* owner);
bool InModal();
