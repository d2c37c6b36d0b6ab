#include "platform/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "platform/Abort.h"
#include "base/Charset.h"
#include "platform/StandIn.h"
#include "platform/qt/KeysInTransit.h"
#include "platform/qt/MessageBoxWidget.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/ShortcutKeys.h"
#include "platform/qt/TitleBar.h"

namespace platform {

namespace {

// How wide a line of a box's text may grow before it is broken.
int LineLimit() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
  return std::clamp(screenWidth - 160, 200, kBoxLineLimit);
}

// The lines of a box's text, none wider than limit: broken between words,
// but a word that would leave a short line behind it (the "(1)" before a
// long field text) is broken where the line is full instead.
QStringList WrappedLines(const QString& text, const QFontMetrics& metrics, int limit) {
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString current;
    qsizetype k = 0;
    while (k < line.size()) {
      qsizetype end = k;
      while (end < line.size() && line[end] == QLatin1Char(' ')) ++end;
      while (end < line.size() && line[end] != QLatin1Char(' ')) ++end;
      const QString piece = line.mid(k, end - k);
      if (metrics.horizontalAdvance(current + piece) <= limit) {
        current += piece;
        k = end;
        continue;
      }
      if (!current.isEmpty() && metrics.horizontalAdvance(current) >= limit / 2) {
        lines.append(current);
        current.clear();
        while (k < line.size() && line[k] == QLatin1Char(' ')) ++k;
        continue;
      }
      // Fill the line with as much of the piece as fits, at least a character.
      qsizetype fits = 0;
      while (fits + 1 < piece.size() && metrics.horizontalAdvance(current + piece.left(fits + 1)) <= limit) ++fits;
      if (fits == 0 && current.isEmpty()) fits = 1;
      lines.append(current + piece.left(fits));
      current.clear();
      k += fits;
    }
    lines.append(current);
  }
  return lines;
}

// The underlined letter that a key chooses, with Alt or without, on every
// layout as the shortcuts do; null for other keys.
QChar AnswerKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  return modifiers == Qt::NoModifier || modifiers == Qt::AltModifier ? MnemonicOfKey(event) : QChar();
}

QChar MnemonicOfButton(const QAbstractButton& button) {
  const QString text = button.text();
  const qsizetype mark = text.indexOf(QLatin1Char('&'));
  return mark >= 0 && mark + 1 < text.size() ? text.at(mark + 1).toLower() : QChar();
}

// Qt would make "Nein" the way out of a Yes/No box; there Esc and the close
// box must do nothing, so that only a button answers. The Escape key that
// stopped a long operation may still be held when the box comes: its repeats
// answer nothing, nor does a press before the key was let go. A button's
// letter answers at once; Qt would press it a moment later, after keys typed
// behind it.
class TBoxWidget : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool Escapable = true;
  bool EscapeHeld = false;

  void done(int result) override {
    HandKeyboardBack(this);
    QMessageBox::done(result);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && ButtonOfKey(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    return QMessageBox::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    const bool escape = event->key() == Qt::Key_Escape;
    if ((!Escapable && event->matches(QKeySequence::Cancel)) || (escape && (event->isAutoRepeat() || EscapeHeld))) {
      event->accept();
      return;
    }
    if (QAbstractButton* button = ButtonOfKey(*event)) {
      event->accept();
      button->click();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) EscapeHeld = false;
    QMessageBox::keyReleaseEvent(event);
  }
  // The size comes late, from the text; the box is centred on its owner then.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (QWidget* owner = parentWidget()) move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  void closeEvent(QCloseEvent* event) override {
    if (!Escapable) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }

 private:
  QAbstractButton* ButtonOfKey(const QKeyEvent& event) const {
    const QChar letter = AnswerKey(event);
    if (letter.isNull()) return nullptr;
    for (QAbstractButton* button : buttons())
      if (MnemonicOfButton(*button) == letter) return button;
    return nullptr;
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

// Qt breaks a box's text anew when it finds it wide, and guesses at the
// title bar. The text keeps the lines broken above, as its label is never
// narrower than the longest of them, and the box is as wide as its caption
// needs in the title bar, where the window manager puts its buttons too: the
// row of buttons is never narrower than that.
void KeepLinesAndCaption(QMessageBox& box, const QStringList& lines) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* buttons = box.findChild<QDialogButtonBox*>();
  if (!label || !buttons || !box.layout()) return;
  const QFontMetrics metrics(box.font());
  int longest = 0;
  for (const QString& line : lines) longest = std::max(longest, metrics.horizontalAdvance(line));
  // A blank to spare: the label's own breaking counts the last glyph's ink.
  label->setMinimumWidth(longest + metrics.horizontalAdvance(QLatin1Char(' ')));
  const QMargins margins = box.layout()->contentsMargins();
  const QWidget* shownOn = box.parentWidget() ? box.parentWidget() : &box;
  const int needed = CaptionWidth(box.windowTitle(), WindowManagerTitleFont(), shownOn->devicePixelRatio());
  buttons->setMinimumWidth(needed - margins.left() - margins.right());
}

}  // namespace

// Where the window manager's title font is known the caption is measured
// in it, in the window manager's pixels (the display's), with two blanks to
// spare for the difference between its text layout and Qt's; its buttons
// and the window's icon, four of them, grow with the font's line, as most
// themes make them square with the title.
int CaptionWidth(const QString& caption, const std::optional<QFont>& titleFont, qreal scale) {
  const int ownEstimate = QFontMetrics(DialogControlFont()).horizontalAdvance(caption) + kTitleBarAllowance;
  if (!titleFont) return ownEstimate;
  const QFontMetricsF metrics(*titleFont);
  const qreal buttons = 4 * (metrics.lineSpacing() + 8) + 16;
  const qreal shown = metrics.horizontalAdvance(caption + QStringLiteral("  ")) + buttons;
  return std::max(ownEstimate, static_cast<int>(std::ceil(shown / std::max<qreal>(scale, 1e-3))));
}

int ShowMessageBoxWidget(TWindow* owner, std::string_view text, std::string_view caption, unsigned style) {
  QWidget* parent = WidgetOf(owner);
  const QString shown = ToQString(text).replace(QChar('\r'), QChar('\n'));
  const QStringList lines = WrappedLines(shown, QFontMetrics(DialogControlFont()), LineLimit());
  TBoxWidget box(IconOf(style), ToQString(caption), lines.join(QLatin1Char('\n')), QMessageBox::NoButton, parent);
  box.EscapeHeld = EscapeKeyHeld();
  box.setTextFormat(Qt::PlainText);
  box.setFont(DialogControlFont());
  KeepLinesAndCaption(box, lines);
  const auto specs = ButtonsOf(style);
  std::vector<QPushButton*> buttons;
  for (const TButtonSpec& spec : specs) buttons.push_back(box.addButton(QString::fromUtf8(spec.Text), spec.Role));
  box.setDefaultButton(buttons.front());
  // Esc answers Cancel where there is one, else the only button; a Yes/No box
  // cannot be escaped. J and N answer with Alt and without.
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
    ReportProblem("message box \"" + base::AnsiToUtf8(text) + "\" has no one to answer it");
    answer = UnansweredResult(style);
  } else {
    answer = ShowMessageBoxWidget(owner, text, caption, style);
  }
  EndModal(owner);
  return answer;
}

void MessageBeep() {
  if (TUserStandIn* standIn = ActiveStandIn()) standIn->HearBeep();
  else QApplication::beep();
}

}  // namespace platform
