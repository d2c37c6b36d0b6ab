/*
 * Checks the built-in manual as a table of fixed-width lines: its width and character set, its
 * opening and closing lines, and the order and columns of its parts. The lines are ANSI bytes
 * padded with blanks, while the expected texts here are UTF-8, so the helpers trim and convert
 * before comparing. Columns and lengths are always counted in ANSI bytes, where each letter takes
 * one. Sections are found by their text rather than by line number, so paragraphs can grow without
 * breaking these tests.
 */
#include "manual/ManualText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Charset.h"

namespace {

std::string Utf8(std::string_view ansi) { return base::AnsiToUtf8(ansi); }

// True for an empty view as well; only blanks count, so a tab would make a line non-blank.
bool IsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// Cuts the padding at the end only. Leading blanks stay, which is why indented entries must be
// searched for with their indent. The result is a view into the line, not a copy.
std::string_view Trimmed(std::string_view line) {
  const size_t end = line.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

// Returns the index of the first line whose whole trimmed text matches, or -1. Callers must check
// for -1 before using the result as an index.
int IndexOf(std::string_view textUtf8) {
  const auto lines = manual::ManualLines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (Utf8(Trimmed(lines[i])) == textUtf8) return static_cast<int>(i);
  return -1;
}

TEST(ManualText, EveryLineIsExactlyTheWidthInAnsiBytes) {
  const auto lines = manual::ManualLines();
  const auto sources = manual::ManualLinesUtf8();
  // Both lists are walked with one index below, so they must be equally long.
  ASSERT_EQ(lines.size(), sources.size());
  ASSERT_GE(lines.size(), 27u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), size_t(ManualLineWidth)) << "line " << i + 1 << ": " << sources[i];
    // The strict conversion gives nothing for a character that code page 1252 lacks, instead of
    // putting a substitute in its place. An umlaut is two bytes in UTF-8 but one here, so the
    // width only holds after conversion.
    const auto strict = base::Utf8ToAnsiStrict(sources[i]);
    ASSERT_TRUE(strict.has_value()) << "line " << i + 1 << " holds a character outside code page 1252";
    EXPECT_EQ(*strict, lines[i]) << "line " << i + 1;
  }
}

TEST(ManualText, BlankLinesShareOneText) {
  const char* shared = nullptr;
  int blanks = 0;
  for (std::string_view line : manual::ManualLines()) {
    if (!IsBlank(line)) continue;
    ++blanks;
    // Compares addresses, not contents: all blank lines must point to the same characters in
    // memory.
    if (!shared) shared = line.data();
    EXPECT_EQ(line.data(), shared);
  }
  EXPECT_GT(blanks, 10);
}

TEST(ManualText, BeginsWithTheOverviewLines) {
  const auto lines = manual::ManualLines();
  const std::vector<std::string> expected = {
      "",
      "Zunächst einmal das Wichtigste in Kürze - nähere Erläuterungen folgen...",
      "",
      "(Alt-Unterstrich gilt wie unter Windows üblich - S=Shift, A=Alt, C=Ctrl)",
      "",
      "",
      "TASTEN-BELEGUNG                                       BUTTON-BELEGUNG",
      "~~~~~~~~~~~~~~~                                       ~~~~~~~~~~~~~~~",
  };
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Utf8(Trimmed(lines[i])), expected[i]) << i;
}

TEST(ManualText, EndsWithTheClosingLines) {
  const auto lines = manual::ManualLines();
  const size_t n = lines.size();
  // The last six lines are fixed: two blanks, the closing sentence, a blank, the end mark and a
  // final blank.
  EXPECT_EQ(Utf8(Trimmed(lines[n - 4])), "Hier nicht beschriebene Funktionen sollten sich von selbst erklären !?");
  EXPECT_TRUE(IsBlank(lines[n - 5]) && IsBlank(lines[n - 6]));
  EXPECT_TRUE(IsBlank(lines[n - 3]));
  // Compared untrimmed: 73 - 11 = 62 blanks put the 11 characters of the end mark flush with the
  // right edge.
  EXPECT_EQ(lines[n - 2], std::string(ManualLineWidth - 11, ' ') + "<DAS WAR's>") << "ends in the last column";
  EXPECT_TRUE(IsBlank(lines[n - 1]));
}

