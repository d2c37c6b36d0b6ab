#pragma once
// A single-line edit field.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Control.h"

// Edit field styles.
constexpr unsigned ES_AUTOHSCROLL = 0x0080;
constexpr unsigned ES_BORDER = 0x0100;

// It takes only characters that code page 1252 holds; the text length counts
// the NUL, so a length of 80 takes 79 characters (0: no limit). Typing or
// pasting keeps what fits of those characters, a pasted tab or line break
// becoming a blank, and beeps when it leaves anything out. A text the program
// sets shows from its first character (the caret at the start). The
// modification mark is set by the user's changes (typing, deleting, pasting,
// undo) and cleared when the program sets the text. One-step undo: Undo
// restores the text before the user's last change (a run of typing without
// moving the caret is one change); a second Undo redoes it. Ctrl+Delete
// deletes from the caret (or the start of the selection) to the end of the
// text, a change of the user's. Alt with a character key types nothing.
// EN_SETFOCUS, EN_KILLFOCUS and EN_CHANGE go to the parent.
class TEdit : public TControl {
 public:
  TEdit(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h, size_t textLength,
        unsigned style = ES_AUTOHSCROLL | ES_BORDER);
  TEdit(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
        unsigned style);

  void SetTextLength(size_t textLength);
  size_t TextLength() const;
  bool IsModified() const;
  void ClearModify();
  bool CanUndo() const;
  void Undo();
  // Caret and selection, in characters; end -1 means the end of the text.
  void SetSelection(int start, int end);
  void SelectAll();
  int CaretPosition() const;
  // A tinted background that sets the field apart from the others (the text
  // and its marks are not touched); off when created.
  void SetTinted(bool tinted);
  bool IsTinted() const;

  // Replaces the selection with text typed by the user (UTF-8): refused
  // characters are dropped and the length limit holds; sets the modification
  // mark and takes part in undo as typing does. For tests and scripts.
  void TypeText(std::string_view utf8);

 private:
  void ShowText(std::string_view ansi) override;
  std::string CurrentText() const override;

  size_t Length = 0;
};
