/*
 * Builds the child controls from Qt widgets and turns Qt's signals into the notification codes
 * that the parent gets through TImpl::Send. The TControl constructor fills a TImpl, has MakeWidget
 * create and connect the widget for the kind, and registers it in ControlTable. What is typed or
 * pasted into an edit field passes through TLineEdit::InsertFromUser, and the resulting textEdited
 * signal keeps the one-step undo state that SetEditText, UndoEdit and DeleteToEnd share. List
 * boxes store the program's bytes beside the shown text, and their Quiet flag keeps changes made
 * by the program from being reported as the user's. Without a site area there is no widget, and
 * the methods fall back to empty results.
 */
#include "platform/Controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

#include <algorithm>
#include <unordered_map>

#include "base/Charset.h"
#include "collate/Collate.h"
#include "platform/MessageBox.h"
#include "platform/qt/Palette.h"
#include "platform/Window.h"
#include "platform/qt/ControlImpl.h"
#include "platform/qt/ListWidget.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowImpl.h"

namespace {

// Which control a widget is; kept aside, as a property on each widget costs
// more to set than the rest of a small control.
std::unordered_map<const QWidget*, TControl*>& ControlTable() {
  // The table is left allocated at exit, so that the destructor of a control with static lifetime
  // can still remove its entry.
  static auto* table = new std::unordered_map<const QWidget*, TControl*>;
  return *table;
}
// List entries carry the bytes given to AddString under this role, so GetString returns them
// unchanged, whatever the conversion for display made of them.
constexpr int kRawTextRole = Qt::UserRole + 1;

// Edit fields take only what code page 1252 can hold.
class TAnsiValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Answers Invalid or Acceptable and never Intermediate: one character outside the code page
  // refuses the text as a whole, not just that character.
  State validate(QString& input, int&) const override {
    for (QChar ch : input)
      if (ch.isSurrogate() || !base::IsAnsiCharacter(ch.unicode())) return Invalid;
    return Acceptable;
  }
};

