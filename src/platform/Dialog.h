#pragma once
// Modal dialogs made from templates, exchanging their values with the
// program through a transfer buffer.
//
// A template is data: the dialog's caption, position and size, and its
// controls in order, all in dialog units (one unit = 2 pixels both ways).
// Texts in templates are UTF-8 literals. The dialog opens centred on its
// owner.
//
// Transfer buffer: one field per bound control, in the order of the Bind
// calls: a static text or an edit field of text length n takes n bytes (a
// NUL-terminated text), a check box or radio button a 16-bit little-endian
// word, 0 or 1. When the dialog opens the buffer's values go into the bound
// controls (an edit field's limit becomes its text length); OK copies the
// controls back before the dialog closes; Cancel leaves the buffer untouched.
//
// While a stand-in for the user is installed (StandIn.h), Execute hands the
// real, hidden dialog to it instead of waiting for a user.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Controls.h"

class TWindow;

// Control template styles.
constexpr unsigned CS_GROUP = 0x10000;     // starts a radio group
constexpr unsigned CS_DISABLED = 0x20000;  // created disabled
// Also ES_AUTOHSCROLL, ES_BORDER, LBS_SORT, LBS_NOTIFY, BS_LEFTTEXT of Controls.h.

struct TControlTemplate {
  TControlKind Kind = TControlKind::Static;
  int Id = -1;
  std::string_view Text;  // UTF-8; the icon's name for an icon
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  unsigned Style = 0;
  // What a screen reader calls it (UTF-8), where its text does not say it.
  std::string_view Name = {};
};

// Dialog template styles.
constexpr unsigned DS_SYSMENU = 0x0001;  // has a close box

struct TDialogTemplate {
  std::string_view Name = {};
  std::string_view Caption;  // UTF-8
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  unsigned Style = DS_SYSMENU;
  std::span<const TControlTemplate> Controls;
};

class TDialog {
 public:
  TDialog(TWindow* owner, const TDialogTemplate& dialogTemplate);
  virtual ~TDialog();
  TDialog(const TDialog&) = delete;
  TDialog& operator=(const TDialog&) = delete;

  // Binding, before Execute, in the order of the transfer buffer.
  void BindStatic(int id, size_t textLength);
  void BindEdit(int id, size_t textLength);
  void BindCheck(int id);
  void BindRadio(int id);
  // The buffer must hold the bound fields (TransferSize bytes) and outlive
  // Execute.
  void SetTransfer(uint8_t* buffer, size_t size);
  size_t TransferSize() const;

  // ANSI; replaces the template's caption (also while open).
  void SetCaption(std::string_view ansi);
  std::string GetCaption() const;

  // Shows the dialog modally and returns the result of EndDialog: the id of
  // the closing button, 1 for OK, 2 for Cancel. 2 also when the dialog cannot
  // be made (a bound id missing from the template, a binding of the wrong
  // kind, a transfer buffer too small) and when no user can answer (a test
  // without a script step for it).
  [[nodiscard]] int Execute();
  bool IsOpen() const;
  void EndDialog(int result);

  TControl* Control(int id) const;  // null when none or not open
  TEdit* Edit(int id) const;
  TListBox* ListBox(int id) const;
  TCheckBox* CheckBox(int id) const;
  TButton* Button(int id) const;
  int FocusedId() const;  // 0 when none
  void FocusControl(int id);
  TWindow* Owner() const;

  // Hooks for dialogs with logic of their own.
  // After the controls exist and hold the buffer's values, before showing.
  virtual void SetupDialog() {}
  // Every notification of a control (BN_CLICKED of buttons, LBN_*, EN_*).
  virtual void Notify(int id, uint16_t code) { (void)id; (void)code; }
  // Button 1 and Enter: by default copies the controls into the buffer and
  // ends with 1. Override to keep the dialog open or decide otherwise.
  virtual void Ok();
  // Button 2, Esc and the close box: by default ends with 2.
  virtual void Cancel();
  // What Enter does: presses the focused push button, else the default one,
  // else runs Ok.
  void PressEnter();
  // A push button other than 1 and 2: by default nothing.
  virtual void Command(int id) { (void)id; }

  // Copies the bound controls into the buffer (what Ok does first).
  void TransferToBuffer();

  struct TImpl;
  TImpl& Impl() const { return *Dialog; }  // platform use only

 private:
  std::unique_ptr<TImpl> Dialog;
};
