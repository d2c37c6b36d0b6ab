/*
 * Runs modal dialogs as Qt widgets built from a template. Execute checks the bindings against the
 * template, builds the controls, fills them from the transfer buffer, then lets a scripted step or
 * Qt's modal loop work on them and tears everything down. The buffer has no offsets of its own:
 * its fields lie back to back in the order of the Bind calls, so these and SetTransfer must come
 * before Execute. Clicks arrive through OnNotify and keys through TDialogWidget; Ok copies the
 * controls back to the buffer, Cancel leaves it alone, and both end in EndDialog.
 */
#include "platform/Dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>

#include <algorithm>

#include "base/Charset.h"
#include "platform/MessageBox.h"
#include "platform/StandIn.h"
#include "platform/Window.h"
#include "platform/qt/AccessibleControls.h"
#include "platform/qt/ControlImpl.h"
#include "platform/qt/KeysInTransit.h"
#include "platform/qt/PaintReport.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/ShortcutKeys.h"

namespace {

// What a binding expects its control to be. It also decides the field's format: text of a given
// length, or a two-byte flag for Check and Radio.
enum class TBindKind { Static, Edit, Check, Radio };

// One field of the transfer buffer. Its offset is the sum of the sizes before it: an edit of 20, a
// check box and an edit of 10 lie at 0, 20 and 22 and need 32 bytes.
struct TBinding {
  int Id = 0;
  TBindKind Kind = TBindKind::Static;
  // Bytes of a text field; reading takes at most Length - 1 characters from it. Size() ignores it
  // for check boxes and radio buttons.
  size_t Length = 0;
  size_t Size() const { return Kind == TBindKind::Check || Kind == TBindKind::Radio ? 2 : Length; }
};

// The transfer functions cast a bound control by its binding alone, without looking at its kind
// again, so a pair let through here must be one that those casts can take.
bool Fits(TBindKind bind, TControlKind kind) {
  switch (bind) {
    case TBindKind::Static: return platform::IsStaticText(kind);
    case TBindKind::Edit: return kind == TControlKind::Edit;
    case TBindKind::Check: return kind == TControlKind::CheckBox;
    case TBindKind::Radio: return kind == TControlKind::RadioButton;
  }
  return false;
}

// Decides where a text's underlined letter leads, which control has the focus first and what a
// group box can lead to. A kind not listed here is passed over in all three.
bool TakesFocus(TControlKind kind) {
  switch (kind) {
    case TControlKind::PushButton:
    case TControlKind::DefPushButton:
    case TControlKind::Edit:
    case TControlKind::ListBox:
    case TControlKind::CheckBox:
    case TControlKind::RadioButton: return true;
    default: return false;
  }
}

// The kind serves as the type tag for the static_casts further down, so this mapping must agree
// with them: both push button kinds are TButton, and TRadioButton has to be a TCheckBox as well.
std::unique_ptr<TControl> MakeControl(const TControlSite& site, const TControlTemplate& t, std::string_view text) {
  switch (t.Kind) {
    case TControlKind::PushButton:
    case TControlKind::DefPushButton:
      return std::make_unique<TButton>(site, t.Kind, t.Id, text, t.X, t.Y, t.W, t.H, t.Style);
    case TControlKind::Static:
    case TControlKind::CenteredStatic:
    case TControlKind::RightStatic:
      return std::make_unique<TStatic>(site, t.Kind, t.Id, text, t.X, t.Y, t.W, t.H, t.Style);
    case TControlKind::Edit: return std::make_unique<TEdit>(site, t.Kind, t.Id, text, t.X, t.Y, t.W, t.H, t.Style);
    case TControlKind::ListBox:
      return std::make_unique<TListBox>(site, t.Kind, t.Id, text, t.X, t.Y, t.W, t.H, t.Style);
    case TControlKind::CheckBox:
      return std::make_unique<TCheckBox>(site, t.Kind, t.Id, text, t.X, t.Y, t.W, t.H, t.Style);
    case TControlKind::RadioButton:
      return std::make_unique<TRadioButton>(site, t.Kind, t.Id, text, t.X, t.Y, t.W, t.H, t.Style);
    case TControlKind::GroupBox:
      return std::make_unique<TGroupBox>(site, t.Kind, t.Id, text, t.X, t.Y, t.W, t.H, t.Style);
    case TControlKind::BlackFrame:
    case TControlKind::Icon:
      return std::make_unique<TDecoration>(site, t.Kind, t.Id, text, t.X, t.Y, t.W, t.H, t.Style);
  }
  return nullptr;
}

// The letter that '&' underlines in a text, in lower case; 0 when none.
QChar MnemonicLetter(const std::string& ansi) {
  // Comparing k + 1 with the size keeps an empty text from wrapping and ignores a '&' at the very
  // end. "A && &Quit" gives 'q': the doubled '&' is a literal one and is stepped over as a pair.
  for (size_t k = 0; k + 1 < ansi.size(); ++k) {
    if (ansi[k] != '&') continue;
    if (ansi[k + 1] != '&') return platform::ToQString(ansi.substr(k + 1, 1)).at(0).toLower();
    ++k;
  }
  return QChar();
}

// Touching edges count as inside. A box at y 10, 50 high, ends at 60, so a control at y 20 fits
// when it is 40 high but not when it is 41.
bool Inside(const TControlTemplate& inner, const TControlTemplate& outer) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.W <= outer.X + outer.W &&
         inner.Y + inner.H <= outer.Y + outer.H;
}

