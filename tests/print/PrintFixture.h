#pragma once
// Shared pieces of the print tests: a small table of records, a channel in
// memory that can fail at a given write, and the reading of the expected
// output files.
//
// The files in data/ are UTF-8 with plain line ends, so that they read well;
// ExpectedOutput turns them into the exact bytes of a target: CR LF line ends
// and every character in code page 437 (printer, ASCII file) or 1252 (ANSI).

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Charset.h"
#include "print/OutputChannel.h"
#include "print/PrintJob.h"
#include "print/PrintRun.h"
#include "store/Bytes.h"
#include "store/RecordStore.h"
#include "support/ScriptedTest.h"

class TTableSource : public TPrintSource {
 public:
  std::vector<std::array<std::string, FieldCount>> Rows;  // ANSI

  uint16_t Count() const override { return static_cast<uint16_t>(Rows.size()); }
  std::string_view FieldText(uint16_t position, int field) const override {
    if (position < 1 || position > Rows.size() || field < 1 || field > FieldCount) return {};
    return Rows[position - 1][field - 1];
  }
};

// Twelve clippings; the longest article (28) is the first, the longest author
// (18) the seventh; two keywords hold a ';'.
inline TTableSource Clippings() {
  const char* rows[][FieldCount] = {
      {"Stadtrat beschließt Haushalt", "Politik", "Keller", "Tagblatt 3/91", "Haushalt; Stadt", "Seite 1"},
      {"Neue Brücke eröffnet", "Verkehr", "Brandt", "Tagblatt 4/91", "Brücke", "mit Bild"},
      {"Streik im Hafen", "Wirtschaft", "Oswald", "Kurier 1/91", "Hafen; Streik", "kurz"},
      {"Ärger um Parkgebühren", "Verkehr", "Keller", "Tagblatt 5/91", "Parken", "Leserbriefe"},
      {"Museum zeigt alte Karten", "Kultur", "Lindner", "Kurier 2/91", "Museum", "lang"},
      {"Hochwasser am Oberlauf", "Umwelt", "Brandt", "Tagblatt 6/91", "Fluss", "mit Karte"},
      {"Schulbau verzögert sich", "Bildung", "Maier-Lüdenscheidt", "Kurier 3/91", "Schule", "Fortsetzung"},
      {"Wahlkampf beginnt", "Politik", "Oswald", "Tagblatt 7/91", "Wahl", "Seite 2"},
      {"Zoo erwartet Nachwuchs", "Tiere", "Lindner", "Kurier 4/91", "Zoo", "mit Bild"},
      {"Radweg fertig", "Verkehr", "Keller", "Tagblatt 8/91", "Rad", "kurz"},
      {"Kirchturm saniert", "Kultur", "Brandt", "Kurier 5/91", "Kirche", "Seite 3"},
      {"Jahresbilanz der Sparkasse", "Wirtschaft", "Oswald", "Tagblatt 9/91", "Bank", "Tabelle"},
  };
  TTableSource source;
  for (const auto& row : rows) {
    std::array<std::string, FieldCount> record;
    for (int k = 0; k < FieldCount; ++k) record[k] = base::Ansi(row[k]);
    source.Rows.push_back(record);
  }
  return source;
}

inline const TPrintFieldNames& DefaultNames() {
  static const TPrintFieldNames names = {"Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung"};
  return names;
}

// Keeps what is written, unbuffered, and counts the calls; can fail at the
// k-th write (1-based), whose bytes and all later ones are lost.
class TMemoryChannel : public TOutputChannel {
 public:
  struct TLog {
    std::string Bytes;
    int Writes = 0;
    int Closes = 0;
    bool Opened = false;
  };
  TMemoryChannel(TLog& log, int failingWrite) : TOutputChannel(0), Log(log), FailingWrite(failingWrite) {}

  bool Open() override { return Log.Opened = true; }
  bool Close() override {
    ++Log.Closes;
    return Flush();
  }

