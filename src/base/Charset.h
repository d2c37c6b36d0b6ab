#pragma once
// Character sets. Inside the program every text is a byte string in the
// Windows ANSI character set (code page 1252). Text for the printer, for ASCII
// export files and for the fixed-pitch font is in the OEM character set (code
// page 437). Unicode appears only where text meets the screen or a UTF-8 file.

#include <optional>
#include <string>
#include <string_view>

namespace base {

// UTF-8 (as written in the source) to ANSI. Characters that code page 1252
// cannot hold become '?'; meant for the program's own texts.
std::string Ansi(std::string_view utf8);

// UTF-8 to ANSI, or nothing when the text is not valid UTF-8 or holds a
// character that code page 1252 cannot hold.
[[nodiscard]] std::optional<std::string> Utf8ToAnsiStrict(std::string_view utf8);

std::string AnsiToUtf8(std::string_view ansi);
// The UTF-8 bytes of a Unicode character (up to U+10FFFF) added to out.
void AppendUtf8(std::string& out, char32_t u);

// Whether the bytes are valid UTF-8 (plain ASCII is).
bool IsValidUtf8(std::string_view bytes);

// The Unicode character of an ANSI byte (undefined bytes map to U+0080..U+009F
// of the same value, so that every byte survives a round trip).
char32_t AnsiToUnicode(unsigned char c);
// The ANSI byte of a Unicode character, or -1 when code page 1252 lacks it.
int UnicodeToAnsi(char32_t u);
bool IsAnsiCharacter(char32_t u);

// ANSI to OEM and back. A character that the target set lacks becomes its
// nearest plain form (for example À to A, the double rule ═ to =), never nothing.
std::string AnsiToOem(std::string_view ansi);
std::string OemToAnsi(std::string_view oem);
unsigned char AnsiCharToOem(unsigned char c);
unsigned char OemCharToAnsi(unsigned char c);

// The Unicode character that an OEM byte shows in the fixed-pitch font.
char32_t OemToUnicode(unsigned char c);

}  // namespace base
