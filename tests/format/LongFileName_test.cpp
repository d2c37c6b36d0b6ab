/*
 * Round-trips a long path through the file that holds it and checks that decoding refuses altered
 * input. The encoder takes the settings bytes along with the path, and the decoder gets the same
 * bytes again, so a file yields its name only next to the settings it was made for. The damage
 * table covers the remaining refusals: each row turns a good file into a bad one, and one
 * parameterized test expects no name from it.
 */
#include "format/LongFileName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RowName.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 126 bytes in all: 62 of directories, 60 of z and 4 of suffix. That is beyond the 79 characters
// that the name slot of the settings takes.
const std::string LongPath = "/home/leser/Dokumente/Presse/2026/Zeitungen und Zeitschriften/" + std::string(60, 'z') + ".zbz";

TEST(LongFileNameTest, TheBytesAreTheLayoutAndComeBackForTheirOwnSettings) {
  const Bytes settings(402, 7);
  const Bytes file = format::EncodeLongFileName(settings, LongPath);
  ASSERT_EQ(file.size(), 18 + LongPath.size());
  EXPECT_EQ(std::string(file.begin(), file.begin() + 8), "Zettlbox");
  // The length is stored low byte first. For 126 the low byte is 126 and the high byte 0.
  EXPECT_EQ(file[16] | file[17] << 8, static_cast<int>(LongPath.size()));
  EXPECT_EQ(std::string(file.begin() + 18, file.end()), LongPath);
  EXPECT_EQ(format::DecodeLongFileName(file, settings), LongPath);
}

TEST(LongFileNameTest, OtherSettingsGiveNoName) {
  const Bytes settings(402, 7);
  const Bytes good = format::EncodeLongFileName(settings, LongPath);
  Bytes otherSettings = settings;
  // The path file stays as it was; one changed settings byte, the last ahead of the name slot at
  // 322, must be enough to part the two.
  otherSettings[321] = 8;
  EXPECT_EQ(format::DecodeLongFileName(good, otherSettings), std::nullopt);
}

// A damage done to the good file of the settings.
struct TDamage {
  const char* Name;
  Bytes (*Damaged)(const Bytes& good, const Bytes& settings);
};

void PrintTo(const TDamage& d, std::ostream* out) { *out << d.Name; }

const TDamage kDamages[] = {
    {"Cut", [](const Bytes& good, const Bytes&) { return Bytes(good.begin(), good.end() - 1); }},
    {"Foreign",
     [](const Bytes& good, const Bytes&) {
       Bytes foreign = good;
       foreign[0] = 'z';
       return foreign;
     }},
    {"Fingerprint",
     [](const Bytes& good, const Bytes&) {
       Bytes fingerprint = good;
       // Flips a single bit between the name and the length, so both of those still read correctly
       // and only the fingerprint can give the damage away.
       fingerprint[9] ^= 1;
       return fingerprint;
     }},
    {"ShortLength",
     [](const Bytes&, const Bytes& settings) { return format::EncodeLongFileName(settings, "/kurz.zbz"); }},
    {"TenZeros", [](const Bytes&, const Bytes&) { return Bytes(10, 0); }},
};

class LongFileNameDamage : public ::testing::TestWithParam<TDamage> {};

TEST_P(LongFileNameDamage, GivesNoName) {
  const Bytes settings(402, 7);
  const Bytes good = format::EncodeLongFileName(settings, LongPath);
  EXPECT_EQ(format::DecodeLongFileName(GetParam().Damaged(good, settings), settings), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Damages, LongFileNameDamage, ::testing::ValuesIn(kDamages), TRowName());

}  // namespace