bool IsLineBreak(char32_t u) {
  // Besides LF and CR these are Unicode's other line ends, such as the form feed and the line and
  // paragraph separators.
  return u == '\n' || u == '\r' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// What an edit field keeps of a text: the characters code page 1252 holds,
// apart from control characters; a pasted tab or line break (CR LF being one)
// becomes a blank, as a field holds one line. dropped tells whether anything
// was left out.
QString KeptText(const QString& text, bool pasted, bool& dropped) {
  QString kept;
  dropped = false;
  // Whole code points, so that a character stored as two surrogates is looked at, and dropped, as
  // one.
  const QList<uint> characters = text.toUcs4();
  for (qsizetype k = 0; k < characters.size(); ++k) {
    const char32_t u = characters[k];
    // A pasted "A", CR, LF, "B", tab, "C" becomes "A B C" with nothing dropped. When typed, a tab
    // or line break falls through to the range test below and is dropped as a control character.
    if (pasted && (u == '\t' || IsLineBreak(u))) {
      if (u == '\r' && k + 1 < characters.size() && characters[k + 1] == '\n') ++k;
      kept.append(QLatin1Char(' '));
    } else if (u >= 0x20 && !(u >= 0x7F && u < 0xA0) && base::IsAnsiCharacter(u)) {
      // The cast loses nothing, as code page 1252 holds no character above U+FFFF.
      kept.append(QChar(static_cast<char16_t>(u)));
    } else {
      dropped = true;
    }
  }
  return kept;
}

// A line edit whose typing, pasting and undo are the control's own instead of QLineEdit's, so that
// one filter and one undo rule hold for both the keyboard and the middle button. It only borrows
// the TImpl, which outlives the widget because the control's destructor deletes the widget first.
class TLineEdit : public QLineEdit {
 public:
  TLineEdit(TControl::TImpl* impl, QWidget* parent) : QLineEdit(parent), Impl(impl) {}
  TControl::TImpl* Impl;

  // Text that the user puts in at the caret, in place of the selection: only
  // what the field keeps goes in, up to its length limit, and a beep tells
  // that something was left out. A paste is a change of its own for undo.
  void InsertFromUser(const QString& text, bool pasted) {
    bool dropped = false;
    QString kept = KeptText(text, pasted, dropped);
    // The selection is about to be replaced, so its characters count as free. With a limit of 10
    // and 8 characters, 3 of them selected, the room is 10 - (8 - 3) = 5, and a paste of 7
    // characters is cut to 5 with a beep.
    const qsizetype room = maxLength() - (this->text().size() - selectedText().size());
    if (kept.size() > room) {
      kept.truncate(std::max<qsizetype>(0, room));
      dropped = true;
    }
    if (dropped) platform::MessageBeep();
    // If nothing of the input could be kept, the selection stays. Input that was empty from the
    // start goes on to insert, which then just deletes the selection.
    if (kept.isEmpty() && dropped) return;
    // Ending the run before the insert makes UserEdited take the text before the paste as the undo
    // text; ending it again afterwards gives the next typed character an undo point of its own.
    if (pasted) Impl->InTypingRun = false;
    insert(kept);
    if (pasted) Impl->InTypingRun = false;
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Keys of the numeric pad count as the ordinary ones in the comparisons below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->matches(QKeySequence::Paste)) {
      // A read-only field takes nothing in, yet the key is accepted below, so neither QLineEdit
      // nor the parent acts on it.
      if (!isReadOnly()) InsertFromUser(QGuiApplication::clipboard()->text(), true);
      event->accept();
      return;
    }
    const bool altBackspace = event->key() == Qt::Key_Backspace && modifiers == Qt::AltModifier;
    if (event->matches(QKeySequence::Undo) || altBackspace) {
      Impl->UndoEdit();
      event->accept();
      return;
    }
    // Swallowed, so that QLineEdit's own history stays out of play. UndoEdit swaps two texts, so a
    // second undo does the work of a redo.
    if (event->matches(QKeySequence::Redo)) {
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
      Impl->DeleteToEnd();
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
    // Printable characters do not reach QLineEdit's own handling, or they would miss the filter,
    // the length limit and the beep of InsertFromUser.
    if (typing && !(modifiers & Qt::ControlModifier) && !isReadOnly()) {
      InsertFromUser(text, false);
      event->accept();
      return;
    }
    // What is left, such as the caret keys, Backspace and the Ctrl shortcuts not caught above,
    // works as in any QLineEdit. Its edits still raise textEdited and so reach UserEdited.
    QLineEdit::keyPressEvent(event);
  }
  // The X selection that the middle button pastes goes the same way as any
  // paste; the button's press has put the caret where it was clicked.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
      // InsertFromUser replaces a selection, whereas a middle-button paste is to go in at the
      // caret.
      deselect();
      InsertFromUser(clipboard->text(QClipboard::Selection), true);
      event->accept();
      return;
    }
    QLineEdit::mouseReleaseEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    // The base class goes first, so that a handler of the notification finds the field with its
    // focus handling done.
    QLineEdit::focusInEvent(event);
    Impl->Send(EN_SETFOCUS);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    Impl->Send(EN_KILLFOCUS);
  }
};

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
    // With a modifier, or outside a group, the key keeps its usual Qt meaning.
    if (!arrow || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !group()) {
      QRadioButton::keyPressEvent(event);
      return;
    }
    event->accept();
    const QList<QAbstractButton*> buttons = group()->buttons();
    const qsizetype count = buttons.size();
    const qsizetype here = buttons.indexOf(this);
    // Visits each other button once and never this one, so if the others are all disabled or
    // hidden nothing changes.
    for (qsizetype step = 1; step < count; ++step) {
      // Adding count - step instead of subtracting step keeps the sum from going negative. Among 4
      // buttons, going back from the first gives (0 + 3) % 4 = 3, the last; going on from the last
      // gives (3 + 1) % 4 = 0.
      QAbstractButton* next = buttons[(here + (back ? count - step : step)) % count];
      if (!next->isEnabled() || next->isHidden()) continue;
      next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      // click, unlike setChecked, raises the clicked signal, so the parent gets BN_CLICKED as it
      // does for the mouse.
      next->click();
      return;
    }
  }
};

// The group's button group, a child of the area where its buttons are.
QButtonGroup* RadioGroupOf(QWidget* area, int group) {
  // The name is the key under which later buttons with the same number find the group. Looking at
  // direct children only keeps equal numbers in nested areas apart. The order in which buttons are
  // added is the order the arrow keys follow.
  const QString name = QStringLiteral("zbRadioGroup%1").arg(group);
  auto* buttons = area->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
  if (!buttons) {
    buttons = new QButtonGroup(area);
    buttons->setObjectName(name);
    buttons->setExclusive(true);
  }
  return buttons;
}

// These three give null both for a control without a widget and for a widget of another type, and
// callers take null as nothing to do.
QLineEdit* LineEditOf(const TControl::TImpl& impl) { return qobject_cast<QLineEdit*>(impl.Widget.data()); }
QListWidget* ListOf(const TControl::TImpl& impl) { return qobject_cast<QListWidget*>(impl.Widget.data()); }
QAbstractButton* ButtonOf(const TControl::TImpl& impl) { return qobject_cast<QAbstractButton*>(impl.Widget.data()); }

std::string Truncated(std::string text, size_t bufferSize) {
  // Tested first, since bufferSize - 1 would wrap round for 0. A size of 5 cuts "Hello" to "Hell".
  if (bufferSize == 0) return {};
  if (text.size() > bufferSize - 1) text.resize(bufferSize - 1);
  return text;
}

