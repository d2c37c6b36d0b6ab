/*
 * Puts a Qt check box behind the TControl interface and serves as the base for controls that bring
 * their own widget maker. Clicks leave through impl.Send as BN_CLICKED, while state and text are
 * read and set on the widget directly.
 */
#include "platform/CheckBox.h"

#include <QButtonGroup>
#include <QCheckBox>

#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"

namespace {

void MakeCheckBox(TControl::TImpl& impl, const TControlSite& site, std::string_view text) {
  auto* box = new QCheckBox(platform::MnemonicText(text), site.Area);
  // The signal is clicked, not toggled: setChecked does not raise it, so SetCheck stays silent,
  // while Click notifies as a user's click does.
  QObject::connect(box, &QCheckBox::clicked, box, [&impl] { impl.Send(BN_CLICKED); });
  // A right-to-left layout moves the box to the right of its text.
  if (impl.Style & BS_LEFTTEXT) box->setLayoutDirection(Qt::RightToLeft);
  impl.Widget = box;
}

// The cast goes to the common base of Qt's check boxes and radio buttons, so the methods below
// work with either; it is null when there is no widget.
QAbstractButton* ButtonOf(const TControl::TImpl& impl) { return qobject_cast<QAbstractButton*>(impl.Widget.data()); }

}  // namespace

TCheckBox::TCheckBox(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h)
    : TControl(platform::WindowSite(parent), MakeCheckBox, TControlKind::CheckBox, id, text, x, y, w, h, 0) {}

TCheckBox::TCheckBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w,
                     int h, unsigned style)
    : TControl(site, MakeCheckBox, kind, id, text, x, y, w, h, style) {}

TCheckBox::TCheckBox(const TControlSite& site, TWidgetMaker make, TControlKind kind, int id, std::string_view text,
                     int x, int y, int w, int h, unsigned style)
    : TControl(site, make, kind, id, text, x, y, w, h, style) {}

// An exclusive group keeps its checked button checked; the program may
// clear it all the same, as a transfer buffer of zeros does.
void TCheckBox::SetCheck(bool checked) {
  QAbstractButton* button = ButtonOf(Impl());
  if (!button) return;
  QButtonGroup* group = button->group();
  // Checking, a button without a group and one already clear need no special care. Clearing the
  // checked button of a group goes on below, where exclusivity is lifted for the one call;
  // otherwise Qt would ignore it. Afterwards no button of that group is checked, and the next
  // click selects one as usual.
  if (checked || !group || !button->isChecked()) {
    button->setChecked(checked);
    return;
  }
  group->setExclusive(false);
  button->setChecked(false);
  group->setExclusive(true);
}

bool TCheckBox::GetCheck() const {
  QAbstractButton* button = ButtonOf(Impl());
  return button && button->isChecked();
}

void TCheckBox::Click() {
  if (QAbstractButton* button = ButtonOf(Impl())) button->click();
}

void TCheckBox::ShowText(std::string_view ansi) {
  if (QAbstractButton* button = ButtonOf(Impl())) button->setText(platform::MnemonicText(ansi));
}
