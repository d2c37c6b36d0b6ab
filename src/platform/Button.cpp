/*
 * Puts a Qt push button behind the TControl interface. The constructors hand MakeButton to the
 * base class, which supplies the control data it fills in; a Qt click then becomes BN_CLICKED
 * through impl.Send.
 */
#include "platform/Button.h"

#include <QPushButton>

#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"

namespace {

void MakeButton(TControl::TImpl& impl, const TControlSite& site, std::string_view text) {
  auto* button = new QPushButton(platform::MnemonicText(text), site.Area);
  button->setAutoDefault(impl.Kind == TControlKind::DefPushButton);
  button->setDefault(impl.Kind == TControlKind::DefPushButton);
  // The lambda keeps a reference to impl, so impl must outlive the button's last click; the
  // connection ends with the button.
  QObject::connect(button, &QPushButton::clicked, button, [&impl] { impl.Send(BN_CLICKED); });
  impl.Widget = button;
}

}  // namespace

TButton::TButton(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h, bool isDefault)
    : TControl(platform::WindowSite(parent), MakeButton,
               isDefault ? TControlKind::DefPushButton : TControlKind::PushButton, id, text, x, y, w, h, 0) {
  // Only the automatic default is switched off here; the default flag that MakeButton set for
  // DefPushButton stays.
  if (auto* button = qobject_cast<QPushButton*>(Impl().Widget.data())) button->setAutoDefault(false);
}

TButton::TButton(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w,
                 int h, unsigned style)
    : TControl(site, MakeButton, kind, id, text, x, y, w, h, style) {}

void TButton::Click() {
  // Qt's click() does nothing on a disabled button; a missing widget makes the cast null and the
  // call is ignored.
  if (auto* button = qobject_cast<QAbstractButton*>(Impl().Widget.data())) button->click();
}

void TButton::ShowText(std::string_view ansi) {
  if (auto* button = qobject_cast<QAbstractButton*>(Impl().Widget.data()))
    button->setText(platform::MnemonicText(ansi));
}