// Key, description and second column of the main key table, in order; the
// key starts in column 2, "=" stands in column 10, the text starts in column 12
// and the second column in column 55.
TEST(ManualText, MainKeyTableKeepsItsColumns) {
  struct TRow {
    const char* Key;
    const char* Text;
    const char* Second;
  };
  const TRow rows[] = {
      {"F1..6", "Rubrik auswählen", "linker Mausklick"},
      {"S-F1..6", "Rubrikdatei laden", "linker Doppelklick"},
      {"A-1..6", "Feld direkt anwählen", "linker Mausklick"},
      {"UP", "ein Datensatz zurück", "<---"},
      {"DOWN", "ein Datensatz weiter", "--->"},
      {"PGUP", "10 Datensätze zurück", "<<--"},
      {"PGDOWN", "10 Datensätze weiter", "-->>"},
      {"A-HOME", "erster Datensatz", "[..."},
      {"A-END", "letzter Datensatz", "...]"},
      {"ENTER", "neuen Datensatz aufnehmen", "oOo"},
      {"S-ENTER", "aktuellen Datensatz editieren", ""},
      {"A-DEL", "aktuellen Datensatz löschen", "xXx"},
      {"A-INS", "aktuellen Datensatz selektieren", ""},
      {"TAB", "Umschalten Selektions-/Gesamtmenge", "linker Mausklick"},
      {"ESCAPE", "laufenden Vorgang abbrechen", "rechter Mausklick"},
  };
  const auto lines = manual::ManualLines();
  size_t i = 9;  // first row, behind the headings and a blank line
  // Blank lines may group the table, but any other line between two rows is taken for the next row
  // and fails.
  for (const TRow& row : rows) {
    while (i < lines.size() && IsBlank(lines[i])) ++i;
    ASSERT_LT(i, lines.size());
    const std::string line = Utf8(lines[i]);
    std::string expected = " " + std::string(row.Key);
    // For F1..6 this gives a blank, the key and 3 blanks, 9 characters in all. With "= " behind it
    // the text starts at index 11, which is column 12.
    expected.resize(9, ' ');
    expected += "= ";
    // Converted before its size is used, as an umlaut in UTF-8 would count twice and shift the gap
    // check.
    const std::string text = base::Ansi(row.Text);
    std::string ansiLine = std::string(lines[i]);
    EXPECT_EQ(ansiLine.substr(0, 11), expected) << line;
    EXPECT_EQ(ansiLine.substr(11, text.size()), text) << line;
    EXPECT_EQ(Trimmed(std::string_view(ansiLine).substr(54)), std::string_view(row.Second)) << line;
    // The gap between the two columns must be empty. The longest text, with 34 characters, leaves
    // 54 - 11 - 34 = 9 blanks. A text over 43 characters would make this unsigned count wrap
    // around.
    EXPECT_TRUE(IsBlank(std::string_view(ansiLine).substr(11 + text.size(), 54 - 11 - text.size()))) << line;
    ++i;
  }
}

// The manual must not name the space bar anywhere as a key; the key table above lists ESCAPE for
// aborting.
TEST(ManualText, AbortKeyIsEscape) {
  for (std::string_view line : manual::ManualLines()) EXPECT_EQ(line.find("SPACE"), std::string_view::npos) << line;
}

// Headings in column 1, in this order, each underlined by tildes of its length
// and preceded by two blank lines (the first by the overview).
TEST(ManualText, SectionsFollowInOrderWithTheirTildeLines) {
  const char* headings[] = {
      "Eingabe-Felder",          "Dialog-Fenster",   "Technische Daten:",
      "Suchen/Selektieren [?S?]", "Sortieren [ABC]",  "Drucken",
      "Tabelle/Listenausgabe",   "Feldnamen ändern", "Zustand laden/speichern",
      "Einstellungen sichern",
  };
  const auto lines = manual::ManualLines();
  int previous = 0;
  for (const char* heading : headings) {
    const int at = IndexOf(heading);
    // Checks the order and also catches a missing heading, whose -1 is never above previous. It
    // stops the test before the index is used.
    ASSERT_GT(at, previous) << heading;
    const std::string_view underline = Trimmed(lines[at + 1]);
    // The tildes follow the ANSI length: "Feldnamen ändern" has 16 letters and signs but 17 bytes
    // in UTF-8.
    EXPECT_EQ(underline, std::string(base::Ansi(heading).size(), '~')) << heading;
    EXPECT_TRUE(IsBlank(lines[at - 1]) && IsBlank(lines[at - 2])) << heading;
    previous = at;
  }
}

// The technical data and the function sections stand each behind a line of
// hyphens with two blank lines on either side.
TEST(ManualText, PartsAreSeparatedByHyphenLines) {
  const auto lines = manual::ManualLines();
  const std::string rule(ManualLineWidth, '-');
  std::vector<int> rules;
  // Only a line of hyphens over the full width counts, so shorter dashes in the text are ignored.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == rule) rules.push_back(static_cast<int>(i));
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_LT(IndexOf("Dialog-Fenster"), rules[0]);
  // Two blank lines follow the rule, so the heading stands 3 lines below it.
  EXPECT_EQ(rules[0] + 3, IndexOf("Technische Daten:"));
  EXPECT_EQ(rules[1] + 3, IndexOf("Suchen/Selektieren [?S?]"));
  for (int at : rules)
    for (int k : {-2, -1, 1, 2}) EXPECT_TRUE(IsBlank(lines[at + k])) << "around line " << at + 1;
}

TEST(ManualText, TechnicalDataNameFieldsSuffixesAndTheDisclaimer) {
  const char* expected[] = {
      " Zeichenanzahl pro Eingabefeld:   Feld 1 = 80   Feld 2 = 80   Feld 3 = 40",
      "                                  Feld 4 = 60   Feld 5 = 60   Feld 6 = 60",
      " ini = Initialisierung (Einstellungen)",
      " Datei-Suffixe (zb*):   z = Zeitungen             i = Illustrierte",
      "                        c = Computer-Magazine     h = Hobby & Freizeit",
      "                        f = sonst. Fachmagazine   l = sonst. Literatur",
      " ALLE ANGABEN SIND OHNE GEWÄHR FÜR FOLGENDE VERSIONEN DIESES PROGRAMMES",
  };
  // Starting at the heading makes sure that the entries stand below it, and each one must come
  // after the entry before it. A missing entry gives -1 and fails too.
  int previous = IndexOf("Technische Daten:");
  for (const char* line : expected) {
    const int at = IndexOf(line);
    EXPECT_GT(at, previous) << line;
    previous = at;
  }
}

}  // namespace

TEST(ManualText, ThePrinterEntryTellsHowToChooseThePrinter) {
  // The entry spans two lines. Its first line is searched for with its leading blank, and the
  // second must follow directly.
  const int entry = IndexOf(" Ausgabe = Drucker (PRN): der mit \"Drucker...\" in der Druckbestätigung");
  ASSERT_GE(entry, 0);
  EXPECT_EQ(Utf8(Trimmed(manual::ManualLines()[entry + 1])),
            "           gewählte, sonst der Standarddrucker (\"lpoptions -d NAME\").");
}
