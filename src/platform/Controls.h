#pragma once
// Child controls, on windows (created by the program at pixel positions of
// the client area) and in dialogs (made from templates, see Dialog.h).
// A control made with a window as parent belongs to it and is deleted with it.
// Texts are ANSI (code page 1252); a '&' in a caption underlines the next
// letter ("&&" is a plain '&').
//
// Controls notify their parent (TWindow::Notify, TDialog::Notify) with their
// id and one of the codes below.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TWindow;
struct TControlSite;  // platform use only

constexpr uint16_t BN_CLICKED = 0;
constexpr uint16_t LBN_SELCHANGE = 1;
constexpr uint16_t LBN_DBLCLK = 2;
constexpr uint16_t EN_SETFOCUS = 0x0100;
constexpr uint16_t EN_KILLFOCUS = 0x0200;
constexpr uint16_t EN_CHANGE = 0x0300;

enum class TControlKind {
  PushButton,
  DefPushButton,
  Static,  // left-aligned text
  CenteredStatic,
  RightStatic,
  Edit,
  ListBox,
  CheckBox,
  RadioButton,
  GroupBox,
  BlackFrame,
  Icon,
};

namespace platform {

// A static text, of whichever alignment.
inline bool IsStaticText(TControlKind kind) {
  return kind == TControlKind::Static || kind == TControlKind::CenteredStatic || kind == TControlKind::RightStatic;
}

}  // namespace platform

class TControl {
 public:
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  int Id() const;
  TControlKind Kind() const;

  // Setting the text of an edit field clears its modification mark and its
  // undo, and sends EN_CHANGE.
  void SetText(std::string_view ansi);
  std::string GetText() const;
  // At most bufferSize - 1 characters, as into a buffer of bufferSize bytes
  // with its NUL; empty for bufferSize 0.
  std::string GetText(size_t bufferSize) const;

  void Enable(bool enable);
  bool IsEnabled() const;
  void Show(bool show);
  bool IsVisible() const;
  // Gives the keyboard focus to the control (activating its window).
  void SetFocus();
  bool HasFocus() const;

  // What a screen reader calls the control and tells of it (ANSI), where
  // its own text does not say it; empty: its own text.
  void SetAccessibleName(std::string_view ansi);
  void SetAccessibleDescription(std::string_view ansi);

  struct TImpl;
  TImpl& Impl() const { return *Control; }  // platform use only

 protected:
  TControl(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
           unsigned style);

 private:
  std::unique_ptr<TImpl> Control;
};

class TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h, bool isDefault = false);
  TButton(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
          unsigned style);
  // Presses the button as the user would: BN_CLICKED to the parent.
  void Click();
};

enum class TTextAlign { Left, Center, Right };

// Static text styles. Without one, a text too wide for its control wraps.
// One line; a text too wide loses its beginning to an ellipsis, so that the
// end of a path stays readable.
constexpr unsigned SS_CUTATSTART = 0x0200;
// One line; a text too wide is drawn narrower until it fits.
constexpr unsigned SS_NARROWTOFIT = 0x0400;
// The text is a file name or path, the file system's own bytes: shown as
// the file system names it, also where code page 1252 lacks its characters,
// and with its '&' as it is.
constexpr unsigned SS_FILENAME = 0x0800;

class TStatic : public TControl {
 public:
  TStatic(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h,
          TTextAlign align = TTextAlign::Left, unsigned style = 0);
  TStatic(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
          unsigned style);
};

// Edit field styles.
constexpr unsigned ES_AUTOHSCROLL = 0x0080;
constexpr unsigned ES_BORDER = 0x0100;

// A single-line edit field. It takes only characters that code page 1252
// holds; the text length counts the NUL, so a length of 80 takes 79
// characters (0: no limit). Typing or pasting keeps what fits of those
// characters, a pasted tab or line break becoming a blank, and beeps when it
// leaves anything out. A text the program sets shows from its first character
// (the caret at the start). The modification mark is set by the user's
// changes (typing, deleting, pasting, undo) and cleared when the program sets
// the text. One-step undo: Undo restores the text before the user's last
// change (a run of typing without moving the caret is one change); a second
// Undo redoes it. Ctrl+Delete deletes from the caret (or the start of the
// selection) to the end of the text, a change of the user's. Alt with a
// character key types nothing. EN_SETFOCUS, EN_KILLFOCUS and EN_CHANGE go to
// the parent.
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
};

// List box styles.
constexpr unsigned LBS_SORT = 0x0002;
constexpr unsigned LBS_NOTIFY = 0x0001;
constexpr unsigned LBS_STANDARD = LBS_SORT | LBS_NOTIFY;
// Entries are file names, the file system's own bytes, shown as SS_FILENAME
// shows them and sorted by CompareFileNames.
constexpr unsigned LBS_FILENAMES = 0x0004;

// A list of texts with one selected entry. A sorted list inserts by lstrcmpi
// (the language's order, ignoring case). Entries keep their bytes exactly. LBN_SELCHANGE comes when the user
// changes the selection, LBN_DBLCLK on a double click; never when the program
// selects.
class TListBox : public TControl {
 public:
  TListBox(TWindow* parent, int id, int x, int y, int w, int h, unsigned style = LBS_STANDARD);
  TListBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
           unsigned style);

  int AddString(std::string_view ansi);  // the index where it went
  bool DeleteString(int index);
  void ClearList();
  int GetCount() const;
  std::string GetString(int index) const;  // empty when out of range
  std::vector<std::string> Strings() const;
  int GetSelIndex() const;  // -1: none
  bool SetSelIndex(int index);  // -1 clears; false when out of range
  // The selected text, at most bufferSize - 1 characters; empty when none.
  std::string GetSelString(size_t bufferSize = 256) const;
  // Selects the first entry that begins with prefix, ignoring case; its index
  // or -1 (the selection is then unchanged).
  int SelectString(std::string_view prefix);
  // The user's selection and double click, for tests and scripts.
  void UserSelect(int index);
  void UserDoubleClick(int index);
  // A press and release of the left mouse button on the entry.
  void UserClick(int index);
};

// Check box and radio button styles.
constexpr unsigned BS_LEFTTEXT = 0x0020;  // text left of the box

// Automatic check box: a click toggles it and sends BN_CLICKED.
class TCheckBox : public TControl {
 public:
  TCheckBox(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h);
  TCheckBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
            unsigned style);
  void SetCheck(bool checked);  // no notification
  bool GetCheck() const;
  void Click();
};

// Automatic radio button, exclusive in its group (in a dialog, the buttons
// from one with CS_GROUP to the next such control): a click or SetCheck(true)
// checks it and clears the others of the group; SetCheck(false) clears only
// this one. The arrow keys move the focus and the check to the group's next
// or previous button, round from its end.
class TRadioButton : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;
};

class TGroupBox : public TControl {
 public:
  TGroupBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
            unsigned style);
};

// A black frame or an icon (text: the icon's name).
class TDecoration : public TControl {
 public:
  TDecoration(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
              unsigned style);
};
