#pragma once
// Inside the platform layer only: the Qt side of the controls.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>

#include "platform/Control.h"

class QFont;

// Where a control is made: its parent widget, whom it notifies, its font and
// the size of a layout unit in pixels.
struct TControlSite {
  QWidget* Area = nullptr;
  std::function<void(int id, uint16_t code)> Notify;
  const QFont* Font = nullptr;
  int Unit = 1;
  TWindow* Window = nullptr;  // the window that owns the control, if any
  int Group = 0;  // radio buttons of one group are exclusive
};

namespace platform {

TControlSite WindowSite(TWindow* window);

}  // namespace platform

struct TControl::TImpl {
  TControl* Self = nullptr;
  TControlKind Kind = TControlKind::Static;
  int Id = -1;
  unsigned Style = 0;
  std::string Text;  // caption of non-edit controls: ANSI, or a file name with SS_FILENAME
  QPointer<QWidget> Widget;
  const QWidget* Registered = nullptr;  // its key in the table of controls
  TWindow* Parent = nullptr;
  const QFont* Font = nullptr;  // the site's, when it gave one
  std::function<void(int id, uint16_t code)> Notify;
  int Group = 0;

  void Send(uint16_t code) const {
    if (Notify) Notify(Id, code);
  }
  bool Owns(const QWidget* widget) const;
};

namespace platform {

TControl* ControlOfWidget(const QWidget* widget);

// A caption for a widget that shows no mnemonic: "&x" becomes "x".
QString WithoutMnemonic(std::string_view ansi);

// At most bufferSize - 1 bytes of text, as a buffer of bufferSize holds them.
std::string TruncatedText(std::string text, size_t bufferSize);

}  // namespace platform
