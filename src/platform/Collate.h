#pragma once
// The language-dependent comparison of texts, after the collation rules of the
// user's language (from the environment, German when none is named). Texts are
// ANSI (code page 1252), NUL-free views.

#include <string>
#include <string_view>

// Case-sensitive and case-insensitive comparison; only the sign counts.
int lstrcmp(std::string_view a, std::string_view b);
int lstrcmpi(std::string_view a, std::string_view b);

// A byte key whose plain byte order gives the same sign as lstrcmp (case
// sensitive) or lstrcmpi; for sorting many records with one key each.
std::string CollationKey(std::string_view text, bool caseSensitive);