QWidget* MakeWidget(TControl::TImpl& impl, QWidget* area, std::string_view text) {
  // The connections hold impl by reference and have the widget as their context, so they end with
  // it; the widget must therefore not outlive the TImpl. Font, position and visibility are left to
  // the constructor.
  switch (impl.Kind) {
    case TControlKind::PushButton:
    case TControlKind::DefPushButton: {
      auto* button = new QPushButton(platform::MnemonicText(text), area);
      // Qt makes the push buttons of a dialog auto-default, so a plain button would answer Enter
      // as soon as it had the focus. Saying it outright for both kinds prevents that.
      button->setAutoDefault(impl.Kind == TControlKind::DefPushButton);
      button->setDefault(impl.Kind == TControlKind::DefPushButton);
      QObject::connect(button, &QPushButton::clicked, button, [&impl] { impl.Send(BN_CLICKED); });
      return button;
    }
    case TControlKind::Static:
    case TControlKind::CenteredStatic:
    case TControlKind::RightStatic: {
      auto* label = new QLabel(impl.ShownLabelText(), area);
      // Otherwise QLabel would guess the format and could take a text with tags for rich text.
      label->setTextFormat(Qt::PlainText);
      // The two one-line styles are fitted by FitOneLine instead, which reckons with a single
      // line.
      label->setWordWrap((impl.Style & (SS_CUTATSTART | SS_NARROWTOFIT)) == 0);
      const Qt::Alignment horizontal = impl.Kind == TControlKind::CenteredStatic ? Qt::AlignHCenter
                                       : impl.Kind == TControlKind::RightStatic  ? Qt::AlignRight
                                                                                 : Qt::AlignLeft;
      label->setAlignment(horizontal | Qt::AlignTop);
      return label;
    }
    case TControlKind::Edit: {
      auto* edit = new TLineEdit(&impl, area);
      edit->setValidator(new TAnsiValidator(edit));
      edit->setFrame((impl.Style & ES_BORDER) != 0);
      // The stock context menu would offer QLineEdit's own paste and undo, past InsertFromUser and
      // UndoEdit.
      edit->setContextMenuPolicy(Qt::NoContextMenu);
      // Text comes in by typing and pasting only, both filtered alike.
      edit->setAcceptDrops(false);
      // The first text goes in before the signals are connected, so it sends no EN_CHANGE and does
      // not count as an edit. Previous then starts from what the field really took.
      edit->setText(platform::ToQString(text));
      impl.Previous = edit->text();
      QObject::connect(edit, &QLineEdit::textEdited, edit, [&impl](const QString& t) { impl.UserEdited(t); });
      QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, [&impl](int, int caret) { impl.CaretMoved(caret); });
      // textChanged also comes when the program sets a different text, so SetText and Undo notify
      // too, whereas textEdited above stands for edits and drives the undo state.
      QObject::connect(edit, &QLineEdit::textChanged, edit, [&impl] { impl.Send(EN_CHANGE); });
      return edit;
    }
    case TControlKind::ListBox: {
      auto* list = new TListWidget(area, [&impl] { impl.Send(LBN_SELCHANGE); });
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      // The keys move the selection with the current row. A click makes the
      // row current before it selects it, so the click itself tells, also
      // on the entry that was selected already.
      QObject::connect(list, &QListWidget::currentRowChanged, list, [&impl, list](int) {
        if (!impl.Quiet && list->currentItem() && list->currentItem()->isSelected()) impl.Send(LBN_SELCHANGE);
      });
      QObject::connect(list, &QListWidget::itemPressed, list, [&impl](QListWidgetItem* item) {
        if (item && item->isSelected()) impl.Send(LBN_SELCHANGE);
      });
      QObject::connect(list, &QListWidget::itemDoubleClicked, list, [&impl] { impl.Send(LBN_DBLCLK); });
      return list;
    }
    case TControlKind::CheckBox: {
      auto* box = new QCheckBox(platform::MnemonicText(text), area);
      // clicked comes for the mouse, the keyboard and click(), but not for setChecked, so SetCheck
      // tells the parent nothing.
      QObject::connect(box, &QCheckBox::clicked, box, [&impl] { impl.Send(BN_CLICKED); });
      // Reversing the layout direction puts the text to the left of the box.
      if (impl.Style & BS_LEFTTEXT) box->setLayoutDirection(Qt::RightToLeft);
      return box;
    }
    case TControlKind::RadioButton: {
      auto* radio = new TRadioWidget(platform::MnemonicText(text), area);
      RadioGroupOf(area, impl.Group)->addButton(radio);
      QObject::connect(radio, &QRadioButton::clicked, radio, [&impl] { impl.Send(BN_CLICKED); });
      if (impl.Style & BS_LEFTTEXT) radio->setLayoutDirection(Qt::RightToLeft);
      return radio;
    }
    case TControlKind::GroupBox: {
      auto* group = new QGroupBox(platform::MnemonicText(text), area);
      // The box covers the controls it surrounds: clicks must pass through it, and lowering it
      // keeps it from being painted over them.
      group->setAttribute(Qt::WA_TransparentForMouseEvents);
      group->lower();
      return group;
    }
    case TControlKind::BlackFrame: {
      auto* frame = new QFrame(area);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      frame->setLineWidth(1);
      QPalette palette = frame->palette();
      palette.setColor(QPalette::WindowText, Qt::black);
      frame->setPalette(palette);
      frame->setAttribute(Qt::WA_TransparentForMouseEvents);
      frame->lower();
      return frame;
    }
    case TControlKind::Icon: {
      auto* label = new QLabel(area);
      const QImage icon = platform::IconImage(text);
      // Fitted into 32 by 32 with its proportions kept, so an image of 64 by 32 becomes 32 by 16.
      // Without an image the label stays empty.
      if (!icon.isNull()) label->setPixmap(QPixmap::fromImage(icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      return label;
    }
  }
  // A kind outside the cases still gets a plain widget, as the constructor uses the result without
  // a null test.
  return new QWidget(area);
}

}  // namespace

