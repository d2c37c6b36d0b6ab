#pragma once
// The base of the child controls, on windows (created by the program at pixel
// positions of the client area) and in dialogs (made from templates, see
// Dialog.h). A control made with a window as parent belongs to it and is
// deleted with it. Texts are ANSI (code page 1252); a '&' in a caption
// underlines the next letter ("&&" is a plain '&').
//
// Controls notify their parent (TWindow::Notify, TDialog::Notify) with their
// id and one of the codes below.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
  // Each kind of control makes its own widget on the site's area.
  using TWidgetMaker = void (*)(TImpl& impl, const TControlSite& site, std::string_view text);
  TControl(const TControlSite& site, TWidgetMaker make, TControlKind kind, int id, std::string_view text, int x,
           int y, int w, int h, unsigned style);

 private:
  // Shows a text the program set (already kept as the control's text).
  virtual void ShowText(std::string_view ansi);
  // The text as the user sees it now; the kept one where the user cannot
  // change it.
  virtual std::string CurrentText() const;

  std::unique_ptr<TImpl> Control;
};
