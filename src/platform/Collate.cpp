/*
 * Compares and sorts the program's ANSI texts by the rules of the user's language, using ICU. The
 * locale is read from the environment once, at first use, and two collators are built for it and
 * kept for the life of the process. Comparisons and sort keys use the same pair, so both give the
 * same order. When no collator can be made, both fall back to plain byte order.
 */
#include "platform/Collate.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Charset.h"

namespace {

constexpr const char* FallbackLocale = "de_DE";

std::string LocaleFromEnvironment() {
  return CollationLocaleFor(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"), std::getenv("LANG"));
}

std::unique_ptr<icu::Collator> MakeCollator(const std::string& localeName,
                                            icu::Collator::ECollationStrength strength) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale::createFromName(localeName.c_str()), status));
  if (U_FAILURE(status) || !collator) {
    // ICU calls return at once when handed a failed status, so it must be cleared before the
    // second try. Warnings, such as broader rules being used for an unknown locale, do not count
    // as failure.
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale(FallbackLocale), status));
    if (U_FAILURE(status)) collator.reset();
  }
  if (collator) collator->setStrength(strength);
  return collator;
}

// Locale must stay the first member, since the initialisers of the other two read it. Tertiary
// strength tells "a" from "A"; secondary treats them as equal but still tells "a" from "ä".
struct TCollators {
  std::string Locale = LocaleFromEnvironment();
  std::unique_ptr<icu::Collator> CaseSensitive = MakeCollator(Locale, icu::Collator::TERTIARY);
  std::unique_ptr<icu::Collator> CaseInsensitive = MakeCollator(Locale, icu::Collator::SECONDARY);
};

const TCollators& Collators() {
  static const TCollators collators;
  return collators;
}

const icu::Collator* CollatorFor(bool caseSensitive) {
  const TCollators& c = Collators();
  return caseSensitive ? c.CaseSensitive.get() : c.CaseInsensitive.get();
}

icu::UnicodeString ToUnicode(std::string_view ansi) {
  icu::UnicodeString text;
  // The cast to unsigned char keeps bytes from 0x80 up from turning negative where char is signed.
  for (char c : ansi) text.append(static_cast<UChar32>(AnsiToUnicode(static_cast<unsigned char>(c))));
  return text;
}

int CompareBytes(std::string_view a, std::string_view b) {
  int order = a.compare(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int Compare(std::string_view a, std::string_view b, bool caseSensitive) {
  const icu::Collator* collator = CollatorFor(caseSensitive);
  // Without any collator ICU is broken; plain code order keeps sorting usable.
  if (collator == nullptr) return CompareBytes(a, b);
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult result = collator->compare(ToUnicode(a), ToUnicode(b), status);
  if (U_FAILURE(status)) return CompareBytes(a, b);
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

}  // namespace

int lstrcmp(std::string_view a, std::string_view b) { return Compare(a, b, true); }

int lstrcmpi(std::string_view a, std::string_view b) { return Compare(a, b, false); }

// Byte comparison of two keys gives the order of lstrcmp or lstrcmpi, provided both were made with
// the same caseSensitive; keys of the two kinds must not be mixed.
std::string CollationKey(std::string_view text, bool caseSensitive) {
  const icu::Collator* collator = CollatorFor(caseSensitive);
  if (collator == nullptr) return std::string(text);
  icu::UnicodeString unicode = ToUnicode(text);
  // A first guess that mostly saves a second call: 10 characters get 104 bytes. getSortKey returns
  // the length it needs even when the buffer is too small, so one retry with that size is enough.
  std::vector<uint8_t> key(64 + 4 * static_cast<size_t>(unicode.length()));
  int32_t length = collator->getSortKey(unicode, key.data(), static_cast<int32_t>(key.size()));
  if (length > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<size_t>(length));
    length = collator->getSortKey(unicode, key.data(), length);
  }
  // ICU ends the key with its only zero byte; without it, byte order is unchanged.
  if (length > 0 && key[static_cast<size_t>(length) - 1] == 0) --length;
  if (length < 0) length = 0;
  return std::string(reinterpret_cast<const char*>(key.data()), static_cast<size_t>(length));
}

// The locale asked for, even if its collator could not be made and the fallback is in use.
std::string CollationLocale() { return Collators().Locale; }

std::string CollationLocaleFor(const char* lcAll, const char* lcCollate, const char* lang) {
  for (const char* value : {lcAll, lcCollate, lang}) {
    // An empty variable counts as unset, and the next one is tried.
    if (value == nullptr || *value == '\0') continue;
    // The first one set decides, as for the C library; C and POSIX name no language.
    std::string locale(value);
    // "de_DE.UTF-8" and "de_DE@euro" both become "de_DE"; "C.UTF-8" becomes "C" and so gives the
    // fallback, even if a later variable names a language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return FallbackLocale;
    return locale;
  }
  return FallbackLocale;
}