namespace platform {

QString WithoutMnemonic(std::string_view ansi) {
  QString out;
  const QString text = ToQString(ansi);
  for (qsizetype k = 0; k < text.size(); ++k) {
    // "R&&D &Plan&" gives "R&D Plan". At a pair, one '&' is appended and the index steps over the
    // second; at a single one, the letter behind it is taken. At the end of the text the bounds
    // tests let the last '&' vanish.
    if (text[k] == QLatin1Char('&')) {
      if (k + 1 < text.size() && text[k + 1] == QLatin1Char('&')) out.append(QLatin1Char('&'));
      ++k;
      if (k < text.size() && text[k] != QLatin1Char('&')) out.append(text[k]);
      continue;
    }
    out.append(text[k]);
  }
  return out;
}

TControl* ControlOfWidget(const QWidget* widget) {
  const auto& table = ControlTable();
  // The climb is needed because events and focus may name an inner widget, such as a list's
  // viewport. It ends at the window, so the controls of an owner window are not found from a
  // dialog.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    // A widget that Qt deleted may leave its address to a new one.
    const auto found = table.find(w);
    if (found != table.end() && found->second->Impl().Widget == w) return found->second;
    if (w->isWindow()) break;
  }
  return nullptr;
}

TControlSite WindowSite(TWindow* window) {
  TControlSite site;
  // With no window the site keeps its empty area, and the control made from it gets no widget.
  if (!window) return site;
  site.Area = window->Impl().Canvas;
  site.Font = &WindowControlFont();
  site.Window = window;
  // Holds the bare window pointer, so the window must still exist whenever one of its controls
  // notifies.
  site.Notify = [window](int id, uint16_t code) { window->Notify(id, code); };
  return site;
}

}  // namespace platform

// ---- TControl::TImpl ----

bool TControl::TImpl::Owns(const QWidget* widget) const {
  // Widgets inside the control count as its own, but a separate window opened from it does not.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w == Widget) return true;
    if (w->isWindow()) break;
  }
  return false;
}

void TControl::TImpl::UserEdited(const QString& text) {
  // Only the first edit of a run saves an undo text. Typing "c" and "d" after "ab" sets it to "ab"
  // once, so one undo takes back both letters. Previous must still hold the old text here, so it
  // is updated last.
  if (!InTypingRun) {
    UndoText = Previous;
    InTypingRun = true;
  }
  Modified = true;
  Previous = text;
  // Qt reports the caret after the edit; noting its place now lets CaretMoved recognise that
  // report as part of the typing.
  if (QLineEdit* edit = LineEditOf(*this)) ExpectedCaret = edit->cursorPosition();
}

// A caret moved by anything but the typing itself ends the run of typing.
void TControl::TImpl::CaretMoved(int caret) {
  QLineEdit* edit = LineEditOf(*this);
  // A text that differs from Previous means that a change is still under way, so this caret report
  // is not a move by the user.
  if (!edit || edit->text() != Previous) return;
  if (caret != ExpectedCaret) InTypingRun = false;
  ExpectedCaret = caret;
}

void TControl::TImpl::SetEditText(const QString& text) {
  QLineEdit* edit = LineEditOf(*this);
  if (!edit) return;
  // The state is settled before setText, because setText sends EN_CHANGE and a handler may ask at
  // once for IsModified or CanUndo.
  Previous = text;
  UndoText.reset();
  InTypingRun = false;
  Modified = false;
  edit->setText(text);
  // A text the program puts in shows from its first character, as a long
  // title does in the table.
  edit->setCursorPosition(0);
  // Read back from the field, which may have cut the text to its length limit. The caret now
  // stands at 0, and typing on from there starts a new run.
  Previous = edit->text();
  ExpectedCaret = edit->cursorPosition();
}

void TControl::TImpl::UndoEdit() {
  QLineEdit* edit = LineEditOf(*this);
  if (!edit || !UndoText) return;
  const QString current = edit->text();
  // Copied, as UndoText is overwritten with the current text below. The two change places: after
  // "ab" became "abcd", one undo shows "ab" and the next shows "abcd" again.
  const QString restored = *UndoText;
  Previous = restored;
  InTypingRun = false;
  edit->setText(restored);
  UndoText = current;
  // An undone text counts as modified, even when it equals the one the program set.
  Modified = true;
  Previous = edit->text();
  ExpectedCaret = edit->cursorPosition();
}

