/*
 * Shows a group's frame and caption with a QGroupBox that takes no mouse input, converting the
 * caption the same way at creation and on later changes.
 */
#include "platform/GroupBox.h"

#include <QGroupBox>

#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"

namespace {

// The frame lies beneath the group's controls and lets their clicks through.
void MakeGroupBox(TControl::TImpl& impl, const TControlSite& site, std::string_view text) {
  auto* group = new QGroupBox(platform::MnemonicText(text), site.Area);
  group->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Puts the frame below siblings that exist already; controls made later are stacked above it
  // anyway.
  group->lower();
  impl.Widget = group;
}

}  // namespace

TGroupBox::TGroupBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w,
                     int h, unsigned style)
    : TControl(site, MakeGroupBox, kind, id, text, x, y, w, h, style) {}

// Does nothing when the widget is not a QGroupBox.
void TGroupBox::ShowText(std::string_view ansi) {
  if (auto* group = qobject_cast<QGroupBox*>(Impl().Widget.data())) group->setTitle(platform::MnemonicText(ansi));
}
