/*
 * Checks the collate functions against expected results and against each other. The pair table
 * holds UTF-8 texts that are turned into ANSI, compared in both directions and then compared again
 * through their sort keys, whose byte order must give the same sign as the direct comparison.
 * Further tests feed in the single bytes from 1 to 255 and texts of several hundred letters. The
 * last ones check how LC_ALL, LC_COLLATE and LANG choose the locale on which the expected signs
 * depend.
 */
#include "collate/Collate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "base/Charset.h"
#include "support/RowName.h"

namespace {
// Reduces a result to -1, 0 or 1, since string::compare promises only the sign.
int Sign(int value) { return (value > 0) - (value < 0); }

struct TPair {
  const char* Name;
  const char* A;  // UTF-8, turned into ANSI for the comparison
  const char* B;
  int CaseSensitive;
  int CaseInsensitive;
};

// GoogleTest finds this through the namespace of TPair, so failures show the row's name rather
// than its raw bytes.
void PrintTo(const TPair& p, std::ostream* out) { *out << p.Name; }

// Expected signs under German rules: umlauts are their base letter with an
// accent difference, case counts only in the case-sensitive form, signs
// such as € come before letters.
const TPair Pairs[] = {
    {"UmlautAfterItsBaseLetter", "Arzt", "Ärzte", -1, -1},
    {"UmlautBeforeALaterLetter", "Ärzte", "Zeit", -1, -1},
    {"UmlautOnlyAnAccentDifference", "Ärzte", "Arzte", 1, 1},
    {"SmallBeforeCapital", "auto", "Auto", -1, 0},
    {"CapitalsAfterSmall", "AUTO", "auto", 1, 0},
    {"LetterBeforeCase", "Zeit", "auto", 1, 1},
    {"UmlautAfterPlainU", "Müller", "Muller", 1, 1},
    {"UeBeforeUmlaut", "Mueller", "Müller", -1, -1},
    {"SharpSAfterSs", "Straße", "Strasse", 1, 1},
    {"SharpSBeforeSz", "Straße", "Strasze", -1, -1},
    {"EmptyFirst", "", "a", -1, -1},
    {"EqualTexts", "abc", "abc", 0, 0},
    {"CapitalUmlautBeforeLaterLetter", "Öl", "Ozean", -1, -1},
    {"SmallUmlautBeforeCapital", "öl", "Öl", -1, 0},
    {"ShorterNumberFirst", "a1", "a10", -1, -1},
    {"SpaceBeforeLetter", "a b", "ab", -1, -1},
    {"EuroBeforeLetters", "€", "E", -1, -1},
    {"SmallWordBeforeCapital", "zebra", "Zebra", -1, 0},
};

class CollatePair : public ::testing::TestWithParam<TPair> {};
}  // namespace

TEST_P(CollatePair, FollowsGermanRulesInBothForms) {
  // The expected signs hold for German only, so a locale not starting with de skips the row. With
  // no variable set the locale is de_DE and the row runs.
  if (collate::CollationLocale().rfind("de", 0) != 0)
    GTEST_SKIP() << "German rules are checked only in a German or C environment, not " << collate::CollationLocale();
  const TPair& p = GetParam();
  const std::string a = base::Ansi(p.A), b = base::Ansi(p.B);
  EXPECT_EQ(Sign(collate::lstrcmp(a, b)), p.CaseSensitive) << p.A << " / " << p.B;
  // Swapped arguments must give the opposite sign: Straße against Strasse gives 1, Strasse against
  // Straße -1.
  EXPECT_EQ(Sign(collate::lstrcmp(b, a)), -p.CaseSensitive) << p.B << " / " << p.A;
  EXPECT_EQ(Sign(collate::lstrcmpi(a, b)), p.CaseInsensitive) << p.A << " / " << p.B;
  EXPECT_EQ(Sign(collate::lstrcmpi(b, a)), -p.CaseInsensitive) << p.B << " / " << p.A;
}

// Needs no German locale, as it compares two results of the same run. Under German rules auto and
// Auto must get different case-sensitive keys but equal case-insensitive ones, because lstrcmpi
// gives 0 for them.
TEST_P(CollatePair, KeyOrderAgreesWithTheComparison) {
  const TPair& p = GetParam();
  const std::string a = base::Ansi(p.A), b = base::Ansi(p.B);
  EXPECT_EQ(Sign(collate::CollationKey(a, true).compare(collate::CollationKey(b, true))), Sign(collate::lstrcmp(a, b)))
      << p.A << " / " << p.B;
  EXPECT_EQ(Sign(collate::CollationKey(a, false).compare(collate::CollationKey(b, false))),
            Sign(collate::lstrcmpi(a, b)))
      << p.A << " / " << p.B;
}

INSTANTIATE_TEST_SUITE_P(Pairs, CollatePair, ::testing::ValuesIn(Pairs), TRowName());