// From the caret, or the start of the selection, to the end of the text; a
// change of its own for undo.
void TControl::TImpl::DeleteToEnd() {
  QLineEdit* edit = LineEditOf(*this);
  if (!edit) return;
  // In "abcdef" with the caret at 2 this leaves "ab"; with "bc" selected it starts from 1 and
  // leaves "a".
  const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  const int length = static_cast<int>(edit->text().size());
  // With nothing behind the caret the undo text and the run of typing stay untouched.
  if (from >= length) return;
  // Makes the textEdited signal that del raises save the full text before the deletion as the undo
  // text.
  InTypingRun = false;
  edit->setSelection(from, length - from);
  edit->del();
}

QString TControl::TImpl::ShownLabelText() const {
  // A file name skips WithoutMnemonic, where a '&' in it would be taken for an underline mark and
  // lost.
  return Style & SS_FILENAME ? platform::FileNameToQString(Text) : platform::WithoutMnemonic(Text);
}

// A one-line static text that does not fit its control: a path loses its
// beginning, a name is drawn narrower, never wrapped onto a line that the
// control has no room for.
void TControl::TImpl::FitOneLine() {
  auto* label = qobject_cast<QLabel*>(Widget.data());
  if (!label) return;
  const QString text = ShownLabelText();
  // Starts from the site's font, not the label's present one, which an earlier call may have
  // narrowed; otherwise a short text set after a long one would stay narrow.
  QFont font = Font ? *Font : label->parentWidget() ? label->parentWidget()->font() : label->font();
  if (Style & SS_CUTATSTART) {
    label->setFont(font);
    // Cut anew from the full text each time, so what the label shows may be shorter than what
    // GetText returns.
    label->setText(QFontMetrics(font).elidedText(text, Qt::ElideLeft, label->contentsRect().width()));
    return;
  }
  // The widest that fits, a blank's width away from what stands beside it.
  // Widths hinted to whole pixels do not shrink in proportion; hinted only
  // vertically they do.
  const int width = QFontMetrics(font).horizontalAdvance(text);
  const int room = label->contentsRect().width();
  if (width > room) {
    const int narrower = room - QFontMetrics(font).horizontalAdvance(QLatin1Char(' '));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // Begins five points above the proportional guess and goes down to the first stretch that
    // measures as fitting. With a width of 200, a room of 150 and a blank of 4, narrower is 146
    // and the search starts at 146 * 100 / 200 + 5 = 78. The cap of 99 makes sure that the text is
    // narrowed at all.
    for (int stretch = std::min(99, narrower * 100 / std::max(1, width) + 5); stretch > 1; --stretch) {
      font.setStretch(stretch);
      if (QFontMetrics(font).horizontalAdvance(text) <= narrower) break;
    }
  }
  label->setFont(font);
  label->setText(text);
}

// ---- TControl ----

TControl::TControl(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w,
                   int h, unsigned style)
    : Control(std::make_unique<TImpl>()) {
  // The fields come before the widget, because MakeWidget reads the kind, style, group and kept
  // text from them and its connections send through this TImpl.
  TImpl& impl = *Control;
  impl.Self = this;
  impl.Kind = kind;
  impl.Id = id;
  impl.Style = style;
  impl.Text = std::string(text);
  impl.Notify = site.Notify;
  impl.Group = site.Group;
  impl.Parent = site.Window;
  impl.Font = site.Font;
  // The control then exists with its id, kind and text only.
  if (!site.Area) return;
  QWidget* widget = MakeWidget(impl, site.Area, text);
  impl.Widget = widget;
  // The destructor looks up the table entry by this, not by Widget.
  impl.Registered = widget;
  ControlTable()[widget] = this;
  // Setting the font the widget inherits anyway only costs a font change.
  if (site.Font && !(widget->font() == *site.Font)) widget->setFont(*site.Font);
  // Positions are in units of the site: with a Unit of 2, a control at 10, 5 stands at pixel 20,
  // 10 of the area.
  widget->setGeometry(x * site.Unit, y * site.Unit, w * site.Unit, h * site.Unit);
  // Has to follow the font and the geometry, since FitOneLine measures the text against the
  // label's final width.
  if (style & (SS_CUTATSTART | SS_NARROWTOFIT)) impl.FitOneLine();
  widget->show();
  if (site.Window) site.Window->Impl().Children.push_back(this);
}

TControl::~TControl() {
  TImpl& impl = *Control;
  // Leaving the window's list first keeps the window from holding a pointer to a control that is
  // gone.
  if (impl.Parent) {
    auto& children = impl.Parent->Impl().Children;
    children.erase(std::remove(children.begin(), children.end(), this), children.end());
  }
  if (impl.Registered) {
    auto& table = ControlTable();
    const auto found = table.find(impl.Registered);
    // Another control may have registered a new widget at the same address since; its entry must
    // stay.
    if (found != table.end() && found->second == this) table.erase(found);
  }
  // The widget goes while the TImpl still stands, because its event handlers and connections refer
  // to it, even during its own destruction. If there is no widget, deleting null does nothing.
  delete impl.Widget.data();
}

int TControl::Id() const { return Control->Id; }
TControlKind TControl::Kind() const { return Control->Kind; }

