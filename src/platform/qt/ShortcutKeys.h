#pragma once
// Inside the platform layer only: the letter or digit of the accelerator
// table that a key stands for where the layout types neither there.
//
// Digits go by the key that carries them (the '&' key of a French keyboard
// is 1), letters by the Latin letter of the key where the layout types a
// letter of another script (the Russian key of д is L), as desktop programs
// do. The X server's keyboard map tells, all its groups; without one, or
// where it has no Latin letter for the key, the key's place on the keyboard
// does. Keys that type punctuation or Latin letters of their own keep them.

#include <cstdint>

class QChar;
class QKeyEvent;

namespace platform {

// typed: the character the layout gives the key (a Qt key code); keycode:
// the key's native scan code (an X or Wayland keycode, evdev code + 8).
// 'A' .. 'Z', '0' .. '9', or 0 when the key stands for none of them.
uint16_t ShortcutKeyOf(char32_t typed, uint32_t keycode);

// The letter or digit, in lower case, whose underlined form a key chooses in
// a dialog or a message box, with or without Alt: the key's own where the
// layout types a Latin letter or a digit, else as ShortcutKeyOf finds it;
// a null character for keys that stand for neither.
QChar MnemonicOfKey(const QKeyEvent& event);

}  // namespace platform
