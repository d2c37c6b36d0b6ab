/*
 * Turns a key press into the letter or digit that a shortcut or mnemonic is matched against.
 * MnemonicOfKey keeps a plain Latin letter, hands other printable keys to ShortcutKeyOf and falls
 * back to the event's text. ShortcutKeyOf searches the keysyms that the X server lists for the key
 * and turns to the tables of key places when they give nothing. A result of 0 means no match
 * throughout.
 */
#include "platform/qt/ShortcutKeys.h"

#include <QChar>
#include <QKeyEvent>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/qt/WindowSystem.h"

namespace platform {

namespace {

// Keycodes of the main block on every PC keyboard (evdev code + 8).
constexpr uint32_t kFirstDigitKey = 10;  // 1 .. 9, then 0
constexpr struct {
  uint32_t First;
  std::string_view Letters;
} kLetterRows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

uint16_t DigitAtPlace(uint32_t keycode) {
  if (keycode < kFirstDigitKey || keycode >= kFirstDigitKey + 10) return 0;
  // Keycode 10 gives '1', 18 gives '9' and 19 gives '0'.
  return static_cast<uint16_t>(keycode == kFirstDigitKey + 9 ? '0' : '1' + (keycode - kFirstDigitKey));
}

// Keycode 46 falls in the row that starts at 38, so index 8 gives 'L'.
uint16_t LetterAtPlace(uint32_t keycode) {
  for (const auto& row : kLetterRows)
    if (keycode >= row.First && keycode < row.First + row.Letters.size())
      return static_cast<uint16_t>(row.Letters[keycode - row.First]);
  return 0;
}

// Every keysym of the key, all groups and levels; empty when not on X.
std::vector<uint32_t> KeysymsOf(uint32_t keycode) {
  xcb_connection_t* connection = X11Connection();
  // X keycodes run from 8 to 255; the cast below would cut a larger one to a byte and so name
  // another key.
  if (!connection || keycode < 8 || keycode > 255) return {};
  const auto code = static_cast<xcb_keycode_t>(keycode);
  auto cookie = xcb_get_keyboard_mapping(connection, code, 1);
  xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(connection, cookie, nullptr);
  if (!reply) return {};
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
  // Copied before the free, as syms points into the reply.
  std::vector<uint32_t> out(syms, syms + reply->keysyms_per_keycode);
  free(reply);
  return out;
}

bool IsDigit(uint32_t sym) { return sym >= '0' && sym <= '9'; }
bool IsLatinLetter(uint32_t sym) { return (sym >= 'a' && sym <= 'z') || (sym >= 'A' && sym <= 'Z'); }

bool IsLetterOfAnotherScript(char32_t typed) {
  return QChar::isLetter(typed) && QChar::script(typed) != QChar::Script_Latin;
}

}  // namespace

uint16_t ShortcutKeyOf(char32_t typed, uint32_t keycode) {
  const std::vector<uint32_t> syms = KeysymsOf(keycode);
  for (uint32_t sym : syms)
    if (IsDigit(sym)) return static_cast<uint16_t>(sym);
  // Place decides a digit only without a keyboard map: a key whose map holds no digit must not
  // become one.
  if (syms.empty())
    if (const uint16_t digit = DigitAtPlace(keycode)) return digit;
  if (!IsLetterOfAnotherScript(typed)) return 0;
  // Clearing bit 0x20 makes the capital: 'l' 0x6C becomes 'L' 0x4C.
  for (uint32_t sym : syms)
    if (IsLatinLetter(sym)) return static_cast<uint16_t>(sym & ~0x20u);
  return LetterAtPlace(keycode);
}

QChar MnemonicOfKey(const QKeyEvent& event) {
  const int key = event.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(char16_t('a' + (key - Qt::Key_A)));
  // Qt's codes for printable keys are their Unicode values; the special keys start at Key_Escape.
  if (key > Qt::Key_Space && key < Qt::Key_Escape)
    if (const uint16_t shortcut = ShortcutKeyOf(static_cast<char32_t>(key), event.nativeScanCode()))
      return QChar(shortcut).toLower();
  // Reached by keypad digits, whose keysyms are not '0' to '9', and by accented Latin letters on
  // keys without a digit.
  const QString text = event.text();
  if (text.size() == 1 && text.at(0).isLetterOrNumber()) return text.at(0).toLower();
  return QChar();
}

}  // namespace platform