void TControl::SetText(std::string_view ansi) {
  TImpl& impl = *Control;
  // Stored before anything is shown, since ShownLabelText and FitOneLine read the kept text. For a
  // list box and an icon storing it is all that happens.
  impl.Text = std::string(ansi);
  QWidget* widget = impl.Widget;
  if (!widget) return;
  if (impl.Kind == TControlKind::Edit) impl.SetEditText(platform::ToQString(ansi));
  else if (auto* label = qobject_cast<QLabel*>(widget)) {
    // Fitted labels are measured anew for each text. A label with a buddy keeps its underlined
    // letter, as that is the buddy's shortcut; any other shows the text without the mark.
    if (impl.Style & (SS_CUTATSTART | SS_NARROWTOFIT))
      impl.FitOneLine();
    else if (impl.Kind != TControlKind::Icon)
      label->setText(label->buddy() ? platform::MnemonicText(ansi) : impl.ShownLabelText());
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(platform::MnemonicText(ansi));
  else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(platform::MnemonicText(ansi));
}

std::string TControl::GetText() const {
  const TImpl& impl = *Control;
  // An edit field answers with its live content, since the user may have changed it, and a list
  // box with its current entry. Other kinds return the text as it was set, '&' marks included.
  if (impl.Kind == TControlKind::Edit) {
    if (QLineEdit* edit = LineEditOf(impl)) return platform::FromQString(edit->text());
    return {};
  }
  if (impl.Kind == TControlKind::ListBox) {
    QListWidget* list = ListOf(impl);
    if (!list || !list->currentItem()) return {};
    return list->currentItem()->data(kRawTextRole).toByteArray().toStdString();
  }
  return impl.Text;
}

std::string TControl::GetText(size_t bufferSize) const { return Truncated(GetText(), bufferSize); }

void TControl::Enable(bool enable) {
  if (Control->Widget) Control->Widget->setEnabled(enable);
}

bool TControl::IsEnabled() const { return Control->Widget && Control->Widget->isEnabled(); }

void TControl::Show(bool show) {
  if (Control->Widget) Control->Widget->setVisible(show);
}

// isHidden tells of the control's own state, so the answer is true for a shown control in a window
// that is not on the screen.
bool TControl::IsVisible() const { return Control->Widget && !Control->Widget->isHidden(); }

// A hidden window gets no focus events from the window system; the focus
// notifications are sent here instead, so that scripted dialogs behave alike.
void TControl::SetFocus() {
  QWidget* widget = Control->Widget;
  if (!widget) return;
  QWidget* top = widget->window();
  if (!top->isVisible()) {
    // Has to be fetched before setFocus, which replaces the window's focusWidget. Setting the
    // focus where it already is sends nothing; otherwise the field left is told before the field
    // entered.
    TControl* before = platform::ControlOfWidget(top->focusWidget());
    if (before == this) return;
    widget->setFocus(Qt::OtherFocusReason);
    if (before && before->Kind() == TControlKind::Edit) before->Impl().Send(EN_KILLFOCUS);
    if (Control->Kind == TControlKind::Edit) Control->Send(EN_SETFOCUS);
    return;
  }
  widget->setFocus(Qt::OtherFocusReason);
  if (!top->isActiveWindow()) top->activateWindow();
}

bool TControl::HasFocus() const {
  QWidget* widget = Control->Widget;
  // The window remembers its focus widget while it is hidden or inactive, so this does not mean
  // that keys arrive here now.
  return widget && widget->window()->focusWidget() == widget;
}

// ---- TButton ----

TButton::TButton(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h, bool isDefault)
    : TControl(platform::WindowSite(parent), isDefault ? TControlKind::DefPushButton : TControlKind::PushButton,
               id, text, x, y, w, h, 0) {
  // MakeWidget has made a default button auto-default as well. On a window that is taken back,
  // while the default mark it set remains.
  if (auto* button = qobject_cast<QPushButton*>(Impl().Widget.data())) button->setAutoDefault(false);
}

TButton::TButton(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w,
                 int h, unsigned style)
    : TControl(site, kind, id, text, x, y, w, h, style) {}

void TButton::Click() {
  // Acts like a click of the user: BN_CLICKED is sent through the connection, and a disabled
  // button does nothing.
  if (QAbstractButton* button = ButtonOf(Impl())) button->click();
}

// ---- TStatic ----

TStatic::TStatic(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h, TTextAlign align,
                 unsigned style)
    : TControl(platform::WindowSite(parent),
               align == TTextAlign::Center  ? TControlKind::CenteredStatic
               : align == TTextAlign::Right ? TControlKind::RightStatic
                                            : TControlKind::Static,
               id, text, x, y, w, h, style) {}

TStatic::TStatic(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w,
                 int h, unsigned style)
    : TControl(site, kind, id, text, x, y, w, h, style) {}

// ---- TEdit ----

TEdit::TEdit(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h, size_t textLength,
             unsigned style)
    : TControl(platform::WindowSite(parent), TControlKind::Edit, id, text, x, y, w, h, style) {
  // Set after the base has put the text in, so a text over the limit is cut now.
  SetTextLength(textLength);
}

TEdit::TEdit(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
             unsigned style)
    : TControl(site, kind, id, text, x, y, w, h, style) {}

void TEdit::SetTextLength(size_t textLength) {
  // Kept as given for TextLength. The field's limit is one less, leaving room for a NUL: 9 allows
  // 8 characters. 0 stands for no limit of the program's own and gives 32767.
  Impl().TextLength = textLength;
  if (QLineEdit* edit = LineEditOf(Impl()))
    edit->setMaxLength(textLength == 0 ? 32767 : static_cast<int>(std::min<size_t>(textLength - 1, 32767)));
}

size_t TEdit::TextLength() const { return Impl().TextLength; }
bool TEdit::IsModified() const { return Impl().Modified; }
void TEdit::ClearModify() { Impl().Modified = false; }
// Stays true after an undo, since the undone text can be brought back, until the program sets a
// new text.
bool TEdit::CanUndo() const { return Impl().UndoText.has_value(); }
void TEdit::Undo() { Impl().UndoEdit(); }

void TEdit::SetSelection(int start, int end) {
  QLineEdit* edit = LineEditOf(Impl());
  if (!edit) return;
  const int length = static_cast<int>(edit->text().size());
  start = std::clamp(start, 0, length);
  // A negative end means the end of the text: in a text of 5 characters, 2 and -1 select 3
  // characters from 2. An end before the start gives a negative length, which Qt selects
  // backwards, leaving the caret at the lower end.
  end = end < 0 ? length : std::clamp(end, 0, length);
  edit->setSelection(start, end - start);
}

void TEdit::SelectAll() { SetSelection(0, -1); }

int TEdit::CaretPosition() const {
  QLineEdit* edit = LineEditOf(Impl());
  return edit ? edit->cursorPosition() : 0;
}

void TEdit::SetTinted(bool tinted) {
  TImpl& impl = Impl();
  QLineEdit* edit = LineEditOf(impl);
  // Setting the same state again is skipped, which spares a palette change and a repaint.
  if (!edit || impl.Tinted == tinted) return;
  impl.Tinted = tinted;
  // Only the field's background is its own; the rest comes from the window.
  QPalette palette;
  if (tinted) palette.setColor(QPalette::Base, platform::EditTint());
  edit->setPalette(palette);
}

bool TEdit::IsTinted() const { return Impl().Tinted; }

void TEdit::TypeText(std::string_view utf8) {
  // Goes the way of the keyboard, so the filter, the limit, the beep and the undo rules apply. The
  // cast is dynamic_cast because TLineEdit declares no Q_OBJECT, which qobject_cast would need.
  if (auto* edit = dynamic_cast<TLineEdit*>(Impl().Widget.data()))
    edit->InsertFromUser(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), false);
}

