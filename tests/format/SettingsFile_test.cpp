/*
 * Pins the 402-byte settings file from both sides: the encoder against a layout built by hand, and
 * the decoder against encoded samples that are patched or cut. Most tests start from the one
 * sample, encode it and change bytes at fixed offsets, so a moved field breaks them. The decoder
 * returns either settings or a fault, and the header check on its own must name the same fault.
 * The last test covers the rule that a path is stored whole or not at all.
 */
#include "format/SettingsFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/RowName.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Sets a value in each record, so that a record dropped or swapped by the encoder or decoder shows
// in the comparisons. The two bytes of Position differ, which makes a wrong byte order visible as
// well.
TSettingsFile Sample() {
  TSettingsFile settings;
  settings.Category = 4;
  settings.Position = 0x0139;
  std::strcpy(settings.Search.Text, "Umwelt");
  settings.Sort.Descending = 1;
  settings.Print.LeftMargin = 9;
  settings.Table.LineNumbers = 0;
  EXPECT_TRUE(settings.SetFileName("/home/anna/zeitung.zbz"));
  return settings;
}

Bytes Encoded(const TSettingsFile& settings) {
  // Prefilled with 0xEE rather than zero: a byte that the encoder forgets to write, such as one of
  // the 12 reserved zeros, then differs from the expected file.
  Bytes bytes(SettingsFileSize, 0xEE);
  format::EncodeSettingsFile(settings, bytes.data());
  return bytes;
}

TEST(SettingsFileTest, TheFileMatchesTheLayoutByteForByte) {
  const TSettingsFile settings = Sample();
  TFileBytes file;
  // These fields end at offset 22: name 0, version 8, tag 15, marker 18, category 19, position 20.
  // With 12 zeros and the 80-byte slot at the end, 288 bytes remain for the records.
  file.Text("Zettlbox").Text("_01.30_").Text("INI").Byte(0x1A).Byte(4).Word(0x0139);
  file.SettingsRecords(settings).Zeros(12);
  file.Slot("/home/anna/zeitung.zbz", 80);
  ASSERT_EQ(file.Bytes.size(), 402u);
  EXPECT_EQ(Encoded(settings), file.Bytes);
}

TEST(SettingsFileTest, AnEncodedFileDecodesToTheSameSettings) {
  const TSettingsFile settings = Sample();
  const TSettingsRead read = format::DecodeSettingsFile(Encoded(settings));
  ASSERT_EQ(read.Fault, TSettingsFault::None);
  ASSERT_TRUE(read.Settings.has_value());
  EXPECT_EQ(read.Settings->Category, 4);
  EXPECT_EQ(read.Settings->Position, 0x0139);
  EXPECT_EQ(read.Settings->Search, settings.Search);
  EXPECT_EQ(read.Settings->Sort, settings.Sort);
  EXPECT_EQ(read.Settings->Print, settings.Print);
  EXPECT_EQ(read.Settings->Table, settings.Table);
  EXPECT_EQ(read.Settings->FileName(), "/home/anna/zeitung.zbz");
}

struct THeaderCase {
  const char* Name;
  size_t Offset;
  std::string Bytes;
  TSettingsFault Fault;
};

void PrintTo(const THeaderCase& c, std::ostream* out) { *out << c.Name; }

// Each row overwrites the sample at Offset with Bytes. Versions equal to or above "_01.30_" pass
// and lower ones are old. In the unsigned row 0xE0 ranks above '_' (0x5F); as a signed char it
// would be -32 and count as older. Its literal is split because the escape \xE0 would otherwise
// swallow the digits after it.
const THeaderCase kHeaderCases[] = {
    {"own version", 8, "_01.30_", TSettingsFault::None},
    {"newer version", 8, "_01.31_", TSettingsFault::None},
    {"much newer", 8, "_02.00_", TSettingsFault::None},
    {"older version", 8, "_01.29_", TSettingsFault::OldVersion},
    {"bytes compare unsigned", 8,
     "\xE0"
     "01.00_",
     TSettingsFault::None},
    {"name case", 0, "ZETTLBOX", TSettingsFault::WrongName},
    {"name", 0, "Zettlbux", TSettingsFault::WrongName},
    {"tag", 15, "INX", TSettingsFault::WrongTag},
    {"tag case", 15, "ini", TSettingsFault::WrongTag},
    {"marker", 18, "\x1B", TSettingsFault::WrongMarker},
};

