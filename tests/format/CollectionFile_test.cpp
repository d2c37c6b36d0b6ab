/*
 * Pins down the collection file format from both sides: what the writer puts out byte for byte,
 * and what the reader makes of good, old, damaged and cut files. A file is a header, possibly with
 * a state block, then a field table, then the records. It must be read in that order, because the
 * version and capacities found first decide how records are read. Written and PieceFile build
 * files in memory; ReadAll takes them through the three steps and notes where it stopped. Many
 * offsets rest on 445 bytes before the records with a state block and 28 without.
 */
#include "format/CollectionFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "support/FileBytes.h"
#include "support/RowName.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The explicit length keeps the y behind the NUL, which a plain literal would lose. This gives the
// tests a field whose text goes on after a NUL.
const std::vector<std::vector<std::string_view>> kTexts = {
    {"Wahlen in Bonn", "Politik", "M\xFCller", "FAZ 3/92", "Wahl Bonn", ""},
    {std::string_view("x\0y", 3), "", "", "", "", "Ende"},
};

std::vector<TArticle> Articles() {
  std::vector<TArticle> articles;
  for (const auto& texts : kTexts) articles.push_back(ArticleOf(texts));
  return articles;
}

// Gives category 3 a field name of its own, Beitrag in place of the default Artikel. The leading 7
// is what the reader later reports as HeldBackPosition.
TStateBlock SampleState() {
  TSearchSettings search;
  std::strcpy(search.Text, "Bonn");
  search.MatchCase = 1;
  TSortSettings sort;
  sort.UseHeapsort = 1;
  sort.Keys[3] = 7;
  TPrintSettings print;
  std::strcpy(print.Title, "Titel #D!");
  print.Copies = 3;
  TTableSettings table;
  table.ToRecord = 42;
  TFieldNames names;
  names.Set(3, 1, "Beitrag");
  return format::MakeStateBlock(7, search, sort, print, table, names, 3);
}

// The file that the writer must produce, built field by field.
Bytes ExpectedFile(bool withState, const std::vector<TArticle>& articles) {
  // Bytes 0 to 7 hold the name, 8 to 14 the version, 15 and 16 the code, 17 the marker and 18 the
  // state flag.
  TFileBytes file;
  file.Text("Zettlbox").Text("_01.30_").Text("CM").Byte(0x1A).Byte(withState ? 1 : 0);
  if (withState) {
    // The state block takes bytes 19 to 435: a word, the settings records, one more byte at 309
    // and, from 310 on, six name slots of 21 bytes each.
    file.Word(7).SettingsRecords(SampleState()).Byte(20);
    file.Slot("Beitrag", 21).Slot("Thema", 21).Slot("Autor", 21).Slot("Quelle", 21);
    file.Slot("Stichworte", 21).Slot("Bemerkung", 21);
  }
  // The field count lands at 436, or at 19 without a state block. Each field is one byte wider
  // than its capacity: 81 + 81 + 41 + 61 + 61 + 61 gives the 386 bytes of a record.
  file.Byte(6).Byte(80).Byte(80).Byte(40).Byte(60).Byte(60).Byte(60).Word(static_cast<uint16_t>(articles.size()));
  for (const TArticle& article : articles) file.Block(article.Bytes, 386);
  return file.Bytes;
}

Bytes Written(bool withState, const std::vector<TArticle>& articles) {
  TMemoryWriter writer;
  const TStateBlock state = SampleState();
  EXPECT_TRUE(
      format::WriteCollectionHeader(writer, 3, withState ? &state : nullptr, static_cast<uint16_t>(articles.size())));
  for (const TArticle& article : articles) EXPECT_TRUE(format::WriteRecordBlock(writer, article));
  return writer.Bytes;
}

// Holds what reading gave up to the first failure; the members for later steps keep their
// defaults.
struct TReadBack {
  TCollectionHeader Header;
  TFieldTable Table;
  std::vector<TArticle> Records;
  int FailedAt = 0;  // 1-based index of the record whose read failed
  bool TableRead = false;
};