 private:
  bool Drain(std::string_view bytes) override {
    ++Log.Writes;
    if (FailingWrite > 0 && Log.Writes >= FailingWrite) return false;
    Log.Bytes.append(bytes);
    return true;
  }

  TLog& Log;
  int FailingWrite;
};

inline TOpenChannel MemoryChannel(TMemoryChannel::TLog& log, int failingWrite = 0) {
  return [&log, failingWrite](TPrintTarget, const std::string&) {
    return std::make_unique<TMemoryChannel>(log, failingWrite);
  };
}

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The code point of the UTF-8 sequence at text[i], advancing i; -1 if broken.
inline long NextCodePoint(const std::string& text, size_t& i) {
  const unsigned char lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + extra > text.size()) return -1;
  long code = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  return code;
}

inline int UnicodeToOem(long code) {
  for (int c = 0; c < 256; ++c)
    if (base::OemToUnicode(static_cast<unsigned char>(c)) == static_cast<char32_t>(code)) return c;
  return -1;
}

// The bytes that data/<name> stands for on the target.
inline std::string ExpectedOutput(const std::string& name, TPrintTarget target) {
  const std::string text = ReadFileBytes(std::string(ZB_TEST_DATA_DIR) + "/" + name);
  EXPECT_FALSE(text.empty()) << "missing or empty expected file " << name;
  std::string bytes;
  for (size_t i = 0; i < text.size();) {
    const long code = NextCodePoint(text, i);
    if (code == '\n') {
      bytes += "\r\n";
      continue;
    }
    const int byte =
        target == TPrintTarget::AnsiFile ? base::UnicodeToAnsi(static_cast<char32_t>(code)) : UnicodeToOem(code);
    if (code < 0 || byte < 0) {
      ADD_FAILURE() << name << " holds a character the target cannot show";
      continue;
    }
    bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

// Settings that a test shapes: the given format and target, one copy, no
// title, the margins and options named by the test, nothing else switched on.
inline TPrintSettings PlainSettings(TPrintFormat format, TPrintTarget target) {
  TPrintSettings s;
  s.FormatList = format == TPrintFormat::List;
  s.FormatForm = format == TPrintFormat::Form;
  s.FormatLabels = format == TPrintFormat::Labels;
  s.FormatMailMerge = format == TPrintFormat::MailMerge;
  s.TargetPrinter = target == TPrintTarget::Printer;
  s.TargetAscii = target == TPrintTarget::AsciiFile;
  s.TargetAnsi = target == TPrintTarget::AnsiFile;
  s.FieldNames = s.LineNumbers = s.PageNumbers = s.SingleSheet = 0;
  for (uint16_t& on : s.Fields) on = 0;
  s.LeftMargin = s.TopMargin = s.BottomMargin = 0;
  s.RangeStart = 1;
  s.RangeEnd = MaxRecords;
  return s;
}

// A test that runs print jobs into a temporary directory of its own.
class PrintTest : public ScriptedTest {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zb-print-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override {
    std::filesystem::remove_all(Dir);
    ScriptedTest::TearDown();
  }

  // Measures and runs the job through the real channels; gives what reached
  // the printer (a scripted printer file) or the file chosen in the save dialog.
  std::string Run(const TPrintSettings& s, std::string_view printerInit = {}) {
    const std::optional<TPrintJob> job = print::PreparePrintJob(s, Records, DefaultNames());
    EXPECT_TRUE(job.has_value());
    if (!job) return {};
    const std::string path = Dir + (format::TargetOf(s) == TPrintTarget::Printer ? "/prn" : "/out");
    User.PrintToFile(Dir + "/prn");
    TPrintOutput output;
    output.PrinterInit = printerInit;
    output.ChooseExportFile = [&](std::string& chosen) {
      OfferedPattern = chosen;
      chosen = path;
      return true;
    };
    static_cast<void>(print::RunPrintJob(s, *job, Records, DefaultNames(), output));  // the bytes and the messages tell
    return ReadFileBytes(path);
  }

  TTableSource Records = Clippings();
  std::string Dir;
  std::string OfferedPattern;
};