// Where Tab enters a radio group: its checked button, else its first one.
const QAbstractButton* TabStopOf(const QButtonGroup& group) {
  const QAbstractButton* first = nullptr;
  for (const QAbstractButton* button : group.buttons()) {
    // A disabled or hidden button cannot take the focus, so it is no stop even when checked; the
    // first usable one then stands in. With none usable the result is null.
    if (!button->isEnabled() || button->isHidden()) continue;
    if (button->isChecked()) return button;
    if (!first) first = button;
  }
  return first;
}

// Alt and a letter or digit: what the dialog's underlined letters choose.
QChar MnemonicKey(const QKeyEvent& event) {
  // Shift and the keypad flag are masked out, so Alt+Shift+letter works like Alt+letter, while
  // Ctrl+Alt does not match.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  return modifiers == Qt::AltModifier ? platform::MnemonicOfKey(event) : QChar();
}

// Enter, Esc, the close box and the underlined letters take the program's
// paths, not Qt's own: Qt would press a button a moment after its letter,
// when the keys typed after it may have acted already.
class TDialogWidget : public QDialog {
 public:
  TDialogWidget(TDialog* owner, QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags), Owner(owner) {}
  // Set to null by Teardown before the widget is deleted, hence the tests in the handlers.
  TDialog* Owner;
  void reject() override {
    if (Owner) Owner->Cancel();
  }

 protected:
  bool event(QEvent* event) override {
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of firing
    // its own shortcut; it then reaches keyPressEvent unless the focused control uses it. The type
    // is tested first because the cast holds only for key events.
    if (event->type() == QEvent::ShortcutOverride && !MnemonicKey(*static_cast<QKeyEvent*>(event)).isNull()) {
      event->accept();
      return true;
    }
    return QDialog::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override;
  // Tab stops once in a radio group, as the arrow keys move within it.
  bool focusNextPrevChild(bool next) override {
    // Moves on until the focus rests outside a radio group or on the group's stop. With the second
    // of three buttons checked, Tab passes the first, stops at the second, and next time passes
    // the third. The limit ends the walk when no widget in the circle is a stop.
    for (int step = 0; step < 256; ++step) {
      if (!QDialog::focusNextPrevChild(next)) return false;
      auto* radio = qobject_cast<QRadioButton*>(focusWidget());
      if (!radio || !radio->group() || radio == TabStopOf(*radio->group())) return true;
    }
    return true;
  }
  void paintEvent(QPaintEvent* event) override {
    QDialog::paintEvent(event);
    platform::ReportPainted(this);
  }
  void closeEvent(QCloseEvent* event) override {
    // Qt must not close the widget by itself: the close goes through Cancel, so that the result is
    // set and EndDialog ends the loop.
    event->ignore();
    if (Owner && Owner->IsOpen()) Owner->Cancel();
  }
};

}  // namespace