class SettingsFileHeader : public ::testing::TestWithParam<THeaderCase> {};

TEST_P(SettingsFileHeader, TheHeaderTest) {
  const THeaderCase& c = GetParam();
  Bytes bytes = Encoded(Sample());
  std::memcpy(bytes.data() + c.Offset, c.Bytes.data(), c.Bytes.size());
  const TSettingsRead read = format::DecodeSettingsFile(bytes);
  EXPECT_EQ(read.Fault, c.Fault);
  EXPECT_EQ(read.Settings.has_value(), c.Fault == TSettingsFault::None);
  // The header check is also called alone, and it must agree with the full decoder on every row,
  // including the faultless ones.
  EXPECT_EQ(format::CheckSettingsHeader(bytes.data()), c.Fault);
}

INSTANTIATE_TEST_SUITE_P(Headers, SettingsFileHeader, ::testing::ValuesIn(kHeaderCases), TRowName());

class SettingsFileCut : public ::testing::TestWithParam<size_t> {};

TEST_P(SettingsFileCut, AFileCutShortCountsAsNoFile) {
  const Bytes good = Encoded(Sample());
  const TSettingsRead read = format::DecodeSettingsFile(std::span(good.data(), GetParam()));
  EXPECT_EQ(read.Fault, TSettingsFault::TooShort);
  EXPECT_FALSE(read.Settings.has_value());
}

// The lengths sit at the edges: 18 ends before the marker, 19 before the category, 20 before the
// position, and 401 lacks just one byte.
INSTANTIATE_TEST_SUITE_P(Lengths, SettingsFileCut, ::testing::Values(0, 1, 18, 19, 20, 321, 401),
                         [](const ::testing::TestParamInfo<size_t>& row) {
                           return "Length" + std::to_string(row.param);
                         });

// 402 is a lower bound, not an exact size; trailing bytes do not count as a fault.
TEST(SettingsFileTest, AFileLongerThanItsLayoutIsTaken) {
  Bytes longer = Encoded(Sample());
  longer.push_back('x');
  EXPECT_EQ(format::DecodeSettingsFile(longer).Fault, TSettingsFault::None);
}

class SettingsFileCategory : public ::testing::TestWithParam<uint8_t> {};

TEST_P(SettingsFileCategory, TheCategoryComesRawForTheCallerToCorrect) {
  const uint8_t category = GetParam();
  Bytes bytes = Encoded(Sample());
  // Offset 19 is the category byte. Even 255 is no fault, so whoever uses the decoded value has to
  // check its range first.
  bytes[19] = category;
  EXPECT_EQ(format::DecodeSettingsFile(bytes).Settings->Category, category);
}

INSTANTIATE_TEST_SUITE_P(Categories, SettingsFileCategory, ::testing::Values(0, 7, 255),
                         [](const ::testing::TestParamInfo<uint8_t>& row) {
                           // to_string promotes the uint8_t to int, so 7 gives "Category7" and not
                           // a control character, which a test name may not contain.
                           return "Category" + std::to_string(row.param);
                         });

TEST(SettingsFileTest, TheFileNameIsNeverACutPath) {
  TSettingsFile settings;
  EXPECT_EQ(settings.FileName(), "");
  // 79 characters and the closing NUL fill the 80-byte slot exactly. One more is refused, and the
  // refusal must leave the earlier name in place.
  EXPECT_TRUE(settings.SetFileName(std::string(79, 'p')));
  EXPECT_EQ(settings.FileName(), std::string(79, 'p'));
  EXPECT_FALSE(settings.SetFileName(std::string(80, 'q')));
  EXPECT_EQ(settings.FileName(), std::string(79, 'p'));
  // "kurz" takes offsets 322 to 325 and its NUL 326, so 327 is the first byte where an old 'p'
  // could still show.
  EXPECT_TRUE(settings.SetFileName("kurz"));
  EXPECT_EQ(Encoded(settings)[322 + 5], 0);  // nothing of the longer name is left

  // Without a NUL nobody can tell whether the path was longer than the slot, so it reads as no
  // name while the rest of the file still decodes.
  Bytes bytes = Encoded(Sample());
  std::memset(bytes.data() + 322, 'z', 80);  // no NUL in the buffer
  EXPECT_EQ(format::DecodeSettingsFile(bytes).Settings->FileName(), "");
}

}  // namespace
