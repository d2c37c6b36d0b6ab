#pragma once
// The character set of the output: the printer and ASCII files get OEM text,
// ANSI files the text as it is held.

#include <string>
#include <string_view>

#include "format/PrintSettings.h"

// The character set a run writes in: OEM for the raw printer and ASCII
// files, ANSI for ANSI files, and for a printer with a driver the ANSI text
// with the rule characters of the printer channel (platform/Printer.h).
enum class TTextCode { Oem, Ansi, Sheet };

namespace print {

inline bool WritesOem(TPrintTarget target) { return target != TPrintTarget::AnsiFile; }

TTextCode TextCodeOf(TPrintTarget target, bool rawPrinter);

// Appends text in the target's character set to out.
void AppendConverted(std::string& out, std::string_view ansi, TPrintTarget target);

// Writes the OEM form of every byte of ansi to out[0 .. size - 1].
void ConvertToOem(std::string_view ansi, char* out);

// A rule character of code page 437 as the text code shows it.
char RuleCharacter(unsigned char oem, TTextCode code);

}  // namespace print

constexpr unsigned char DoubleRule = 205;
constexpr unsigned char SingleRule = 196;
