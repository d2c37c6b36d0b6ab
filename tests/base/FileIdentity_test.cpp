// The hash a file's identity keeps: the same however the bytes come in
// pieces, the same as a file's read whole, and another for other bytes.
#include "base/FileIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/RowName.h"
#include "support/ScratchFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes of a small collection: a header, then records of 386 bytes,
// with a short tail, so that no piece falls on a stripe's edge.
Bytes SampleBytes() {
  // 445 + 1158 + 7 = 1610 bytes, that is 50 stripes of 32 and a rest of 10, so the handling of an
  // incomplete last stripe is exercised too.
  Bytes bytes(445 + 3 * 386 + 7);
  // Just the low eight bits are kept, so i * 131 alone would repeat after 256 bytes. Adding i / 7
  // breaks that period, which keeps distant parts of the sample different.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + i / 7);
  return bytes;
}

// Works through sizes in a circle until the bytes are used up. The list must hold at least one
// size above zero, or the loop would not advance.
uint64_t HashInPieces(const Bytes& bytes, const std::vector<size_t>& sizes) {
  TContentHash hash;
  size_t at = 0;
  for (size_t k = 0; at < bytes.size(); ++k) {
    // The last piece is cut to what is left: with {445, 386} the pieces are 445, 386, 445 and then
    // 334 of the 1610 bytes.
    const size_t n = std::min(sizes[k % sizes.size()], bytes.size() - at);
    // Called for a size of 0 as well, so an empty piece must leave the hash as it was.
    hash.Add(bytes.data() + at, n);
    at += n;
  }
  return hash.Value();
}

// A single Add of everything is the reference for the other ways of cutting.
uint64_t HashWhole(const Bytes& bytes) { return HashInPieces(bytes, {bytes.size()}); }

struct TPiecesCase {
  const char* Name;
  std::vector<size_t> Sizes;  // repeated until the bytes are used up
};

void PrintTo(const TPiecesCase& c, std::ostream* out) { *out << c.Name; }

class TheHashDoesNotDependOnThePieces : public ::testing::TestWithParam<TPiecesCase> {};

TEST_P(TheHashDoesNotDependOnThePieces, Row) {
  const Bytes bytes = SampleBytes();
  EXPECT_EQ(HashInPieces(bytes, GetParam().Sizes), HashWhole(bytes));
}

INSTANTIATE_TEST_SUITE_P(ContentHash, TheHashDoesNotDependOnThePieces,
                         ::testing::Values(TPiecesCase{"byte by byte", {1}},
                                           TPiecesCase{"one short of a stripe and one over", {31, 33}},
                                           TPiecesCase{"header then records as a save writes them", {445, 386}},
                                           TPiecesCase{"empty pieces between", {0, 5, 0, 64}},
                                           TPiecesCase{"a reader's buffer at a time", {4096}}),
                         TRowName());

struct TOtherBytesCase {
  const char* Name;
  void (*Change)(Bytes&);
};

void PrintTo(const TOtherBytesCase& c, std::ostream* out) { *out << c.Name; }

class OtherBytesGiveAnotherHash : public ::testing::TestWithParam<TOtherBytesCase> {};

// The change is made to a fresh copy and compared with the untouched sample, so rows cannot affect
// one another.
TEST_P(OtherBytesGiveAnotherHash, Row) {
  Bytes changed = SampleBytes();
  GetParam().Change(changed);
  EXPECT_NE(HashWhole(changed), HashWhole(SampleBytes()));
}

// The rows aim at different parts of the calculation. Byte 500 lies in the first record, which
// spans 445 to 830; the last byte lies in the rest after the full stripes. An added zero or a
// dropped byte must count through the length. The two swaps keep the same set of bytes, so a hash
// that merely summed them would not notice.
INSTANTIATE_TEST_SUITE_P(
    ContentHash, OtherBytesGiveAnotherHash,
    ::testing::Values(TOtherBytesCase{"one bit in a record", [](Bytes& b) { b[500] ^= 0x10; }},
                      TOtherBytesCase{"one bit in the tail", [](Bytes& b) { b.back() ^= 1; }},
                      TOtherBytesCase{"a zero byte more", [](Bytes& b) { b.push_back(0); }},
                      TOtherBytesCase{"the last byte less", [](Bytes& b) { b.pop_back(); }},
                      TOtherBytesCase{"two words of a stripe swapped",
                                      [](Bytes& b) { std::swap_ranges(b.begin(), b.begin() + 8, b.begin() + 8); }},
                      TOtherBytesCase{"two stripes swapped",
                                      [](Bytes& b) { std::swap_ranges(b.begin(), b.begin() + 32, b.begin() + 32); }}),
    TRowName());

TEST(ContentHash, IsTheHashOfTheFileItsIdentityHolds) {
  const TScratchFolder folder("zb_identity");
  ASSERT_FALSE(folder.Path.empty());
  const std::string path = folder.Path + "/a.zbz";
  const Bytes bytes = SampleBytes();
  // The stream is a temporary, so it is closed, and its bytes are written out, at the end of this
  // statement, before the file is identified.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  const std::optional<TFileIdentity> identity = base::IdentifyFile(path);
  ASSERT_TRUE(identity);
  EXPECT_TRUE(identity->HashKnown);
  EXPECT_EQ(identity->Size, bytes.size());
  EXPECT_EQ(identity->Hash, HashWhole(bytes));
  // StatFile leaves the hash unknown, yet its result must still compare equal by SameStat with an
  // identity that has one.
  const std::optional<TFileIdentity> stat = base::StatFile(path);
  ASSERT_TRUE(stat);
  EXPECT_FALSE(stat->HashKnown);
  EXPECT_TRUE(stat->SameStat(*identity));
}

}  // namespace