struct TDialog::TImpl {
  TDialog* Self = nullptr;
  TWindow* Owner = nullptr;
  // Kept by address, not copied: the template must outlive the dialog.
  const TDialogTemplate* Template = nullptr;
  std::string Caption;  // ANSI
  std::vector<TBinding> Bindings;
  // Not owned. It must stay valid until Execute has returned, as Ok writes to it.
  uint8_t* Buffer = nullptr;
  size_t BufferSize = 0;
  // Does not own the widget, which Teardown deletes. It is null outside Execute, and Execute
  // refuses to start while it is set.
  QPointer<TDialogWidget> Widget;
  // In the order of the template's controls, so that one index serves both lists.
  std::vector<std::unique_ptr<TControl>> Controls;
  // True from just before SetupDialog until EndDialog. Running covers only the time in exec(),
  // when there is a loop to stop.
  bool Open = false;
  bool Running = false;  // inside the real modal loop
  int Result = IDCANCEL;

  bool Check() const;
  void Build();
  void Teardown();
  void TransferIn();
  void OnNotify(int id, uint16_t code);
  void PressCommand(int id);
  bool PressMnemonic(QChar letter);
  void Choose(size_t index);
  TControl* BuddyOf(size_t label) const;
  void FocusIntoGroup(size_t group);
};

// Runs before anything is built, so a failure leaves neither a widget nor a changed buffer. It
// looks at the first control with the id, the same one that Control() finds later.
bool TDialog::TImpl::Check() const {
  const std::string name(Template->Name);
  size_t need = 0;
  for (const TBinding& binding : Bindings) {
    const auto& controls = Template->Controls;
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const TControlTemplate& t) { return t.Id == binding.Id; });
    if (found == controls.end()) {
      platform::ReportProblem("dialog " + name + ": no control " + std::to_string(binding.Id) + " to bind");
      return false;
    }
    if (!Fits(binding.Kind, found->Kind)) {
      platform::ReportProblem("dialog " + name + ": control " + std::to_string(binding.Id) +
                              " bound as the wrong kind");
      return false;
    }
    // TransferIn searches Length - 1 bytes, which would wrap around for a length of 0.
    if ((binding.Kind == TBindKind::Static || binding.Kind == TBindKind::Edit) && binding.Length == 0) {
      platform::ReportProblem("dialog " + name + ": text length 0 for control " + std::to_string(binding.Id));
      return false;
    }
    need += binding.Size();
  }
  // A dialog without bindings needs no buffer. A buffer larger than needed is accepted and its
  // rest left untouched.
  if (need > 0 && (!Buffer || BufferSize < need)) {
    platform::ReportProblem("dialog " + name + ": transfer buffer of " + std::to_string(BufferSize) + " bytes, " +
                            std::to_string(need) + " needed");
    return false;
  }
  return true;
}

