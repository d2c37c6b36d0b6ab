/*
 * Builds collection files in memory, damages them at chosen bytes and checks the verdict and the
 * German text that follow. Every test passes its bytes through Scan() and hands the resulting
 * TCollectionScan to functions such as LoadVerdict() and CheckReport(), so neither a file on disk
 * nor a command line takes part. Except for the test of the older version, the sizes rest on one
 * layout: 28 bytes of header, then 386 bytes for each record, of which the program loads at most
 * 500.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/RowName.h"
#include "tools/ToolFixture.h"
#include "zbtool/CollectionReport.h"
#include "zbtool/CollectionScan.h"

namespace {

using Bytes = std::vector<uint8_t>;

// With n records the file has 28 + n * 386 bytes, so the default of 3 gives 1186. The cuts in the
// tables below are computed from this.
Bytes GoodFile(size_t records = 3) { return CollectionBytes("CM", NumberedRecords(records)); }

// Works on its own copy, so one good file can serve several rows. at() throws for an offset
// outside the file, where [] would write past the end.
Bytes With(Bytes bytes, size_t offset, uint8_t value) {
  bytes.at(offset) = value;
  return bytes;
}

// The size must not be larger than the file: resize() would then append zero bytes and make the
// file longer.
Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

TCollectionScan Scan(const Bytes& bytes) { return zbtool::ScanCollection(std::span<const uint8_t>(bytes)); }

// Offsets in a file without state: header 0..18, field count 19, the
// capacities 20..25, the count 26..27, records from 28.
struct TEachFaultGetsItsVerdictAndReasonCase {
  const char* Name;
  Bytes File;
  TLoadVerdict Verdict;
  // The whole text, compared for equality; empty when the file is loadable.
  std::string Reason;
};

// GoogleTest finds this overload through the namespace of the row type. Without it, a failure
// would show the raw bytes of the struct.
void PrintTo(const TEachFaultGetsItsVerdictAndReasonCase& c, std::ostream* out) { *out << c.Name; }

// The first rows fix the border between a foreign file and a damaged one. Byte 7 is the "x" of the
// name, and changing it makes the file foreign. A file of only the first 5 bytes, which all match,
// has a damaged header instead, while an empty file is foreign.
std::vector<TEachFaultGetsItsVerdictAndReasonCase> EachFaultGetsItsVerdictAndReasonRows() {
  // A cut to 18 bytes keeps offsets 0..17 and loses just the state flag; a cut to 27 keeps one of
  // the two count bytes. 28 + 385 leaves the first record one byte short. 28 + 2 * 386 = 800 ends
  // exactly between two records and is still cut short, because the header announces 3.
  return {
      {"good", GoodFile(), TLoadVerdict::Loadable, ""},
      {"no records", GoodFile(0), TLoadVerdict::Loadable, ""},
      {"empty file", {}, TLoadVerdict::NotOurFile, "keine Zettlbox-Sammlungsdatei"},
      {"a text file", Text("Liebe Leserinnen und Leser,\n"), TLoadVerdict::NotOurFile, "keine Zettlbox-Sammlungsdatei"},
      {"another name", With(GoodFile(), 7, 'y'), TLoadVerdict::NotOurFile, "keine Zettlbox-Sammlungsdatei"},
      {"ends inside the name", Cut(GoodFile(), 5), TLoadVerdict::DamagedHeader,
       "Dateikopf beschädigt: die Datei endet im Dateikopf"},
      {"ends before the state flag", Cut(GoodFile(), 18), TLoadVerdict::DamagedHeader,
       "Dateikopf beschädigt: die Datei endet im Dateikopf"},
      {"unknown code", With(GoodFile(), 16, 0x01), TLoadVerdict::DamagedHeader,
       "Dateikopf beschädigt: unbekannter Kategorie-Code \"C\\x01\""},
      {"no end-of-text byte", With(GoodFile(), 17, 0), TLoadVerdict::DamagedHeader,
       "Dateikopf beschädigt: an Stelle 17 steht nicht das Byte 0x1A"},
      {"seven fields", With(GoodFile(), 19, 7), TLoadVerdict::DamagedHeader,
       "Dateikopf beschädigt: die Zahl der Felder ist nicht 6"},
      {"ends in the field table", Cut(GoodFile(), 27), TLoadVerdict::DamagedHeader,
       "Dateikopf beschädigt: die Datei endet vor der Zahl der Datensätze"},
      {"ends inside the first record", Cut(GoodFile(), 28 + 385), TLoadVerdict::CutShort,
       "abgeschnitten bei Datensatz 1 von 3 (das Programm meldet einen Ladefehler und behält keinen Datensatz)"},
      {"ends inside the second record", Cut(GoodFile(), 28 + 386 + 10), TLoadVerdict::CutShort,
       "abgeschnitten bei Datensatz 2 von 3 (das Programm meldet einen Ladefehler und behält den ersten Datensatz)"},
      {"one record short", Cut(GoodFile(), 28 + 2 * 386), TLoadVerdict::CutShort,
       "abgeschnitten bei Datensatz 3 von 3 (das Programm meldet einen Ladefehler und behält die ersten 2 Datensätze)"},
  };
}

class EachFaultGetsItsVerdictAndReason : public ::testing::TestWithParam<TEachFaultGetsItsVerdictAndReasonCase> {};

TEST_P(EachFaultGetsItsVerdictAndReason, Row) {
  const TEachFaultGetsItsVerdictAndReasonCase& c = GetParam();
  const TCollectionScan scan = Scan(c.File);
  EXPECT_EQ(zbtool::LoadVerdict(scan), c.Verdict);
  EXPECT_EQ(zbtool::RefusalReason(scan), c.Reason);
}

INSTANTIATE_TEST_SUITE_P(CollectionCheck, EachFaultGetsItsVerdictAndReason,
                         ::testing::ValuesIn(EachFaultGetsItsVerdictAndReasonRows()), TRowName());

TEST(CollectionCheckTest, AnOlderVersionWithoutStateFlagIsLoadable) {
  // Before "_01.30_" the byte at 18 is already the field count and records
  // come in six pieces of the table's capacities.
  TFileBytes file;
  // Name, version, code and end-of-text byte take 8 + 7 + 2 + 1 = 18 bytes. The six capacities
  // then lie at 19..24, the count at 25..26 and the record starts at 27, each one byte earlier
  // than in a file with the flag.
  file.Text("Zettlbox").Text("_01.20_").Text("ZT").Byte(0x1A);
  file.Byte(6).Byte(10).Byte(10).Byte(10).Byte(10).Byte(10).Byte(10).Word(1);
  // Each slot is one byte wider than the capacity of 10 in the table. The record has 6 * 11 = 66
  // bytes, so a scan that assumed 386 would find it cut short.
  for (const char* text : {"Eins", "Zwei", "Drei", "Vier", "Fuenf", "Sechs"}) file.Slot(text, 11);
  const TCollectionScan scan = Scan(file.Bytes);
  EXPECT_EQ(zbtool::LoadVerdict(scan), TLoadVerdict::Loadable);
  ASSERT_EQ(scan.Records.size(), 1u);
  // Fields are numbered from 1: the fifth text written is Field(5).
  EXPECT_EQ(scan.Records[0].Field(5), "Fuenf");
  EXPECT_EQ(zbtool::CheckReport("alt.zbz", scan, false), "alt.zbz: ladbar, 1 Datensatz\n");
}

struct TBeyondFiveHundredOnlyTheFirstFiveHundredCountCase {
  const char* Name;
  Bytes File;
  TLoadVerdict Verdict;
  std::string Report;
};

void PrintTo(const TBeyondFiveHundredOnlyTheFirstFiveHundredCountCase& c, std::ostream* out) { *out << c.Name; }

// Record 500 is the border. The whole file has 28 + 501 * 386 = 193414 bytes; one byte less
// damages only record 501, so the file stays loadable and gets a second hint. 28 + 499 * 386 + 1 =
// 192643 bytes leave a single byte of record 500, which the program would read, so the file is
// refused and the hint about the limit is absent.
std::vector<TBeyondFiveHundredOnlyTheFirstFiveHundredCountCase> BeyondFiveHundredOnlyTheFirstFiveHundredCountRows() {
  const Bytes file = GoodFile(501);
  return {
      {"501 records", file, TLoadVerdict::Loadable,
       "f.zbz: ladbar, 500 Datensätze\nHinweis: von 501 Datensätzen lädt das Programm nur die ersten 500.\n"},
      {"cut inside record 501, which the program never reads", Cut(file, file.size() - 1), TLoadVerdict::Loadable,
       "f.zbz: ladbar, 500 Datensätze\nHinweis: von 501 Datensätzen lädt das Programm nur die ersten 500.\n"
       "Hinweis: ab Datensatz 501 ist die Datei abgeschnitten; so weit liest das Programm nicht.\n"},
      {"cut inside record 500", Cut(file, 28 + 499 * 386 + 1), TLoadVerdict::CutShort,
       "f.zbz: nicht ladbar: abgeschnitten bei Datensatz 500 von 501 (das Programm meldet einen Ladefehler und "
       "behält die ersten 499 Datensätze)\n"},
  };
}

class BeyondFiveHundredOnlyTheFirstFiveHundredCount
    : public ::testing::TestWithParam<TBeyondFiveHundredOnlyTheFirstFiveHundredCountCase> {};

TEST_P(BeyondFiveHundredOnlyTheFirstFiveHundredCount, Row) {
  const TBeyondFiveHundredOnlyTheFirstFiveHundredCountCase& c = GetParam();
  const TCollectionScan scan = Scan(c.File);
  EXPECT_EQ(zbtool::LoadVerdict(scan), c.Verdict);
  EXPECT_EQ(zbtool::CheckReport("f.zbz", scan, false), c.Report);
}

INSTANTIATE_TEST_SUITE_P(CollectionCheck, BeyondFiveHundredOnlyTheFirstFiveHundredCount,
                         ::testing::ValuesIn(BeyondFiveHundredOnlyTheFirstFiveHundredCountRows()), TRowName());

// A count above 500 over fewer records: the program reads up to the gap and
// reports a load error, so no hint says that it would not read so far.
struct TACountBeyondTheRecordsGetsOnlyTheHintsThatHoldCase {
  const char* Name;
  Bytes File;
  std::string Check;
  std::string Info;  // the lines of info from "Datensätze:" on
};

void PrintTo(const TACountBeyondTheRecordsGetsOnlyTheHintsThatHoldCase& c, std::ostream* out) { *out << c.Name; }

// What decides is whether the first missing record lies within the first 500. With 300 of 600 it
// is record 301, a load error; with 550 of 600 it is record 551, so 500 records load and both
// hints appear.
std::vector<TACountBeyondTheRecordsGetsOnlyTheHintsThatHoldCase> ACountBeyondTheRecordsGetsOnlyTheHintsThatHoldRows() {
  // The announced count is passed separately from the records, so the header can promise more than
  // the file holds.
  auto file = [](size_t records, uint16_t count) {
    return CollectionBytes("CM", NumberedRecords(records), nullptr, count);
  };
  return {
      {"600 announced, 300 there", file(300, 600),
       "f.zbc: nicht ladbar: abgeschnitten bei Datensatz 301 von 600 (das Programm meldet einen Ladefehler und "
       "behält die ersten 300 Datensätze)\n",
       "Datensätze:    600\nHinweis: abgeschnitten bei Datensatz 301 von 600 (das Programm meldet einen Ladefehler "
       "und behält die ersten 300 Datensätze).\n"},
      {"600 announced, 550 there", file(550, 600),
       "f.zbc: ladbar, 500 Datensätze\nHinweis: von 600 Datensätzen lädt das Programm nur die ersten 500.\n"
       "Hinweis: ab Datensatz 551 ist die Datei abgeschnitten; so weit liest das Programm nicht.\n",
       "Datensätze:    600\nHinweis: von 600 Datensätzen lädt das Programm nur die ersten 500.\n"
       "Hinweis: ab Datensatz 551 ist die Datei abgeschnitten; so weit liest das Programm nicht.\n"},
      {"10 announced, 3 there", file(3, 10),
       "f.zbc: nicht ladbar: abgeschnitten bei Datensatz 4 von 10 (das Programm meldet einen Ladefehler und "
       "behält die ersten 3 Datensätze)\n",
       "Datensätze:    10\nHinweis: abgeschnitten bei Datensatz 4 von 10 (das Programm meldet einen Ladefehler und "
       "behält die ersten 3 Datensätze).\n"},
  };
}

class ACountBeyondTheRecordsGetsOnlyTheHintsThatHold
    : public ::testing::TestWithParam<TACountBeyondTheRecordsGetsOnlyTheHintsThatHoldCase> {};

TEST_P(ACountBeyondTheRecordsGetsOnlyTheHintsThatHold, Row) {
  const TACountBeyondTheRecordsGetsOnlyTheHintsThatHoldCase& c = GetParam();
  const TCollectionScan scan = Scan(c.File);
  EXPECT_EQ(zbtool::CheckReport("f.zbc", scan, false), c.Check);
  const std::string info = zbtool::InfoReport("f.zbc", scan, false);
  const size_t count = info.find("Datensätze:");
  // Must stop the test here: substr() throws when it is given npos as its start.
  ASSERT_NE(count, std::string::npos) << info;
  EXPECT_EQ(info.substr(count), c.Info);
}

INSTANTIATE_TEST_SUITE_P(CollectionCheck, ACountBeyondTheRecordsGetsOnlyTheHintsThatHold,
                         ::testing::ValuesIn(ACountBeyondTheRecordsGetsOnlyTheHintsThatHoldRows()), TRowName());

TEST(CollectionCheckTest, BytesBehindTheRecordsAreNoted) {
  Bytes file = GoodFile(2);
  // One byte after the last announced record is enough for the hint, and the file stays loadable.
  file.push_back(0x55);
  const TCollectionScan scan = Scan(file);
  EXPECT_EQ(scan.TrailingBytes, 1u);
  EXPECT_EQ(zbtool::CheckReport("f.zbz", scan, false),
            "f.zbz: ladbar, 2 Datensätze\nHinweis: hinter dem letzten Datensatz stehen weitere Bytes; das Programm "
            "liest sie nicht.\n");
  // The same file without the extra byte must give no hint.
  EXPECT_EQ(zbtool::CheckReport("f.zbz", Scan(GoodFile(2)), false), "f.zbz: ladbar, 2 Datensätze\n");
}

}  // namespace