TEST(Collate, EveryAnsiByteCanBeCompared) {
  // Control codes and the undefined bytes of code page 1252 must neither
  // crash nor break the agreement of keys and comparison.
  std::string all;
  // NUL is left out; the 255 bytes give 254 neighbouring pairs.
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  for (size_t i = 0; i + 1 < all.size(); ++i) {
    const std::string a = all.substr(i, 1), b = all.substr(i + 1, 1);
    EXPECT_EQ(Sign(collate::CollationKey(a, true).compare(collate::CollationKey(b, true))),
              Sign(collate::lstrcmp(a, b)))
        << i;
  }
  EXPECT_EQ(collate::lstrcmp(all, all), 0);
  EXPECT_FALSE(collate::CollationKey(all, false).empty());
}

TEST(Collate, KeysAreLongEnoughForTheLongestSortKey) {
  const std::string longText(255, '\xE4');
  // The texts differ only in the 255th letter, so keys cut off before it would come out equal and
  // fail here.
  EXPECT_LT(collate::CollationKey(longText.substr(0, 254), true), collate::CollationKey(longText, true));
  EXPECT_EQ(collate::lstrcmpi(longText, longText), 0);
}

namespace {

// Must stand before kLongTexts, which is built from it: these objects are initialised in the order
// of their definition.
const std::string kUmlauts(600, '\xE4');

struct TLongText {
  const char* Name;
  std::string Other;  // compared with kUmlauts
};

// Two rows change only the 600th letter and one adds a 601st, so a key that lost its end would
// hide the difference.
const TLongText kLongTexts[] = {
    {"LastUmlautABeforeB", kUmlauts.substr(0, 599) + "b"},
    {"LastUmlautACapitalA", kUmlauts.substr(0, 599) + "A"},
    {"OneLetterMore", kUmlauts + "a"},
};

void PrintTo(const TLongText& t, std::ostream* out) { *out << t.Name; }

using TLongRow = std::tuple<TLongText, bool>;

class CollateLongText : public ::testing::TestWithParam<TLongRow> {};

std::string LongRowName(const ::testing::TestParamInfo<TLongRow>& row) {
  return std::string(std::get<0>(row.param).Name) + (std::get<1>(row.param) ? "_CaseSensitive" : "_CaseInsensitive");
}

struct TLocaleCase {
  const char* Name;
  const char* LcAll;
  const char* LcCollate;
  const char* Lang;
  const char* Locale;
};

void PrintTo(const TLocaleCase& c, std::ostream* out) { *out << c.Name; }

// The first variable that is neither null nor empty decides, in the order LC_ALL, LC_COLLATE,
// LANG. Its encoding and modifier are dropped, so de_CH.UTF-8@euro gives de_CH. C and POSIX give
// de_DE without a look at the later variables.
const TLocaleCase kLocaleCases[] = {
    {"NothingSet", nullptr, nullptr, nullptr, "de_DE"},
    {"LcAllPlainCWins", "C.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", "de_DE"},
    {"LcAllPosix", "POSIX", nullptr, nullptr, "de_DE"},
    {"AllEmpty", "", "", "", "de_DE"},
    {"LcCollateBeforeLang", "", "sv_SE.UTF-8", "de_AT.UTF-8", "sv_SE"},
    {"LangWithModifier", nullptr, nullptr, "de_CH.UTF-8@euro", "de_CH"},
    {"LcAllBeforeLcCollate", "en_GB", "sv_SE", nullptr, "en_GB"},
};

class CollateLocale : public ::testing::TestWithParam<TLocaleCase> {};

}  // namespace

// Longer than any text of the program: the conversion and the key leave
// their buffers on the stack and still agree with the comparison.
TEST_P(CollateLongText, BeyondTheStackBuffersStillAgrees) {
  const std::string& other = std::get<0>(GetParam()).Other;
  const bool caseSensitive = std::get<1>(GetParam());
  const std::string a = collate::CollationKey(kUmlauts, caseSensitive), b = collate::CollationKey(other, caseSensitive);
  EXPECT_GT(a.size(), 1024u);
  // A key with a NUL inside would seem to end there wherever it is handled as a C string.
  EXPECT_EQ(a.find('\0'), std::string::npos);
  const int compared = caseSensitive ? collate::lstrcmp(kUmlauts, other) : collate::lstrcmpi(kUmlauts, other);
  EXPECT_EQ(Sign(a.compare(b)), Sign(compared)) << other.back() << caseSensitive;
}

INSTANTIATE_TEST_SUITE_P(Texts, CollateLongText, ::testing::Combine(::testing::ValuesIn(kLongTexts), ::testing::Bool()),
                         LongRowName);

TEST_P(CollateLocale, ComesFromTheEnvironmentWithGermanAsFallback) {
  const TLocaleCase& c = GetParam();
  EXPECT_EQ(collate::CollationLocaleFor(c.LcAll, c.LcCollate, c.Lang), c.Locale)
      << (c.LcAll ? c.LcAll : "-") << " " << (c.LcCollate ? c.LcCollate : "-") << " " << (c.Lang ? c.Lang : "-");
}

INSTANTIATE_TEST_SUITE_P(Environments, CollateLocale, ::testing::ValuesIn(kLocaleCases), TRowName());

TEST(Collate, RunUsesTheLocaleOfItsEnvironment) {
  EXPECT_EQ(collate::CollationLocale(),
            collate::CollationLocaleFor(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"), std::getenv("LANG")));
}
