#include "collate/Collate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/Charset.h"

namespace {
int Sign(int value) { return (value > 0) - (value < 0); }

struct TPair {
  const char* A;  // UTF-8, turned into ANSI for the comparison
  const char* B;
  int CaseSensitive;
  int CaseInsensitive;
};

// Expected signs under German rules: umlauts are their base letter with an
// accent difference, case counts only in the case-sensitive form, signs
// such as € come before letters.
const TPair Pairs[] = {
    {"Arzt", "Ärzte", -1, -1},   {"Ärzte", "Zeit", -1, -1},     {"Ärzte", "Arzte", 1, 1},
    {"auto", "Auto", -1, 0},     {"AUTO", "auto", 1, 0},        {"Zeit", "auto", 1, 1},
    {"Müller", "Muller", 1, 1},  {"Mueller", "Müller", -1, -1}, {"Straße", "Strasse", 1, 1},
    {"Straße", "Strasze", -1, -1}, {"", "a", -1, -1},            {"abc", "abc", 0, 0},
    {"Öl", "Ozean", -1, -1},     {"öl", "Öl", -1, 0},           {"a1", "a10", -1, -1},
    {"a b", "ab", -1, -1},       {"€", "E", -1, -1},              {"zebra", "Zebra", -1, 0},
};
}  // namespace

TEST(Collate, FollowsGermanRulesInBothForms) {
  if (collate::CollationLocale().rfind("de", 0) != 0)
    GTEST_SKIP() << "German rules are checked only in a German or C environment, not " << collate::CollationLocale();
  for (const TPair& p : Pairs) {
    const std::string a = base::Ansi(p.A), b = base::Ansi(p.B);
    EXPECT_EQ(Sign(collate::lstrcmp(a, b)), p.CaseSensitive) << p.A << " / " << p.B;
    EXPECT_EQ(Sign(collate::lstrcmp(b, a)), -p.CaseSensitive) << p.B << " / " << p.A;
    EXPECT_EQ(Sign(collate::lstrcmpi(a, b)), p.CaseInsensitive) << p.A << " / " << p.B;
    EXPECT_EQ(Sign(collate::lstrcmpi(b, a)), -p.CaseInsensitive) << p.B << " / " << p.A;
  }
}

TEST(Collate, KeyOrderAgreesWithTheComparison) {
  for (const TPair& p : Pairs) {
    const std::string a = base::Ansi(p.A), b = base::Ansi(p.B);
    EXPECT_EQ(Sign(collate::CollationKey(a, true).compare(collate::CollationKey(b, true))),
              Sign(collate::lstrcmp(a, b)))
        << p.A << " / " << p.B;
    EXPECT_EQ(Sign(collate::CollationKey(a, false).compare(collate::CollationKey(b, false))),
              Sign(collate::lstrcmpi(a, b)))
        << p.A << " / " << p.B;
  }
}

TEST(Collate, EveryAnsiByteCanBeCompared) {
  // Control codes and the undefined bytes of code page 1252 must neither
  // crash nor break the agreement of keys and comparison.
  std::string all;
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
  EXPECT_LT(collate::CollationKey(longText.substr(0, 254), true), collate::CollationKey(longText, true));
  EXPECT_EQ(collate::lstrcmpi(longText, longText), 0);
}

// Longer than any text of the program: the conversion and the key leave
// their buffers on the stack and still agree with the comparison.
TEST(Collate, TextsBeyondTheStackBuffersStillAgree) {
  const std::string umlauts(600, '\xE4');
  for (const std::string& other : {umlauts.substr(0, 599) + "b", umlauts.substr(0, 599) + "A", umlauts + "a"}) {
    for (bool caseSensitive : {true, false}) {
      const std::string a = collate::CollationKey(umlauts, caseSensitive),
                        b = collate::CollationKey(other, caseSensitive);
      EXPECT_GT(a.size(), 1024u);
      EXPECT_EQ(a.find('\0'), std::string::npos);
      const int compared = caseSensitive ? collate::lstrcmp(umlauts, other) : collate::lstrcmpi(umlauts, other);
      EXPECT_EQ(Sign(a.compare(b)), Sign(compared)) << other.back() << caseSensitive;
    }
  }
}

TEST(Collate, LocaleComesFromTheEnvironmentWithGermanAsFallback) {
  struct Case { const char* LcAll; const char* LcCollate; const char* Lang; const char* Locale; } cases[] = {
      {nullptr, nullptr, nullptr, "de_DE"},
      {"C.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", "de_DE"},
      {"POSIX", nullptr, nullptr, "de_DE"},
      {"", "", "", "de_DE"},
      {"", "sv_SE.UTF-8", "de_AT.UTF-8", "sv_SE"},
      {nullptr, nullptr, "de_CH.UTF-8@euro", "de_CH"},
      {"en_GB", "sv_SE", nullptr, "en_GB"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(collate::CollationLocaleFor(c.LcAll, c.LcCollate, c.Lang), c.Locale)
        << (c.LcAll ? c.LcAll : "-") << " " << (c.LcCollate ? c.LcCollate : "-") << " " << (c.Lang ? c.Lang : "-");
}

TEST(Collate, RunUsesTheLocaleOfItsEnvironment) {
  EXPECT_EQ(collate::CollationLocale(),
            collate::CollationLocaleFor(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"), std::getenv("LANG")));
}