void TDialog::TImpl::Build() {
  const TDialogTemplate& t = *Template;
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  // CustomizeWindowHint switches off Qt's default title bar buttons, so the close box has to be
  // asked for explicitly.
  if (t.Style & DS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  Widget = new TDialogWidget(Self, platform::WidgetOf(Owner), flags);
  Widget->setWindowTitle(platform::ToQString(Caption));
  Widget->setFont(platform::DialogControlFont());
  // A template unit is two pixels: 100 x 60 becomes 200 x 120. The factor must stay equal to
  // site.Unit below, or the controls no longer fit the window.
  Widget->setFixedSize(std::max(1, t.W * 2), std::max(1, t.H * 2));
  Widget->setModal(true);
  platform::KeepFromMinimising(Widget);

  TControlSite site;
  site.Area = Widget;
  site.Font = &platform::DialogControlFont();
  site.Unit = 2;
  // The callback holds this, so the controls must not outlive the TImpl. What they report during
  // Build is dropped by OnNotify, as Open is still false.
  site.Notify = [this](int id, uint16_t code) { OnNotify(id, code); };
  for (const TControlTemplate& control : t.Controls) {
    // Counted up before the control is made: the one that carries CS_GROUP is the first of the new
    // group, not the last of the old one.
    if (control.Style & CS_GROUP) ++site.Group;
    const std::string text = control.Kind == TControlKind::Icon ? std::string(control.Text) : base::Ansi(control.Text);
    Controls.push_back(MakeControl(site, control, text));
    if (control.Style & CS_DISABLED) Controls.back()->Enable(false);
  }
  // A static text's underlined letter leads to the next control that takes
  // the focus, from the last one on to the first.
  const size_t count = Controls.size();
  for (size_t k = 0; k < count; ++k) {
    auto* label = qobject_cast<QLabel*>(Controls[k]->Impl().Widget.data());
    const std::string& text = Controls[k]->Impl().Text;
    if (!label || text.find('&') == std::string::npos || Controls[k]->Kind() == TControlKind::Icon) continue;
    // Starts after the label, wraps around and never reaches the label itself: of 5 controls,
    // label 3 tries 4, 0, 1 and 2.
    for (size_t step = 1; step < count; ++step) {
      const TControl& next = *Controls[(k + step) % count];
      if (TakesFocus(next.Kind())) {
        // A QLabel takes '&' as an underline mark only when it has a buddy, so the mnemonic text
        // is set just for labels that found one. A disabled control may become the buddy;
        // PressMnemonic then passes over the label.
        label->setBuddy(next.Impl().Widget);
        label->setText(platform::MnemonicText(text));
        break;
      }
    }
  }
  // The first enabled control in template order gets the focus; SetupDialog runs later and may
  // move it.
  for (const auto& control : Controls)
    if (TakesFocus(control->Kind()) && control->IsEnabled()) {
      control->Impl().Widget->setFocus(Qt::OtherFocusReason);
      break;
    }
}

// The controls whose underlined letter is letter: one is chosen; of several
// the focus goes to the next after the focused one, choosing none of them.
bool TDialog::TImpl::PressMnemonic(QChar letter) {
  // Holds the controls that carry the letter, not those they lead to. A text counts only if its
  // buddy can be used now. An empty list returns false, and the key goes on to Qt.
  std::vector<size_t> matches;
  for (size_t k = 0; k < Controls.size(); ++k) {
    const TControl& control = *Controls[k];
    if (control.Kind() == TControlKind::Icon || MnemonicLetter(control.Impl().Text) != letter) continue;
    const TControl* target = platform::IsStaticText(control.Kind()) ? BuddyOf(k) : &control;
    if (target && target->IsEnabled() && target->IsVisible()) matches.push_back(k);
  }
  if (matches.empty()) return false;
  if (matches.size() == 1) {
    Choose(matches.front());
    return true;
  }
  const auto leadsTo = [this](size_t k) { return TakesFocus(Controls[k]->Kind()) ? Controls[k].get() : BuddyOf(k); };
  size_t next = 0;
  // With matches 2, 5 and 9 and the focus at 5, next becomes 2, which is control 9; from 9 it
  // wraps to 0, which is control 2. With the focus elsewhere it stays 0, the first match.
  for (size_t m = 0; m < matches.size(); ++m)
    if (const TControl* target = leadsTo(matches[m]); target && target->HasFocus()) next = (m + 1) % matches.size();
  if (Controls[matches[next]]->Kind() == TControlKind::GroupBox) FocusIntoGroup(matches[next]);
  else if (TControl* target = leadsTo(matches[next])) target->SetFocus();
  return true;
}

// A button is pressed, a check box or radio button focused and clicked, a
// text leads to the control after it, a group box into its group.
void TDialog::TImpl::Choose(size_t index) {
  TControl& control = *Controls[index];
  switch (control.Kind()) {
    case TControlKind::PushButton:
    case TControlKind::DefPushButton: static_cast<TButton&>(control).Click(); return;
    case TControlKind::CheckBox:
    case TControlKind::RadioButton:
      control.SetFocus();
      // The click follows only if the dialog is still open after the focus change.
      if (Open) static_cast<TCheckBox&>(control).Click();
      return;
    case TControlKind::GroupBox: FocusIntoGroup(index); return;
    default: break;
  }
  TControl* buddy = BuddyOf(index);
  if (!buddy) return;
  buddy->SetFocus();
  if (buddy->Kind() == TControlKind::Edit && Open) static_cast<TEdit*>(buddy)->SelectAll();
}

TControl* TDialog::TImpl::BuddyOf(size_t label) const {
  // Reads back the buddy that Build stored. A text without '&' was given none, and a widget that
  // is not a label yields null.
  auto* widget = qobject_cast<QLabel*>(Controls[label]->Impl().Widget.data());
  return widget ? platform::ControlOfWidget(widget->buddy()) : nullptr;
}

// The group's checked radio button, else its first control that takes the
// focus; its controls are those that lie within the box.
void TDialog::TImpl::FocusIntoGroup(size_t group) {
  const auto& templates = Template->Controls;
  TControl* target = nullptr;
  for (size_t k = 0; k < Controls.size() && k < templates.size(); ++k) {
    TControl* control = Controls[k].get();
    if (k == group || !Inside(templates[k], templates[group]) || !TakesFocus(control->Kind()) ||
        !control->IsEnabled() || !control->IsVisible())
      continue;
    if (control->Kind() == TControlKind::RadioButton && static_cast<TCheckBox*>(control)->GetCheck()) {
      target = control;
      break;
    }
    // Only remembered, as a checked radio button may still follow and takes precedence.
    if (!target) target = control;
  }
  if (!target) return;
  target->SetFocus();
  if (target->Kind() == TControlKind::Edit && Open) static_cast<TEdit*>(target)->SelectAll();
}

void TDialog::TImpl::Teardown() {
  // The controls go first, while the widget that holds them still exists. Clearing Owner then cuts
  // the widget off from the dialog before its deletion can raise events. A second call finds
  // nothing to do, so the destructor may repeat it.
  Controls.clear();
  if (Widget) {
    Widget->Owner = nullptr;
    delete Widget.data();
  }
}

void TDialog::TImpl::TransferIn() {
  size_t offset = 0;
  for (const TBinding& binding : Bindings) {
    TControl* control = Self->Control(binding.Id);
    const uint8_t* field = Buffer + offset;
    // Advanced before any continue, so that a skipped field does not shift those after it.
    offset += binding.Size();
    if (!control) continue;
    if (binding.Kind == TBindKind::Check || binding.Kind == TBindKind::Radio) {
      // A 16-bit value, low byte first; any value but 0 checks the button, so the bytes 0, 1 (256)
      // do too.
      static_cast<TCheckBox*>(control)->SetCheck((field[0] | (field[1] << 8)) != 0);
      continue;
    }
    const auto* begin = reinterpret_cast<const char*>(field);
    // The last byte is never read as text: a field of 5 holding "ABCDE" without a zero gives
    // "ABCD". Check has made sure that the length is at least 1.
    const size_t length = std::find(begin, begin + binding.Length - 1, '\0') - begin;
    if (binding.Kind == TBindKind::Edit) static_cast<TEdit*>(control)->SetTextLength(binding.Length);
    control->SetText(std::string_view(begin, length));
  }
}

void TDialog::TImpl::OnNotify(int id, uint16_t code) {
  if (!Open) return;
  Self->Notify(id, code);
  // Notify may have ended the dialog, so Open is tested again. The program thus sees every
  // notification before a push button's command runs; other controls' clicks end here.
  if (!Open || code != BN_CLICKED) return;
  TControl* control = Self->Control(id);
  if (!control || (control->Kind() != TControlKind::PushButton && control->Kind() != TControlKind::DefPushButton))
    return;
  if (id == IDOK) Self->Ok();
  else if (id == IDCANCEL) Self->Cancel();
  else Self->Command(id);
}

// Enter: the focused push button, else the default one, else command 1.
void TDialog::TImpl::PressCommand(int id) {
  // A disabled button beeps and its command does not run. Without a push button of this id only
  // IDOK and IDCANCEL have an effect, so Enter confirms a dialog that has no OK button.
  TControl* control = Self->Control(id);
  if (control && (control->Kind() == TControlKind::PushButton || control->Kind() == TControlKind::DefPushButton)) {
    if (control->IsEnabled()) static_cast<TButton*>(control)->Click();
    else platform::MessageBeep();
    return;
  }
  if (id == IDOK) Self->Ok();
  else if (id == IDCANCEL) Self->Cancel();
}

void TDialogWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // The Enter key of the numeric pad carries the keypad flag and must count as unmodified.
  const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
  if (Owner && plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    Owner->PressEnter();
    return;
  }
  if (Owner && plain && key == Qt::Key_Escape) {
    Owner->Cancel();
    return;
  }
  // What the focused control did not use arrives here.
  if (const QChar letter = MnemonicKey(*event); Owner && !letter.isNull() && Owner->Impl().PressMnemonic(letter))
    return;
  QDialog::keyPressEvent(event);
}

