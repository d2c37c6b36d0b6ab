/*
 * Holds what the kinds of control have in common: making and registering the widget, its text, its
 * focus and its end. The constructor fills the TImpl, lets the given maker create the widget,
 * enters it in ControlTable and shows it; ControlOfWidget later finds the control from a widget.
 * SetText stores the text and hands it to the virtual ShowText, while both GetText forms read
 * through the virtual CurrentText. A control whose site has no area has no widget, and its methods
 * then do nothing or answer false.
 */
#include "platform/Control.h"

#include <QWidget>

#include <algorithm>
#include <unordered_map>

#include "platform/Window.h"
#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowImpl.h"

namespace {

// Which control a widget is; kept aside, as a property on each widget costs
// more to set than the rest of a small control.
std::unordered_map<const QWidget*, TControl*>& ControlTable() {
  // Allocated once and not freed, so that a control destroyed while the program exits still finds
  // the table.
  static auto* table = new std::unordered_map<const QWidget*, TControl*>;
  return *table;
}

}  // namespace

namespace platform {

QString WithoutMnemonic(std::string_view ansi) {
  QString out;
  const QString text = ToQString(ansi);
  for (qsizetype k = 0; k < text.size(); ++k) {
    // "A&&B &Cut" gives "A&B Cut": a pair leaves one '&', a single one vanishes and its letter
    // stays. A lone '&' at the end is dropped.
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

std::string TruncatedText(std::string text, size_t bufferSize) {
  // Must come first, as 0 - 1 would wrap round to the largest size and cut nothing.
  if (bufferSize == 0) return {};
  if (text.size() > bufferSize - 1) text.resize(bufferSize - 1);
  return text;
}

TControl* ControlOfWidget(const QWidget* widget) {
  const auto& table = ControlTable();
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    // A widget that Qt deleted may leave its address to a new one.
    const auto found = table.find(w);
    // An entry counts only while its control still points at this very widget.
    if (found != table.end() && found->second->Impl().Widget == w) return found->second;
    // A dialog's parent may be another window, whose controls are not meant here.
    if (w->isWindow()) break;
  }
  return nullptr;
}

TControlSite WindowSite(TWindow* window) {
  TControlSite site;
  // An empty site makes the TControl constructor stop before it creates a widget.
  if (!window) return site;
  site.Area = window->Impl().Canvas;
  site.Font = &WindowControlFont();
  site.Window = window;
  site.Notify = [window](int id, uint16_t code) { window->Notify(id, code); };
  return site;
}

}  // namespace platform

bool TControl::TImpl::Owns(const QWidget* widget) const {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w == Widget) return true;
    if (w->isWindow()) break;
  }
  return false;
}

TControl::TControl(const TControlSite& site, TWidgetMaker make, TControlKind kind, int id, std::string_view text,
                   int x, int y, int w, int h, unsigned style)
    : Control(std::make_unique<TImpl>()) {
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
  if (!site.Area) return;
  // The fields above are set by now, as the maker receives impl. It must leave a widget in
  // impl.Widget, which the lines below use without a test.
  make(impl, site, text);
  QWidget* widget = impl.Widget;
  impl.Registered = widget;
  ControlTable()[widget] = this;
  // Setting the font the widget inherits anyway only costs a font change.
  if (site.Font && !(widget->font() == *site.Font)) widget->setFont(*site.Font);
  widget->setGeometry(x * site.Unit, y * site.Unit, w * site.Unit, h * site.Unit);
  widget->show();
  if (site.Window) site.Window->Impl().Children.push_back(this);
}

TControl::~TControl() {
  TImpl& impl = *Control;
  if (impl.Parent) {
    auto& children = impl.Parent->Impl().Children;
    children.erase(std::remove(children.begin(), children.end(), this), children.end());
  }
  if (impl.Registered) {
    auto& table = ControlTable();
    // The entry goes only if it still names this control, as a later widget may have taken the
    // address.
    const auto found = table.find(impl.Registered);
    if (found != table.end() && found->second == this) table.erase(found);
  }
  delete impl.Widget.data();
}

int TControl::Id() const { return Control->Id; }
TControlKind TControl::Kind() const { return Control->Kind; }

void TControl::SetText(std::string_view ansi) {
  Control->Text = std::string(ansi);
  if (Control->Widget) ShowText(ansi);
}

void TControl::ShowText(std::string_view) {}

std::string TControl::GetText() const { return CurrentText(); }

std::string TControl::CurrentText() const { return Control->Text; }

std::string TControl::GetText(size_t bufferSize) const { return platform::TruncatedText(GetText(), bufferSize); }

void TControl::Enable(bool enable) {
  if (Control->Widget) Control->Widget->setEnabled(enable);
}

bool TControl::IsEnabled() const { return Control->Widget && Control->Widget->isEnabled(); }

void TControl::Show(bool show) {
  if (Control->Widget) Control->Widget->setVisible(show);
}

// Asks for the control's own state, so a shown control counts as visible even while its window is
// not on the screen.
bool TControl::IsVisible() const { return Control->Widget && !Control->Widget->isHidden(); }

// A hidden window gets no focus events from the window system; the focus
// notifications are sent here instead, so that scripted dialogs behave alike.
void TControl::SetFocus() {
  QWidget* widget = Control->Widget;
  if (!widget) return;
  QWidget* top = widget->window();
  if (!top->isVisible()) {
    // Read before the focus moves, as setFocus changes the window's focusWidget.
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
  return widget && widget->window()->focusWidget() == widget;
}