// ---- TListBox ----

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, unsigned style)
    : TControl(platform::WindowSite(parent), TControlKind::ListBox, id, {}, x, y, w, h, style) {}

TListBox::TListBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w,
                   int h, unsigned style)
    : TControl(site, kind, id, text, x, y, w, h, style) {}

int TListBox::AddString(std::string_view ansi) {
  QListWidget* list = ListOf(Impl());
  if (!list) return -1;
  const bool fileNames = Impl().Style & LBS_FILENAMES;
  const QString shown = fileNames ? platform::FileNameToQString(ansi) : platform::ToQString(ansi);
  int index = list->count();
  if (Impl().Style & LBS_SORT) {
    const auto compare = fileNames ? collate::CompareFileNames : collate::lstrcmpi;
    // Walks past entries that compare less or equal, so equal ones keep the order in which they
    // were added: "a" added to "A" and "C" lands at 1. This relies on the list being in order
    // already, and it compares the raw bytes, not the shown text.
    index = 0;
    while (index < list->count() && compare(GetString(index), ansi) <= 0) ++index;
  }
  auto* item = new QListWidgetItem(shown);
  item->setData(kRawTextRole, QByteArray(ansi.data(), static_cast<qsizetype>(ansi.size())));
  // Qt may move the current row when entries come or go; Quiet keeps the currentRowChanged handler
  // from reporting that as a choice of the user.
  Impl().Quiet = true;
  list->insertItem(index, item);
  Impl().Quiet = false;
  return index;
}

bool TListBox::DeleteString(int index) {
  QListWidget* list = ListOf(Impl());
  if (!list || index < 0 || index >= list->count()) return false;
  Impl().Quiet = true;
  // takeItem hands the entry over to the caller, so it has to be deleted here.
  delete list->takeItem(index);
  Impl().Quiet = false;
  return true;
}

void TListBox::ClearList() {
  QListWidget* list = ListOf(Impl());
  if (!list) return;
  Impl().Quiet = true;
  list->clear();
  Impl().Quiet = false;
}

int TListBox::GetCount() const {
  QListWidget* list = ListOf(Impl());
  return list ? list->count() : 0;
}