// Each step starts where the one before left the reader, so the order is fixed and a failure ends
// the run. The failing record is not kept, so Records then holds FailedAt - 1 entries.
TReadBack ReadAll(const Bytes& bytes, bool readState = true) {
  TReadBack back;
  TMemoryReader reader(bytes);
  back.Header = format::ReadCollectionHeader(reader, readState);
  if (!back.Header.Valid) return back;
  back.TableRead = format::ReadFieldTable(reader, back.Table);
  if (!back.TableRead) return back;
  for (int i = 1; i <= back.Table.RecordCount; ++i) {
    TArticle record;
    if (!format::ReadRecordBlock(reader, back.Header.Version, back.Table.Capacities, record)) {
      back.FailedAt = i;
      break;
    }
    back.Records.push_back(record);
  }
  return back;
}

void ExpectSameFields(const std::vector<TArticle>& actual, const std::vector<TArticle>& expected) {
  // Leaves this helper before the loop can index past the shorter list. The calling test itself
  // goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(actual[i].Field(k), expected[i].Field(k)) << "record " << i + 1 << " field " << k;
}

std::string StateRowName(const ::testing::TestParamInfo<bool>& row) { return row.param ? "WithState" : "WithoutState"; }

class CollectionFileState : public ::testing::TestWithParam<bool> {};

