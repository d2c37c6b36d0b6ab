/*
 * Builds the edit field on a Qt line edit. The constructors hand TControl a maker for the widget,
 * and the methods fetch that widget again through a checked cast. The undo text, modification mark
 * and tint flag live in the widget, the text length here. Without a TLineEdit, queries other than
 * the text length answer false, 0 or an empty text.
 */
#include "platform/Edit.h"

#include <QPalette>

#include <algorithm>

#include "platform/qt/ControlImpl.h"
#include "platform/qt/LineEdit.h"
#include "platform/qt/Palette.h"
#include "platform/qt/QtBridge.h"

namespace {

TLineEdit* LineEditOf(const TControl::TImpl& impl) { return dynamic_cast<TLineEdit*>(impl.Widget.data()); }

void MakeLineEdit(TControl::TImpl& impl, const TControlSite& site, std::string_view text) {
  auto* edit = new TLineEdit(&impl, platform::ToQString(text), site.Area);
  edit->setFrame((impl.Style & ES_BORDER) != 0);
  impl.Widget = edit;
}

}  // namespace

TEdit::TEdit(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h, size_t textLength,
             unsigned style)
    : TControl(platform::WindowSite(parent), MakeLineEdit, TControlKind::Edit, id, text, x, y, w, h, style) {
  // Set in the body because Length's own initialiser runs after the base constructor and would put
  // it back to 0.
  SetTextLength(textLength);
}

// Sets no limit: Length stays 0 until SetTextLength is called.
TEdit::TEdit(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
             unsigned style)
    : TControl(site, MakeLineEdit, kind, id, text, x, y, w, h, style) {}

void TEdit::SetTextLength(size_t textLength) {
  Length = textLength;
  // A length of 80 allows 79 characters, 1 allows none, 0 the full 32767. The minimum is taken
  // before the cast, so a huge length cannot turn negative; TextLength still reports the length as
  // given.
  if (TLineEdit* edit = LineEditOf(Impl()))
    edit->setMaxLength(textLength == 0 ? 32767 : static_cast<int>(std::min<size_t>(textLength - 1, 32767)));
}

size_t TEdit::TextLength() const { return Length; }

bool TEdit::IsModified() const {
  const TLineEdit* edit = LineEditOf(Impl());
  return edit && edit->Modified;
}

void TEdit::ClearModify() {
  if (TLineEdit* edit = LineEditOf(Impl())) edit->Modified = false;
}

bool TEdit::CanUndo() const {
  const TLineEdit* edit = LineEditOf(Impl());
  return edit && edit->UndoText.has_value();
}

void TEdit::Undo() {
  if (TLineEdit* edit = LineEditOf(Impl())) edit->UndoEdit();
}

void TEdit::SetSelection(int start, int end) {
  TLineEdit* edit = LineEditOf(Impl());
  if (!edit) return;
  const int length = static_cast<int>(edit->text().size());
  start = std::clamp(start, 0, length);
  // In a text of 5 characters, (2, -1) selects the last 3. An end before the start gives a
  // negative count, which Qt accepts as a selection running backwards.
  end = end < 0 ? length : std::clamp(end, 0, length);
  edit->setSelection(start, end - start);
}

void TEdit::SelectAll() { SetSelection(0, -1); }

int TEdit::CaretPosition() const {
  const TLineEdit* edit = LineEditOf(Impl());
  return edit ? edit->cursorPosition() : 0;
}

void TEdit::SetTinted(bool tinted) {
  TLineEdit* edit = LineEditOf(Impl());
  if (!edit || edit->Tinted == tinted) return;
  edit->Tinted = tinted;
  // Only the field's background is its own; the rest comes from the window.
  QPalette palette;
  // Without the tint the palette stays empty, so setting it removes the earlier colour.
  if (tinted) palette.setColor(QPalette::Base, platform::EditTint());
  edit->setPalette(palette);
}

bool TEdit::IsTinted() const {
  const TLineEdit* edit = LineEditOf(Impl());
  return edit && edit->Tinted;
}

void TEdit::TypeText(std::string_view utf8) {
  if (TLineEdit* edit = LineEditOf(Impl()))
    edit->InsertFromUser(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), false);
}

void TEdit::ShowText(std::string_view ansi) {
  if (TLineEdit* edit = LineEditOf(Impl())) edit->SetProgramText(platform::ToQString(ansi));
}

std::string TEdit::CurrentText() const {
  const TLineEdit* edit = LineEditOf(Impl());
  return edit ? platform::FromQString(edit->text()) : std::string();
}
