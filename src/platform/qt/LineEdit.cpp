#include "platform/qt/LineEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>

#include "base/Charset.h"
#include "platform/MessageBox.h"
#include "platform/qt/ControlImpl.h"

namespace {

// Edit fields take only what code page 1252 can hold.
class TAnsiValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (QChar ch : input)
      if (ch.isSurrogate() || !base::IsAnsiCharacter(ch.unicode())) return Invalid;
    return Acceptable;
  }
};

bool IsLineBreak(char32_t u) {
  return u == '\n' || u == '\r' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// What an edit field keeps of a text: the characters code page 1252 holds,
// apart from control characters; a pasted tab or line break (CR LF being one)
// becomes a blank, as a field holds one line. dropped tells whether anything
// was left out.
QString KeptText(const QString& text, bool pasted, bool& dropped) {
  QString kept;
  dropped = false;
  const QList<uint> characters = text.toUcs4();
  for (qsizetype k = 0; k < characters.size(); ++k) {
    const char32_t u = characters[k];
    if (pasted && (u == '\t' || IsLineBreak(u))) {
      if (u == '\r' && k + 1 < characters.size() && characters[k + 1] == '\n') ++k;
      kept.append(QLatin1Char(' '));
    } else if (u >= 0x20 && !(u >= 0x7F && u < 0xA0) && base::IsAnsiCharacter(u)) {
      kept.append(QChar(static_cast<char16_t>(u)));
    } else {
      dropped = true;
    }
  }
  return kept;
}

}  // namespace

TLineEdit::TLineEdit(TControl::TImpl* impl, const QString& text, QWidget* parent) : QLineEdit(parent), Impl(impl) {
  setValidator(new TAnsiValidator(this));
  setContextMenuPolicy(Qt::NoContextMenu);
  // Text comes in by typing and pasting only, both filtered alike.
  setAcceptDrops(false);
  // The first text is no change to tell of.
  setText(text);
  Previous = this->text();
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { UserEdited(t); });
  connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int caret) { CaretMoved(caret); });
  connect(this, &QLineEdit::textChanged, this, [impl] { impl->Send(EN_CHANGE); });
}

// Only what the field keeps goes in, up to its length limit, and a beep
// tells that something was left out. A paste is a change of its own for undo.
void TLineEdit::InsertFromUser(const QString& text, bool pasted) {
  bool dropped = false;
  QString kept = KeptText(text, pasted, dropped);
  const qsizetype room = maxLength() - (this->text().size() - selectedText().size());
  if (kept.size() > room) {
    kept.truncate(std::max<qsizetype>(0, room));
    dropped = true;
  }
  if (dropped) platform::MessageBeep();
  if (kept.isEmpty() && dropped) return;
  if (pasted) InTypingRun = false;
  insert(kept);
  if (pasted) InTypingRun = false;
}

void TLineEdit::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (event->matches(QKeySequence::Paste)) {
    if (!isReadOnly()) InsertFromUser(QGuiApplication::clipboard()->text(), true);
    event->accept();
    return;
  }
  const bool altBackspace = event->key() == Qt::Key_Backspace && modifiers == Qt::AltModifier;
  if (event->matches(QKeySequence::Undo) || altBackspace) {
    UndoEdit();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Redo)) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
    DeleteToEnd();
    event->accept();
    return;
  }
  // Alt with a character key types nothing, as in the classic edit field;
  // AltGr comes without the Alt modifier and still types its character.
  const QString text = event->text();
  const bool typing = !text.isEmpty() && text[0].isPrint();
  if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && typing) {
    event->ignore();
    return;
  }
  if (typing && !(modifiers & Qt::ControlModifier) && !isReadOnly()) {
    InsertFromUser(text, false);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// The X selection that the middle button pastes goes the same way as any
// paste; the button's press has put the caret where it was clicked.
void TLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
    deselect();
    InsertFromUser(clipboard->text(QClipboard::Selection), true);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TLineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  Impl->Send(EN_SETFOCUS);
}

void TLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  Impl->Send(EN_KILLFOCUS);
}

void TLineEdit::UserEdited(const QString& text) {
  if (!InTypingRun) {
    UndoText = Previous;
    InTypingRun = true;
  }
  Modified = true;
  Previous = text;
  ExpectedCaret = cursorPosition();
}

// A caret moved by anything but the typing itself ends the run of typing.
void TLineEdit::CaretMoved(int caret) {
  if (text() != Previous) return;
  if (caret != ExpectedCaret) InTypingRun = false;
  ExpectedCaret = caret;
}

void TLineEdit::SetProgramText(const QString& text) {
  Previous = text;
  UndoText.reset();
  InTypingRun = false;
  Modified = false;
  setText(text);
  // A text the program puts in shows from its first character, as a long
  // title does in the table.
  setCursorPosition(0);
  Previous = this->text();
  ExpectedCaret = cursorPosition();
}

void TLineEdit::UndoEdit() {
  if (!UndoText) return;
  const QString current = text();
  const QString restored = *UndoText;
  Previous = restored;
  InTypingRun = false;
  setText(restored);
  UndoText = current;
  Modified = true;
  Previous = text();
  ExpectedCaret = cursorPosition();
}

// From the caret, or the start of the selection, to the end of the text; a
// change of its own for undo.
void TLineEdit::DeleteToEnd() {
  const int from = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = static_cast<int>(text().size());
  if (from >= length) return;
  InTypingRun = false;
  setSelection(from, length - from);
  del();
}
