#include "platform/RadioButton.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>

#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"

namespace {

// The radio buttons of a group are exclusive, as the window system knows
// them too; the arrow keys move the check with the focus through the group,
// in the template's order and round from its end, past what is disabled.
class TRadioWidget : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    const bool arrow = back || key == Qt::Key_Down || key == Qt::Key_Right;
    if (!arrow || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !group()) {
      QRadioButton::keyPressEvent(event);
      return;
    }
    event->accept();
    const QList<QAbstractButton*> buttons = group()->buttons();
    const qsizetype count = buttons.size();
    const qsizetype here = buttons.indexOf(this);
    for (qsizetype step = 1; step < count; ++step) {
      QAbstractButton* next = buttons[(here + (back ? count - step : step)) % count];
      if (!next->isEnabled() || next->isHidden()) continue;
      next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      next->click();
      return;
    }
  }
};

// The group's button group, a child of the area where its buttons are.
QButtonGroup* RadioGroupOf(QWidget* area, int group) {
  const QString name = QStringLiteral("zbRadioGroup%1").arg(group);
  auto* buttons = area->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
  if (!buttons) {
    buttons = new QButtonGroup(area);
    buttons->setObjectName(name);
    buttons->setExclusive(true);
  }
  return buttons;
}

void MakeRadio(TControl::TImpl& impl, const TControlSite& site, std::string_view text) {
  auto* radio = new TRadioWidget(platform::MnemonicText(text), site.Area);
  RadioGroupOf(site.Area, impl.Group)->addButton(radio);
  QObject::connect(radio, &QRadioButton::clicked, radio, [&impl] { impl.Send(BN_CLICKED); });
  if (impl.Style & BS_LEFTTEXT) radio->setLayoutDirection(Qt::RightToLeft);
  impl.Widget = radio;
}

}  // namespace

TRadioButton::TRadioButton(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y,
                           int w, int h, unsigned style)
    : TCheckBox(site, MakeRadio, kind, id, text, x, y, w, h, style) {}
