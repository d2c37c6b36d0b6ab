#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/Charset.h"
#include "platform/Script.h"
#include "platform/QtBridge.h"

namespace {

QMessageBox::Icon IconOf(unsigned style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

struct TButtonSpec {
  const char* Text;
  int Answer;
  QMessageBox::ButtonRole Role;
};

std::vector<TButtonSpec> ButtonsOf(unsigned style) {
  switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL:
      return {{"OK", IDOK, QMessageBox::AcceptRole}, {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}};
    case MB_YESNOCANCEL:
      return {{"&Ja", IDYES, QMessageBox::YesRole},
              {"&Nein", IDNO, QMessageBox::NoRole},
              {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}};
    case MB_YESNO:
      return {{"&Ja", IDYES, QMessageBox::YesRole}, {"&Nein", IDNO, QMessageBox::NoRole}};
    default:
      return {{"OK", IDOK, QMessageBox::AcceptRole}};
  }
}

}  // namespace

int MessageBox(TWindow* owner, std::string_view text, std::string_view caption, unsigned style) {
  if (TScriptedUser* user = TScriptedUser::Active()) return user->AnswerMessageBox(text, caption, style);

  QMessageBox box(IconOf(style), ToQString(caption), ToQString(text).replace(QChar('\r'), QChar('\n')),
                  QMessageBox::NoButton, WidgetOf(owner));
  const auto specs = ButtonsOf(style);
  std::vector<QPushButton*> buttons;
  for (const TButtonSpec& spec : specs) buttons.push_back(box.addButton(QString::fromUtf8(spec.Text), spec.Role));
  box.setDefaultButton(buttons.front());
  // Esc answers Cancel where there is one, else the only button; a Yes/No box
  // cannot be escaped, as on the original system.
  const unsigned set = style & MB_BUTTONMASK;
  if (set == MB_OK) box.setEscapeButton(buttons.front());
  else if (set == MB_OKCANCEL || set == MB_YESNOCANCEL) box.setEscapeButton(buttons.back());
  BeginModal();
  box.exec();
  EndModal(owner);
  for (size_t k = 0; k < buttons.size(); ++k)
    if (box.clickedButton() == buttons[k]) return specs[k].Answer;
  return set == MB_YESNO ? IDNO : (set == MB_OK ? IDOK : IDCANCEL);
}

void MessageBeep() { QApplication::beep(); }
