#pragma once
// The canonical composition (Unicode's NFC) of the letters that code page
// 1252 holds: macOS and some scripts write "ö" as o followed by the combining
// diaeresis U+0308, which the code page lacks. For every character that the
// code page can hold, composing by this table gives what NFC gives; whatever
// else NFC would compose is no character of the code page either way.

#include <optional>

namespace zbtool {

// The precomposed letter of base followed by the combining mark; nothing
// when the code page has none.
[[nodiscard]] std::optional<char32_t> ComposedLetter(char32_t base, char32_t mark);
// The character that NFC puts in place of u when it is one that the code
// page holds (the Angstrom sign becomes Å, the Kelvin sign K); u otherwise.
char32_t CanonicalCharacter(char32_t u);

}  // namespace zbtool
