#include "platform/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "platform/Charset.h"
#include "platform/StandIn.h"
#include "platform/qt/MessageBoxWidget.h"
#include "platform/qt/QtBridge.h"

namespace {

// Qt would make "Nein" the way out of a Yes/No box; there Esc and the close
// box must do nothing, so that only a button answers.
class TBoxWidget : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool Escapable = true;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!Escapable && event->matches(QKeySequence::Cancel)) {
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (!Escapable) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }
};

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

// The answer of a box that nobody can see: Cancel where there is one, else
// the first button's.
int UnansweredResult(unsigned style) {
  switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}

}  // namespace

int ShowMessageBoxWidget(TWindow* owner, std::string_view text, std::string_view caption, unsigned style) {
  QWidget* parent = WidgetOf(owner);
  TBoxWidget box(IconOf(style), ToQString(caption), ToQString(text).replace(QChar('\r'), QChar('\n')),
                 QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  box.setFont(DialogControlFont());
  const auto specs = ButtonsOf(style);
  std::vector<QPushButton*> buttons;
  for (const TButtonSpec& spec : specs) buttons.push_back(box.addButton(QString::fromUtf8(spec.Text), spec.Role));
  box.setDefaultButton(buttons.front());
  // Esc answers Cancel where there is one, else the only button; a Yes/No box
  // cannot be escaped. J and N answer without Alt through the box's own
  // handling of underlined letters.
  const unsigned set = style & MB_BUTTONMASK;
  if (set == MB_OK) box.setEscapeButton(buttons.front());
  else if (set == MB_OKCANCEL || set == MB_YESNOCANCEL) box.setEscapeButton(buttons.back());
  else box.Escapable = false;
  KeepFromMinimising(&box);
  if (parent) {
    box.adjustSize();
    const QPoint centre = parent->frameGeometry().center();
    box.move(centre - QPoint(box.width() / 2, box.height() / 2));
  }
  box.exec();
  for (size_t k = 0; k < buttons.size(); ++k)
    if (box.clickedButton() == buttons[k]) return specs[k].Answer;
  return UnansweredResult(style);
}

int MessageBox(TWindow* owner, std::string_view text, std::string_view caption, unsigned style) {
  BeginModal();
  int answer;
  if (TUserStandIn* standIn = ActiveStandIn()) {
    answer = standIn->AnswerMessageBox(text, caption, style);
  } else if (NoInteractiveDisplay()) {
    ReportProblem("message box \"" + AnsiToUtf8(text) + "\" has no one to answer it");
    answer = UnansweredResult(style);
  } else {
    answer = ShowMessageBoxWidget(owner, text, caption, style);
  }
  EndModal(owner);
  return answer;
}

void MessageBeep() { QApplication::beep(); }
