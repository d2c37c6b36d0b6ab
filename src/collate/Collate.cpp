#include "collate/Collate.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "base/Charset.h"

namespace collate {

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
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale(FallbackLocale), status));
    if (U_FAILURE(status)) collator.reset();
  }
  if (collator) collator->setStrength(strength);
  return collator;
}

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

// A text in UTF-16 for the collator, converted in one pass into a buffer on
// the stack; only texts longer than any field or sort key need the heap.
class TUnicodeText {
 public:
  explicit TUnicodeText(std::string_view ansi) {
    if (ansi.size() > StackSize) Heap.resize(ansi.size());
    UChar* out = Heap.empty() ? Stack : Heap.data();
    for (size_t i = 0; i < ansi.size(); ++i)
      out[i] = static_cast<UChar>(base::AnsiToUnicode(static_cast<unsigned char>(ansi[i])));
    Text = out;
    Length = static_cast<int32_t>(ansi.size());
  }
  const UChar* Text;
  int32_t Length;

 private:
  static constexpr size_t StackSize = 256;
  UChar Stack[StackSize];
  std::vector<UChar> Heap;
};

int CompareBytes(std::string_view a, std::string_view b) {
  int order = a.compare(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The collator's order as a sign; plain code order where it failed.
int SignOf(UCollationResult result, UErrorCode status, std::string_view a, std::string_view b) {
  if (U_FAILURE(status)) return CompareBytes(a, b);
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

int Compare(std::string_view a, std::string_view b, bool caseSensitive) {
  const icu::Collator* collator = CollatorFor(caseSensitive);
  // Without any collator ICU is broken; plain code order keeps sorting usable.
  if (collator == nullptr) return CompareBytes(a, b);
  UErrorCode status = U_ZERO_ERROR;
  const TUnicodeText x(a), y(b);
  const UCollationResult result = collator->compare(x.Text, x.Length, y.Text, y.Length, status);
  return SignOf(result, status, a, b);
}

}  // namespace

int lstrcmp(std::string_view a, std::string_view b) { return Compare(a, b, true); }

int lstrcmpi(std::string_view a, std::string_view b) { return Compare(a, b, false); }

int CompareFileNames(std::string_view a, std::string_view b) {
  const icu::Collator* collator = CollatorFor(false);
  if (collator == nullptr) return CompareBytes(a, b);
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString x = icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())));
  const icu::UnicodeString y = icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), static_cast<int32_t>(b.size())));
  const UCollationResult result = collator->compare(x, y, status);
  return SignOf(result, status, a, b);
}

std::string CollationKey(std::string_view text, bool caseSensitive) {
  const icu::Collator* collator = CollatorFor(caseSensitive);
  if (collator == nullptr) return std::string(text);
  const TUnicodeText unicode(text);
  // Keys of texts of a few dozen characters fit the stack buffer; ICU tells
  // the size of a longer one, which is then made again at that size.
  uint8_t buffer[1024];
  int32_t length = collator->getSortKey(unicode.Text, unicode.Length, buffer, sizeof buffer);
  std::string key;
  if (length > static_cast<int32_t>(sizeof buffer)) {
    key.resize(static_cast<size_t>(length));
    length = collator->getSortKey(unicode.Text, unicode.Length, reinterpret_cast<uint8_t*>(key.data()), length);
  } else if (length > 0) {
    key.assign(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
  }
  // ICU ends the key with its only zero byte; without it, byte order is unchanged.
  if (length <= 0) return {};
  key.resize(static_cast<size_t>(length));
  if (key.back() == 0) key.pop_back();
  return key;
}

std::string CollationLocale() { return Collators().Locale; }

std::string CollationLocaleFor(const char* lcAll, const char* lcCollate, const char* lang) {
  for (const char* value : {lcAll, lcCollate, lang}) {
    if (value == nullptr || *value == '\0') continue;
    // The first one set decides, as for the C library; C and POSIX name no language.
    std::string locale(value);
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return FallbackLocale;
    return locale;
  }
  return FallbackLocale;
}

}  // namespace collate