// ---- TDialog ----

TDialog::TDialog(TWindow* owner, const TDialogTemplate& dialogTemplate) : Dialog(std::make_unique<TImpl>()) {
  Dialog->Self = this;
  Dialog->Owner = owner;
  Dialog->Template = &dialogTemplate;
  Dialog->Caption = base::Ansi(dialogTemplate.Caption);
}

// Needed because the guarded pointer would not delete the widget.
TDialog::~TDialog() { Dialog->Teardown(); }

// Each Bind call appends the next field of the buffer, so reordering these calls in a program
// changes its layout.
void TDialog::BindStatic(int id, size_t textLength) { Dialog->Bindings.push_back({id, TBindKind::Static, textLength}); }
void TDialog::BindEdit(int id, size_t textLength) { Dialog->Bindings.push_back({id, TBindKind::Edit, textLength}); }
void TDialog::BindCheck(int id) { Dialog->Bindings.push_back({id, TBindKind::Check, 2}); }
void TDialog::BindRadio(int id) { Dialog->Bindings.push_back({id, TBindKind::Radio, 2}); }

// Only the pointer is kept. Check compares the size with the sum of the bindings when Execute
// starts.
void TDialog::SetTransfer(uint8_t* buffer, size_t size) {
  Dialog->Buffer = buffer;
  Dialog->BufferSize = size;
}

