#pragma once
// The language-dependent comparison of texts, after the collation rules of the
// user's language (from the environment, German when none is named). Texts are
// ANSI (code page 1252), NUL-free views.

#include <string>
#include <string_view>

namespace collate {

// Case-sensitive and case-insensitive comparison; only the sign counts.
// Case-sensitive tells letter case apart as well as accents ("auto" < "Auto");
// case-insensitive tells accents apart but not case, so "auto" equals "Auto"
// while "Arzt" and "Ärzt" still differ.
int lstrcmp(std::string_view a, std::string_view b);
int lstrcmpi(std::string_view a, std::string_view b);
// lstrcmpi for file names, the file system's UTF-8 bytes, all of their
// characters compared, also those that code page 1252 lacks.
int CompareFileNames(std::string_view a, std::string_view b);

// A byte key whose plain byte order gives the same sign as lstrcmp (case
// sensitive) or lstrcmpi; for sorting many records with one key each.
// Compare two keys as std::string (unsigned bytes, a prefix sorts first).
std::string CollationKey(std::string_view text, bool caseSensitive);

// The locale whose rules the comparisons follow, as "de_DE". Taken from the
// environment when first compared and kept for the whole run.
std::string CollationLocale();

// The locale that these environment values name (null for unset): the first
// of LC_ALL, LC_COLLATE and LANG that is not empty, without its codeset and
// modifier; German ("de_DE") when that is "C" or "POSIX" or none is set.
std::string CollationLocaleFor(const char* lcAll, const char* lcCollate, const char* lang);

}  // namespace collate