TEST_P(CollectionFileState, WrittenFilesMatchTheLayoutByteForByte) {
  const bool withState = GetParam();
  const std::vector<TArticle> three = {Articles()[0], Articles()[1], Articles()[0]};
  const Bytes written = Written(withState, three);
  // Three records make 1603 bytes with the state block and 1186 without.
  EXPECT_EQ(written.size(), (withState ? 445u : 28u) + 386u * 3);
  EXPECT_EQ(written, ExpectedFile(withState, three));
  EXPECT_EQ(Written(withState, {}).size(), withState ? 445u : 28u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CollectionFileState, ::testing::Bool(), StateRowName);

TEST(CollectionFileTest, AWrittenFileReadsBackWithItsState) {
  const TReadBack back = ReadAll(Written(true, Articles()));
  ASSERT_TRUE(back.Header.Valid);
  EXPECT_EQ(back.Header.Fault, THeaderFault::None);
  EXPECT_EQ(back.Header.Category, 3);
  EXPECT_EQ(back.Header.Version, "_01.30_");
  ASSERT_TRUE(back.Header.State.has_value());
  const TStateBlock expected = SampleState();
  EXPECT_EQ(back.Header.HeldBackPosition, 7);
  EXPECT_EQ(back.Header.State->Search, expected.Search);
  EXPECT_EQ(back.Header.State->Sort, expected.Sort);
  EXPECT_EQ(back.Header.State->Print, expected.Print);
  EXPECT_EQ(back.Header.State->Table, expected.Table);
  EXPECT_EQ(back.Header.State->FieldName(1), "Beitrag");
  EXPECT_EQ(back.Header.State->FieldName(6), "Bemerkung");

  TFieldNames names;
  // The names were saved from category 3 but may be applied to another one: category 5 gets
  // Beitrag, while category 3 of the fresh table keeps its default.
  back.Header.State->ApplyFieldNames(names, 5);
  EXPECT_EQ(names.Get(5, 1), "Beitrag");
  EXPECT_EQ(names.Get(3, 1), "Artikel");

  EXPECT_EQ(back.Table.Capacities, (std::array<uint8_t, 6>{80, 80, 40, 60, 60, 60}));
  EXPECT_EQ(back.FailedAt, 0);
  ExpectSameFields(back.Records, Articles());
  EXPECT_EQ(std::memcmp(back.Records[1].Bytes, Articles()[1].Bytes, 386), 0);  // bytes behind a NUL too
}

TEST(CollectionFileTest, TheStateBlockIsPassedOverWhenNotWanted) {
  const TReadBack back = ReadAll(Written(true, Articles()), false);
  ASSERT_TRUE(back.Header.Valid);
  // The flag is still reported. The 417 bytes of the block have to be skipped all the same, or the
  // field count at 436 would not be found.
  EXPECT_EQ(back.Header.StateFlag, 1);
  EXPECT_FALSE(back.Header.State.has_value());
  EXPECT_EQ(back.Header.HeldBackPosition, 0);
  ExpectSameFields(back.Records, Articles());
}

// Records of other versions come in six pieces of the file's capacities + 1.
Bytes PieceFile(std::string_view version, bool flag, std::vector<uint8_t> capacities,
                const std::vector<std::vector<std::string>>& records) {
  TFileBytes file;
  file.Text("Zettlbox").Text(version).Text("HF").Byte(0x1A);
  // This byte moves the field count from offset 18 to 19; its 0 says that no state block follows.
  if (flag) file.Byte(0);
  file.Byte(6);
  for (uint8_t c : capacities) file.Byte(c);
  file.Word(static_cast<uint16_t>(records.size()));
  for (const auto& record : records)
    for (size_t k = 0; k < 6; ++k) file.Slot(record[k], capacities[k] + 1u);
  return file.Bytes;
}

// Flag tells whether headers of that version have the state flag byte. In byte order _01.30a comes
// after _01.30_, so it is read as a newer version.
struct TPieceVersion {
  const char* Name;
  const char* Version;
  bool Flag;
};

void PrintTo(const TPieceVersion& v, std::ostream* out) { *out << v.Name; }

class CollectionFilePieces : public ::testing::TestWithParam<TPieceVersion> {};

TEST_P(CollectionFilePieces, OlderAndNewerVersionsAreReadInPieces) {
  const TPieceVersion& v = GetParam();
  // The second record fills fields 1, 2, 3 and 5 to their capacity, with one byte of each slot to
  // spare, and has an empty field among them. A reader off by one byte would shift all that
  // follows.
  const std::vector<std::vector<std::string>> records = {
      {"Artikel eins", "Thema", "Autor", "Quelle", "Stich", "Bem"},
      {std::string(80, 'a'), std::string(80, 'b'), std::string(40, 'c'), "", std::string(60, 'e'), "f"},
  };
  const std::vector<TArticle> expected = {
      ArticleOf({"Artikel eins", "Thema", "Autor", "Quelle", "Stich", "Bem"}),
      ArticleOf({std::string(80, 'a'), std::string(80, 'b'), std::string(40, 'c'), "", std::string(60, 'e'), "f"}),
  };
  const TReadBack back = ReadAll(PieceFile(v.Version, v.Flag, {80, 80, 40, 60, 60, 60}, records));
  ASSERT_TRUE(back.Header.Valid);
  EXPECT_EQ(back.Header.Category, 4);
  EXPECT_EQ(back.Header.Version, v.Version);
  EXPECT_FALSE(back.Header.State.has_value());
  EXPECT_EQ(back.FailedAt, 0);
  ExpectSameFields(back.Records, expected);
}

INSTANTIATE_TEST_SUITE_P(Versions, CollectionFilePieces,
                         ::testing::Values(TPieceVersion{"Older", "_01.20_", false},
                                           TPieceVersion{"Newer", "_01.31_", true},
                                           TPieceVersion{"NewerWithALetter", "_01.30a", true}),
                         TRowName());

TEST(CollectionFileTest, PiecesLargerThanAFieldAreCutAndEmptyOnesAreFine) {
  // Field 1 has room for 90 in this file, field 5 for none.
  const std::vector<std::vector<std::string>> records = {
      {std::string(90, 'L'), "zwei", "drei", "vier", "", "sechs"},
      {"kurz", std::string(80, 'T'), "", "", "", std::string(60, 'S')},
  };
  const TReadBack back = ReadAll(PieceFile("_01.20_", false, {90, 80, 40, 60, 0, 60}, records));
  ASSERT_EQ(back.FailedAt, 0);
  ASSERT_EQ(back.Records.size(), 2u);
  // The slot of 91 bytes is used up but only 80 characters are kept. Field 2 coming out right
  // shows that the surplus did not stay in the stream.
  EXPECT_EQ(back.Records[0].Field(1), std::string(80, 'L'));
  EXPECT_EQ(back.Records[0].Field(2), "zwei");
  EXPECT_EQ(back.Records[0].Field(6), "sechs");
  EXPECT_EQ(back.Records[1].Field(1), "kurz");
  EXPECT_EQ(back.Records[1].Field(2), std::string(80, 'T'));
  EXPECT_EQ(back.Records[1].Field(6), std::string(60, 'S'));
}

TEST(CollectionFileTest, APieceReplacesTheWholeField) {
  TArticle record;
  std::memset(record.Bytes, 'o', sizeof record.Bytes);
  const Bytes pieces = TFileBytes().Slot("neu", 11).Slot("", 1).Slot("", 1).Slot("", 1).Slot("", 1).Slot("", 1).Bytes;
  TMemoryReader reader(pieces);
  ASSERT_TRUE(format::ReadRecordBlock(reader, "_01.20_", {10, 0, 0, 0, 0, 0}, record));
  EXPECT_EQ(record.Field(1), "neu");
  EXPECT_EQ(record.Field(3), "");
  // Field 1 spans bytes 0 to 80 and the text takes 0 to 2. The rest must be 0 even beyond the 11
  // bytes that the piece had in the file, or the old filling would show through.
  for (size_t i = 3; i < 81; ++i) EXPECT_EQ(record.Bytes[i], 0) << i;
}

struct TCorruption {
  const char* Name;
  size_t Offset;
  std::vector<uint8_t> Bytes;
  THeaderFault Fault;
};

void PrintTo(const TCorruption& c, std::ostream* out) { *out << c.Name; }

// The offsets fit a file with a state block, which is why the field count is at 436. The rows with
// small letters show that name and code are compared with regard to case.
const TCorruption kCorruptions[] = {
    {"name", 0, {'z'}, THeaderFault::WrongName},
    {"name end", 7, {'X'}, THeaderFault::WrongName},
    {"code", 15, {'X', 'X'}, THeaderFault::UnknownCode},
    {"code case", 15, {'c', 'm'}, THeaderFault::UnknownCode},
    {"marker", 17, {0x00}, THeaderFault::WrongMarker},
    {"field count", 436, {5}, THeaderFault::WrongFieldCount},
    {"field count 0", 436, {0}, THeaderFault::WrongFieldCount},
    {"name before code", 0, {'Y'}, THeaderFault::WrongName},
};

class CollectionFileCorruption : public ::testing::TestWithParam<TCorruption> {};

TEST_P(CollectionFileCorruption, DamagedHeadersGiveThePreciseFault) {
  const TCorruption& c = GetParam();
  Bytes bad = Written(true, Articles());
  std::copy(c.Bytes.begin(), c.Bytes.end(), bad.begin() + static_cast<long>(c.Offset));
  // Damages the code as well: when both are wrong, the name, which comes first in the file, is the
  // one reported.
  if (std::string_view(c.Name) == "name before code") bad[15] = 'X';
  const TReadBack back = ReadAll(bad);
  EXPECT_FALSE(back.Header.Valid);
  EXPECT_EQ(back.Header.Fault, c.Fault);
}

INSTANTIATE_TEST_SUITE_P(Headers, CollectionFileCorruption, ::testing::ValuesIn(kCorruptions), TRowName());

TEST(CollectionFileTest, AnOldHeaderHasItsFieldCountAtOffset18) {
  // Without a flag the byte at 18 is the field count, so a 0 there is wrong.
  Bytes file = PieceFile("_01.29_", false, {80, 80, 40, 60, 60, 60}, {});
  EXPECT_TRUE(ReadAll(file).Header.Valid);
  file[18] = 0;
  EXPECT_EQ(ReadAll(file).Header.Fault, THeaderFault::WrongFieldCount);
}

using TFlagRow = std::tuple<uint8_t, bool>;

class CollectionFileStateFlag : public ::testing::TestWithParam<TFlagRow> {};

// Flags 2 and 255 must work like the 1 that the writer puts out. Were they taken to mean no block,
// byte 19, the low byte of the stored 7, would be read as the field count and refused.
TEST_P(CollectionFileStateFlag, AnyNonZeroStateFlagAnnouncesABlock) {
  const auto [flag, readState] = GetParam();
  Bytes file = Written(true, Articles());
  file[18] = flag;
  const TReadBack back = ReadAll(file, readState);
  ASSERT_TRUE(back.Header.Valid);
  EXPECT_EQ(back.Header.State.has_value(), readState);
  ExpectSameFields(back.Records, Articles());
}

INSTANTIATE_TEST_SUITE_P(Flags, CollectionFileStateFlag,
                         ::testing::Combine(::testing::Values(uint8_t{2}, uint8_t{255}), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<TFlagRow>& row) {
                           return "Flag" + std::to_string(std::get<0>(row.param)) +
                                  (std::get<1>(row.param) ? "_StateRead" : "_StatePassedOver");
                         });

// The header is complete with the field count at 436, the field table with byte 444. A cut before
// that count gives ReadFailed even in the middle of the name, not a fault about the contents.
TEST(CollectionFileTest, AFileCutAnywhereFailsWhereItEnds) {
  const Bytes good = Written(true, Articles());
  for (size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    const TReadBack back = ReadAll(Bytes(good.begin(), good.begin() + static_cast<long>(length)));
    if (length < 437) {
      EXPECT_FALSE(back.Header.Valid);
      EXPECT_EQ(back.Header.Fault, THeaderFault::ReadFailed);
    } else if (length < 445) {
      EXPECT_TRUE(back.Header.Valid);
      EXPECT_FALSE(back.TableRead);
    } else {
      // Record 1 takes bytes 445 to 830 and record 2 takes 831 to 1216. A length of 830 therefore
      // still fails at record 1, while 831 completes it and fails at record 2.
      EXPECT_EQ(back.FailedAt, length < 445 + 386 ? 1 : 2);
      EXPECT_EQ(back.Records.size(), length < 445 + 386 ? 0u : 1u);
    }
  }
}

TEST(CollectionFileTest, ACountBeyondTheRecordsFailsAtTheFirstMissingOne) {
  Bytes file = Written(false, Articles());
  // Without a state block the count is at 26 and 27. Two records are present, so the third read is
  // the first to fail.
  file[26] = 5;  // count, low byte
  const TReadBack back = ReadAll(file);
  EXPECT_EQ(back.Table.RecordCount, 5);
  EXPECT_EQ(back.FailedAt, 3);
  ExpectSameFields(back.Records, Articles());

  Bytes pieces = PieceFile("_01.20_", false, {80, 80, 40, 60, 60, 60}, {{"a", "b", "c", "d", "e", "f"}});
  // This header has no flag byte, so the count sits one byte earlier than above. The 100 added
  // bytes cover the 81 of the first piece and 19 of the second.
  pieces[25] = 2;
  pieces.resize(pieces.size() + 100);  // a piece or two of the second record, not all
  EXPECT_EQ(ReadAll(pieces).FailedAt, 2);
}

TEST(CollectionFileTest, SlotsWithoutNulEndAtTheirEnd) {
  Bytes file = Written(true, Articles());
  // Fills the six slots from 310 to 435 and stops just before the field count, which must stay 6
  // for the header to be valid.
  std::memset(file.data() + 310, 'N', 126);          // the field names
  std::memset(file.data() + 445 + 81, 'T', 81);      // field 2 of record 1
  const TReadBack back = ReadAll(file);
  ASSERT_TRUE(back.Header.State.has_value());
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(back.Header.State->FieldName(k), std::string(21, 'N'));
  // The fields are numbered from 1 to 6; asking for a seventh gives an empty name.
  EXPECT_EQ(back.Header.State->FieldName(7), "");
  EXPECT_EQ(back.Records[0].Field(2), std::string(81, 'T'));
  EXPECT_EQ(back.Records[0].Field(3), "M\xFCller");
}

class CollectionFileFailedHeader : public ::testing::TestWithParam<size_t> {};

// The header with its state block and field table has 445 bytes, so each limit falls short of it:
// 18 ends before the flag, 19 right behind it and 444 one byte before the end.
TEST_P(CollectionFileFailedHeader, IsReportedWithNoMoreBytesWritten) {
  const size_t limit = GetParam();
  const TStateBlock state = SampleState();
  TMemoryWriter writer;
  writer.FailAfter(limit);
  EXPECT_FALSE(format::WriteCollectionHeader(writer, 1, &state, 1));
  // Whether a write that does not fit stores a part or nothing is left open; going past the limit
  // is not allowed.
  EXPECT_LE(writer.Bytes.size(), limit);
}

INSTANTIATE_TEST_SUITE_P(Limits, CollectionFileFailedHeader, ::testing::Values(0, 10, 18, 19, 300, 444),
                         [](const ::testing::TestParamInfo<size_t>& row) {
                           return "FailingAfter" + std::to_string(row.param);
                         });

TEST(CollectionFileTest, EveryFailedWriteIsReported) {
  const TStateBlock state = SampleState();
  TMemoryWriter writer;
  // Room for the header, the first record and 100 of the second record's 386 bytes.
  writer.FailAfter(445 + 386 + 100);
  ASSERT_TRUE(format::WriteCollectionHeader(writer, 1, &state, 2));
  EXPECT_TRUE(format::WriteRecordBlock(writer, Articles()[0]));
  EXPECT_FALSE(format::WriteRecordBlock(writer, Articles()[1]));

  TMemoryWriter unused;
  // Categories 0 and 7 are refused before the first byte, so the writer is not left with half a
  // header.
  for (int category : {0, 7}) EXPECT_FALSE(format::WriteCollectionHeader(unused, category, nullptr, 0));
  EXPECT_TRUE(unused.Bytes.empty());
}

TEST(CollectionFileTest, RealFilesAreWrittenAndReadThroughTheSameStreams) {
  const std::string path = (std::filesystem::temp_directory_path() / "zb_collection_test.zbc").string();
  TFileWriter writer;
  ASSERT_TRUE(writer.Open(path));
  // The count goes out ahead of the records, so it must be known beforehand and match the two
  // written next.
  ASSERT_TRUE(format::WriteCollectionHeader(writer, 3, nullptr, 2));
  for (const TArticle& article : Articles()) ASSERT_TRUE(format::WriteRecordBlock(writer, article));
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(std::filesystem::file_size(path), 28u + 2 * 386);

  TFileReader reader;
  ASSERT_TRUE(reader.Open(path));
  const TCollectionHeader header = format::ReadCollectionHeader(reader, true);
  ASSERT_TRUE(header.Valid);
  TFieldTable table;
  ASSERT_TRUE(format::ReadFieldTable(reader, table));
  std::vector<TArticle> records(table.RecordCount);
  for (TArticle& record : records)
    ASSERT_TRUE(format::ReadRecordBlock(reader, header.Version, table.Capacities, record));
  TArticle extra;
  // The count has been used up and no third record is there, so one more read must fail.
  EXPECT_FALSE(format::ReadRecordBlock(reader, header.Version, table.Capacities, extra));
  ExpectSameFields(records, Articles());
  reader.Close();
  std::filesystem::remove(path);

  EXPECT_FALSE(reader.Open(path));
  // The file is gone and Open has failed; reading through such a reader must give an invalid
  // header.
  EXPECT_FALSE(format::ReadCollectionHeader(reader, true).Valid);
}

enum class TBlockFile { Whole, CutInTheThirdBlock };
enum class TBlockReader { File, Memory };
using TBlockRow = std::tuple<TBlockFile, TBlockReader>;

class CollectionFileBlocks : public ::testing::TestWithParam<TBlockRow> {};

// The test also builds its file name from this, so each combination must give a different text.
std::string BlockRowName(const ::testing::TestParamInfo<TBlockRow>& row) {
  return std::string(std::get<0>(row.param) == TBlockFile::Whole ? "Whole" : "CutInTheThirdBlock") +
         (std::get<1>(row.param) == TBlockReader::File ? "_FromAFile" : "_FromMemory");
}

// Five blocks after a few header bytes, then a tail; each block holds its
// number in every byte. Blocks 0-1 and 3-4 lie side by side in memory, block
// 2 elsewhere, as records may.
TEST_P(CollectionFileBlocks, AreReadIntoTheirPlacesAndTheStreamGoesOnBehindThem) {
  constexpr size_t Size = 386;
  Bytes file = {'h', 'e', 'a', 'd'};
  for (uint8_t k = 1; k <= 5; ++k) file.insert(file.end(), Size, k);
  file.insert(file.end(), {'e', 'n', 'd'});
  const auto [kind, from] = GetParam();
  const bool whole = kind == TBlockFile::Whole;
  // The cut length is 876 bytes: the head, two whole blocks and 100 bytes of the third.
  const size_t length = whole ? file.size() : 4 + 2 * Size + 100;
  // Each row a file of its own, as rows may run at the same time.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zb_blocks_test_" + BlockRowName({GetParam(), 0}) + ".zbc")).string();
  {
    TFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    ASSERT_TRUE(writer.Write(file.data(), length));
    ASSERT_TRUE(writer.Close());
  }
  TFileReader fromFile;
  ASSERT_TRUE(fromFile.Open(path));
  // Limited to the same length as the file, so that both readers meet the cut at the same byte.
  TMemoryReader fromMemory(std::span<const uint8_t>(file.data(), length));
  // The cast gives both branches a common type, as pointers to the two readers do not convert to
  // each other.
  TByteReader* reader = from == TBlockReader::File ? static_cast<TByteReader*>(&fromFile) : &fromMemory;
  uint8_t head[4];
  ASSERT_TRUE(reader->Read(head, 4));
  Bytes pair1(2 * Size), single(Size), pair2(2 * Size);
  uint8_t* const blocks[] = {pair1.data(), pair1.data() + Size, single.data(), pair2.data(), pair2.data() + Size};
  // Gives the number of complete blocks, so the cut file yields 2. The block that was begun is not
  // looked at afterwards.
  const size_t read = reader->ReadBlocks(blocks, 5, Size);
  EXPECT_EQ(read, whole ? 5u : 2u);
  for (size_t k = 0; k < read; ++k)
    EXPECT_EQ(std::count(blocks[k], blocks[k] + Size, static_cast<uint8_t>(k + 1)), static_cast<long>(Size)) << k;
  if (whole) {
    // After a full read the stream must stand directly behind the last block, with the three tail
    // bytes and nothing more left.
    uint8_t tail[3];
    ASSERT_TRUE(reader->Read(tail, 3));
    EXPECT_EQ(std::string(tail, tail + 3), "end");
    EXPECT_FALSE(reader->Read(tail, 1));
  }
  fromFile.Close();
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Streams, CollectionFileBlocks,
                         ::testing::Combine(::testing::Values(TBlockFile::Whole, TBlockFile::CutInTheThirdBlock),
                                            ::testing::Values(TBlockReader::File, TBlockReader::Memory)),
                         BlockRowName);

TEST(CollectionFileTest, AFullDiskIsReportedAtTheLatestOnClose) {
  TFileWriter writer;
  ASSERT_TRUE(writer.Open("/dev/full"));
  bool written = format::WriteCollectionHeader(writer, 1, nullptr, 500);
  // About 193000 bytes are offered. Where writes are buffered, the device's refusal may show at a
  // record or only when Close flushes the rest, so a failure at either point is accepted.
  for (int i = 0; i < 500 && written; ++i) written = format::WriteRecordBlock(writer, Articles()[0]);
  EXPECT_FALSE(written && writer.Close());
}

}  // namespace