size_t TDialog::TransferSize() const {
  size_t size = 0;
  for (const TBinding& binding : Dialog->Bindings) size += binding.Size();
  return size;
}

// Works before and during Execute. The caption also selects the scripted step, which is fetched
// before SetupDialog runs, so a caption set there comes too late for that.
void TDialog::SetCaption(std::string_view ansi) {
  Dialog->Caption = std::string(ansi);
  if (Dialog->Widget) Dialog->Widget->setWindowTitle(platform::ToQString(ansi));
}

std::string TDialog::GetCaption() const { return Dialog->Caption; }

int TDialog::Execute() {
  TImpl& impl = *Dialog;
  // A dialog that is already running is not started again; the caller gets the same result as for
  // a cancelled one.
  if (impl.Open || impl.Widget) return IDCANCEL;
  if (!impl.Check()) return IDCANCEL;

  std::optional<std::function<void(TDialog&)>> step;
  if (TUserStandIn* standIn = platform::ActiveStandIn()) {
    step = standIn->TakeDialogStep(impl.Caption);
    // Without a step for this caption the dialog counts as cancelled: nothing is built and
    // SetupDialog does not run, but the modal calls are still made as a pair.
    if (!step) {
      platform::BeginModal();
      platform::EndModal(impl.Owner);
      return IDCANCEL;
    }
  }

  impl.Build();
  impl.TransferIn();
  platform::NameDialogControls(impl.Controls, impl.Template->Controls);
  platform::GroupDialogControls(impl.Controls, impl.Template->Controls);
  // Set after the transfer, so that filling the controls sends the program no notifications, and
  // before SetupDialog, so that this may already call EndDialog.
  impl.Open = true;
  impl.Result = IDCANCEL;
  SetupDialog();

  platform::BeginModal();
  if (step) {
    // SetupDialog may have ended the dialog, and the step may be an empty function. A step that
    // leaves the dialog open cancels it.
    if (impl.Open && *step) (*step)(*this);
    if (impl.Open) EndDialog(IDCANCEL);
  } else if (platform::NoInteractiveDisplay()) {
    platform::ReportProblem("dialog \"" + base::AnsiToUtf8(impl.Caption) + "\" has no one to answer it; cancelled");
    if (impl.Open) EndDialog(IDCANCEL);
  } else if (impl.Open) {
    if (QWidget* owner = platform::WidgetOf(impl.Owner)) {
      // For an owner frame at (100, 100) of 800 x 600, QRect gives the centre (499, 399); a dialog
      // of 300 x 200 then goes to (349, 299). Without an owner Qt chooses the place.
      const QPoint centre = owner->frameGeometry().center();
      impl.Widget->move(centre - QPoint(impl.Widget->width() / 2, impl.Widget->height() / 2));
    }
    // Widget is a guarded pointer: should the loop delete the widget, every
    // use below, the report of its close included, finds it null.
    impl.Running = true;
    impl.Widget->exec();
    impl.Running = false;
    platform::ReportClosed(impl.Widget);
    // Reached with Open still set when the loop ended without EndDialog, for instance because the
    // widget was deleted.
    if (impl.Open) EndDialog(IDCANCEL);
  }
  const int result = impl.Result;
  impl.Teardown();
  platform::EndModal(impl.Owner);
  return result;
}

bool TDialog::IsOpen() const { return Dialog->Open; }