std::string TListBox::GetString(int index) const {
  QListWidget* list = ListOf(Impl());
  if (!list || index < 0 || index >= list->count()) return {};
  return list->item(index)->data(kRawTextRole).toByteArray().toStdString();
}

std::vector<std::string> TListBox::Strings() const {
  std::vector<std::string> out;
  for (int k = 0; k < GetCount(); ++k) out.push_back(GetString(k));
  return out;
}

int TListBox::GetSelIndex() const {
  QListWidget* list = ListOf(Impl());
  // A row can be current without being selected, and that counts as no selection.
  if (!list || !list->currentItem() || !list->currentItem()->isSelected()) return -1;
  return list->currentRow();
}

bool TListBox::SetSelIndex(int index) {
  QListWidget* list = ListOf(Impl());
  // -1 is valid and clears the selection; with 3 entries, -1 to 2 are accepted. Quiet below means
  // that no LBN_SELCHANGE follows, unlike in UserSelect.
  if (!list || index < -1 || index >= list->count()) return false;
  Impl().Quiet = true;
  if (index < 0) {
    list->clearSelection();
    list->setCurrentRow(-1);
  } else {
    list->setCurrentRow(index);
  }
  Impl().Quiet = false;
  return true;
}

std::string TListBox::GetSelString(size_t bufferSize) const {
  const int index = GetSelIndex();
  return index < 0 ? std::string() : Truncated(GetString(index), bufferSize);
}

int TListBox::SelectString(std::string_view prefix) {
  // Compares with the shown text by Qt's case folding, not by the collation used for sorting. The
  // first match wins, and an empty prefix matches the first entry.
  const QString wanted = platform::ToQString(prefix);
  QListWidget* list = ListOf(Impl());
  if (!list) return -1;
  for (int k = 0; k < list->count(); ++k)
    if (list->item(k)->text().startsWith(wanted, Qt::CaseInsensitive)) {
      SetSelIndex(k);
      return k;
    }
  return -1;
}

void TListBox::UserSelect(int index) {
  QListWidget* list = ListOf(Impl());
  if (!list || index < 0 || index >= list->count()) return;
  // Making the current row current again raises no signal, so the notification is sent by hand.
  // For another row the currentRowChanged handler sends it.
  if (list->currentRow() == index) {
    list->item(index)->setSelected(true);
    Impl().Send(LBN_SELCHANGE);
  } else {
    list->setCurrentRow(index);
  }
}

void TListBox::UserClick(int index) {
  QListWidget* list = ListOf(Impl());
  if (!list || index < 0 || index >= list->count()) return;
  // The entry must lie within the viewport before its rectangle is taken, or the click would fall
  // outside.
  list->scrollToItem(list->item(index));
  QWidget* viewport = list->viewport();
  const QPointF at = list->visualItemRect(list->item(index)).center();
  const QPointF global = viewport->mapToGlobal(at);
  // The press sends LBN_SELCHANGE, and a handler may close the window with this list in it. The
  // guard then turns null and the release is left out.
  QPointer<QWidget> guard(viewport);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  if (!guard) return;
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
}

void TListBox::UserDoubleClick(int index) {
  QListWidget* list = ListOf(Impl());
  if (!list || index < 0 || index >= list->count()) return;
  // The selection is reported before the double click, so a handler of LBN_DBLCLK finds the entry
  // selected.
  UserSelect(index);
  Impl().Send(LBN_DBLCLK);
}

// ---- TCheckBox, TGroupBox, TDecoration ----

TCheckBox::TCheckBox(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h)
    : TControl(platform::WindowSite(parent), TControlKind::CheckBox, id, text, x, y, w, h, 0) {}

TCheckBox::TCheckBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w,
                     int h, unsigned style)
    : TControl(site, kind, id, text, x, y, w, h, style) {}

// An exclusive group keeps its checked button checked; the program may
// clear it all the same, as a transfer buffer of zeros does.
void TCheckBox::SetCheck(bool checked) {
  QAbstractButton* button = ButtonOf(Impl());
  if (!button) return;
  QButtonGroup* group = button->group();
  // Lifting the exclusivity is needed in one case only: clearing the checked button of a group,
  // which Qt refuses while the group is exclusive.
  if (checked || !group || !button->isChecked()) {
    button->setChecked(checked);
    return;
  }
  group->setExclusive(false);
  button->setChecked(false);
  // Restored at once, so that the next click again unchecks the other buttons.
  group->setExclusive(true);
}

bool TCheckBox::GetCheck() const {
  QAbstractButton* button = ButtonOf(Impl());
  return button && button->isChecked();
}

void TCheckBox::Click() {
  // Toggles a check box and sends BN_CLICKED, where SetCheck changes the state silently.
  if (QAbstractButton* button = ButtonOf(Impl())) button->click();
}

TGroupBox::TGroupBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w,
                     int h, unsigned style)
    : TControl(site, kind, id, text, x, y, w, h, style) {}

TDecoration::TDecoration(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y,
                         int w, int h, unsigned style)
    : TControl(site, kind, id, text, x, y, w, h, style) {}
