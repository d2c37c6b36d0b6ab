#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/LongFileName.h"

namespace {

using Bytes = std::vector<uint8_t>;

const std::string LongPath = "/home/leser/Dokumente/Presse/2026/Zeitungen und Zeitschriften/" + std::string(60, 'z') + ".zbz";

TEST(LongFileNameTest, TheBytesAreTheLayoutAndComeBackForTheirOwnSettings) {
  const Bytes settings(402, 7);
  const Bytes file = format::EncodeLongFileName(settings, LongPath);
  ASSERT_EQ(file.size(), 18 + LongPath.size());
  EXPECT_EQ(std::string(file.begin(), file.begin() + 8), "Zettlbox");
  EXPECT_EQ(file[16] | file[17] << 8, static_cast<int>(LongPath.size()));
  EXPECT_EQ(std::string(file.begin() + 18, file.end()), LongPath);
  EXPECT_EQ(format::DecodeLongFileName(file, settings), LongPath);
}

TEST(LongFileNameTest, OtherSettingsOrAnyDamageGiveNoName) {
  const Bytes settings(402, 7);
  const Bytes good = format::EncodeLongFileName(settings, LongPath);
  Bytes otherSettings = settings;
  otherSettings[321] = 8;
  EXPECT_EQ(format::DecodeLongFileName(good, otherSettings), std::nullopt);

  Bytes cut(good.begin(), good.end() - 1);
  Bytes foreign = good;
  foreign[0] = 'z';
  Bytes fingerprint = good;
  fingerprint[9] ^= 1;
  Bytes shortLength = format::EncodeLongFileName(settings, "/kurz.zbz");
  for (const Bytes& damaged : {cut, foreign, fingerprint, shortLength, Bytes(10, 0)})
    EXPECT_EQ(format::DecodeLongFileName(damaged, settings), std::nullopt);
}

}  // namespace