void TDialog::EndDialog(int result) {
  TImpl& impl = *Dialog;
  // The first call decides the result; later ones have no effect.
  if (!impl.Open) return;
  impl.Open = false;
  impl.Result = result;
  // Open is already false here, so handlers that done() sets off find the dialog closed. Outside
  // the loop there is nothing to stop: after EndDialog(IDOK) in SetupDialog, Execute skips the
  // loop and returns IDOK.
  if (impl.Running && impl.Widget) {
    platform::HandKeyboardBack(impl.Widget);
    impl.Widget->done(result);
  }
}

// Of several controls with one id the first is found. After Execute there are no controls left and
// the result is null, so a program reads the values from its buffer.
TControl* TDialog::Control(int id) const {
  for (const auto& control : Dialog->Controls)
    if (control->Id() == id) return control.get();
  return nullptr;
}

// Null for a missing id as well as for a control of another kind, as in the three lookups below.
TEdit* TDialog::Edit(int id) const {
  TControl* control = Control(id);
  return control && control->Kind() == TControlKind::Edit ? static_cast<TEdit*>(control) : nullptr;
}

TListBox* TDialog::ListBox(int id) const {
  TControl* control = Control(id);
  return control && control->Kind() == TControlKind::ListBox ? static_cast<TListBox*>(control) : nullptr;
}

TCheckBox* TDialog::CheckBox(int id) const {
  TControl* control = Control(id);
  // Radio buttons are accepted too, as they share the interface of the check box.
  const bool fits = control && (control->Kind() == TControlKind::CheckBox || control->Kind() == TControlKind::RadioButton);
  return fits ? static_cast<TCheckBox*>(control) : nullptr;
}

TButton* TDialog::Button(int id) const {
  TControl* control = Control(id);
  const bool fits =
      control && (control->Kind() == TControlKind::PushButton || control->Kind() == TControlKind::DefPushButton);
  return fits ? static_cast<TButton*>(control) : nullptr;
}

int TDialog::FocusedId() const {
  if (!Dialog->Widget) return 0;
  TControl* control = platform::ControlOfWidget(Dialog->Widget->focusWidget());
  return control ? control->Id() : 0;
}

void TDialog::FocusControl(int id) {
  if (TControl* control = Control(id)) control->SetFocus();
}

TWindow* TDialog::Owner() const { return Dialog->Owner; }

void TDialog::Ok() {
  // Stores the values before the dialog ends; Cancel skips this, so the buffer keeps what it held.
  TransferToBuffer();
  EndDialog(IDOK);
}

void TDialog::Cancel() { EndDialog(IDCANCEL); }

void TDialog::PressEnter() {
  if (!IsOpen()) return;
  if (TControl* focused = Control(FocusedId());
      focused && (focused->Kind() == TControlKind::PushButton || focused->Kind() == TControlKind::DefPushButton)) {
    Dialog->PressCommand(focused->Id());
    return;
  }
  // The focus is on no push button, so the template's first default button is pressed, even if it
  // is disabled, which only beeps.
  for (const TControlTemplate& t : Dialog->Template->Controls)
    if (t.Kind == TControlKind::DefPushButton) {
      Dialog->PressCommand(t.Id);
      return;
    }
  Dialog->PressCommand(IDOK);
}

// The counterpart of TransferIn: both must walk the bindings with the same offsets and field
// formats.
void TDialog::TransferToBuffer() {
  TImpl& impl = *Dialog;
  if (!impl.Buffer) return;
  size_t offset = 0;
  for (const TBinding& binding : impl.Bindings) {
    uint8_t* field = impl.Buffer + offset;
    offset += binding.Size();
    TControl* control = Control(binding.Id);
    if (!control) continue;
    if (binding.Kind == TBindKind::Check || binding.Kind == TBindKind::Radio) {
      const bool checked = static_cast<TCheckBox*>(control)->GetCheck();
      field[0] = checked ? 1 : 0;
      field[1] = 0;
      continue;
    }
    // The copy below relies on GetText returning at most Length bytes. Zeroing the whole field
    // first leaves nothing of a longer old text: "Al" over "Anna" in 6 bytes gives 'A', 'l' and
    // four zeros.
    const std::string text = control->GetText(binding.Length);
    std::fill(field, field + binding.Length, uint8_t{0});
    std::copy(text.begin(), text.end(), field);
  }
}

namespace platform {

// Null unless the dialog is being executed; the pointer is good only until Teardown.
QWidget* DialogWidget(const TDialog& dialog) { return dialog.Impl().Widget.data(); }

}  // namespace platform
