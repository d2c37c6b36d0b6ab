#include "zbtool/Import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/FileBytes.h"

namespace {

const std::string Header = "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n";

std::string Repeat(std::string_view text, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += text;
  return out;
}

TEST(ImportTest, RecordsTakeTheTextsInCodePage1252WithZerosBehind) {
  const std::string csv = "\xEF\xBB\xBF" + Header +
                          "Wahlen in Bonn,Politik,\"M\xC3\xBCller, J\xC3\xBCrgen\",FAZ 3/92,\"Wahl \"\"Bonn\"\"\","
                          "\xE2\x82\xAC 2\r\n"
                          "\"eins\r\nzwei\",,,,,\n";
  const TImportResult result = ReadImportCsv(csv);
  ASSERT_EQ(result.Error, "");
  ASSERT_EQ(result.Records.size(), 2u);
  const TArticle expected[] = {
      ArticleOf({"Wahlen in Bonn", "Politik", "M\xFCller, J\xFCrgen", "FAZ 3/92", "Wahl \"Bonn\"", "\x80 2"}),
      ArticleOf({"eins\r\nzwei", "", "", "", "", ""}),
  };
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(std::vector<uint8_t>(result.Records[i].Bytes, result.Records[i].Bytes + 386),
              std::vector<uint8_t>(expected[i].Bytes, expected[i].Bytes + 386))
        << "record " << i + 1;
}

TEST(ImportTest, CapacityCountsCharactersNotUtf8Bytes) {
  // 40 umlauts are 80 bytes of UTF-8 but fill the 40 characters of "Autor".
  const std::string csv = Header + Repeat("x", 80) + "," + Repeat("y", 80) + "," + Repeat("\xC3\xA4", 40) + "," +
                          Repeat("z", 60) + "," + Repeat("\xE2\x82\xAC", 60) + "," + Repeat("w", 60) + "\r\n";
  const TImportResult result = ReadImportCsv(csv);
  ASSERT_EQ(result.Error, "");
  ASSERT_EQ(result.Records.size(), 1u);
  EXPECT_EQ(result.Records[0].Field(3), Repeat("\xE4", 40));
  EXPECT_EQ(result.Records[0].Field(5), Repeat("\x80", 60));
}

TEST(ImportTest, FaultsAreNamedByLineAndField) {
  const struct {
    std::string Csv;
    std::string Error;
  } cases[] = {
      {"", "die Datei ist leer, es fehlt die Kopfzeile"},
      {"a,b,c,d,e\r\n", "Zeile 1: 5 Felder statt 6 in der Kopfzeile"},
      {Header + "a,b,c,d,e\r\n", "Zeile 2: 5 Felder statt 6 (zu wenige)"},
      {Header + "a,b,c,d,e,f,g\r\n", "Zeile 2: 7 Felder statt 6 (zu viele)"},
      {Header + ",,,,,\r\n \r\n", "Zeile 3: 1 Feld statt 6 (zu wenige)"},
      {Header + "a,b," + Repeat("c", 41) + ",d,e,f\r\n",
       "Zeile 2, Feld 3 (Autor): 41 Zeichen lang, Platz ist für höchstens 40"},
      {Header + ",,,,," + Repeat("\xC3\xB6", 61) + "\r\n",
       "Zeile 2, Feld 6 (Bemerkung): 61 Zeichen lang, Platz ist für höchstens 60"},
      {Header + "\"zwei\r\nZeilen\",\xC5\x81\xC3\xB3"
                "d\xC5\xBA,c,d,e,f\r\n",
       "Zeile 3, Feld 2 (Thema): das Zeichen \"\xC5\x81\" (U+0141) gibt es im Zeichensatz der Sammlungsdateien "
       "(Windows-1252) nicht"},
      {Header + "a,b,c,d,e,\xF0\x9F\x93\xB0\r\n",
       "Zeile 2, Feld 6 (Bemerkung): das Zeichen \"\xF0\x9F\x93\xB0\" "
       "(U+1F4F0) gibt es im Zeichensatz der Sammlungsdateien "
       "(Windows-1252) nicht"},
      {Header + "a,b\xC3(,c,d,e,f\r\n", "Zeile 2, Feld 2 (Thema): keine gültige UTF-8-Folge ab Byte 2 des Feldes"},
      {Header + std::string("a,b,c,d,e\0f,g", 13) + "\r\n", "Zeile 2, Feld 5 (Stichworte): enthält ein NUL-Zeichen"},
      {"A,,C,D,E,F\r\na," + Repeat("b", 81) + ",c,d,e,f\r\n",
       "Zeile 2, Feld 2: 81 Zeichen lang, Platz ist für höchstens 80"},
      {Header + "a,b,c,d,e,\"offen\r\n", "Zeile 2: das Anführungszeichen am Anfang des Feldes wird nie geschlossen"},
      {std::string(300000, ',') + "\r\n", "Zeile 1: 300001 Felder statt 6 in der Kopfzeile"},
      {Header + std::string(300000, ',') + "\r\n", "Zeile 2: 300001 Felder statt 6 (zu viele)"},
      {Header + "a,b,c,d,e,f,\"g\"\"\",\"\r\n\"," + std::string(9, ',') + "\r\n", "Zeile 2: 18 Felder statt 6 (zu viele)"},
  };
  for (const auto& c : cases) {
    const TImportResult result = ReadImportCsv(c.Csv);
    EXPECT_EQ(result.Error, c.Error) << c.Csv;
    EXPECT_TRUE(result.Records.empty()) << c.Csv;
  }
}

TEST(ImportTest, FiveHundredRecordsAreTheMost) {
  std::string csv = Header;
  for (int i = 1; i <= 500; ++i) csv += "Artikel " + std::to_string(i) + ",,,,,\r\n";
  const TImportResult full = ReadImportCsv(csv);
  ASSERT_EQ(full.Error, "");
  ASSERT_EQ(full.Records.size(), 500u);
  EXPECT_EQ(full.Records[499].Field(1), "Artikel 500");

  const TImportResult over = ReadImportCsv(csv + "Artikel 501,,,,,\r\n");
  EXPECT_EQ(over.Error, "Zeile 502: mehr als 500 Datensätze, mehr nimmt eine Sammlung nicht auf");
  EXPECT_TRUE(over.Records.empty());
}

TEST(ImportTest, TheFileIsWrittenAsTheProgramWritesOneWithoutState) {
  const std::vector<TArticle> records = {ArticleOf({"a", "b", "c", "d", "e", "f"}), ArticleOf({"M\xFCller"})};
  TFileBytes expected;
  expected.Text("Zettlbox").Text("_01.30_").Text("HF").Byte(0x1A).Byte(0);
  expected.Byte(6).Byte(80).Byte(80).Byte(40).Byte(60).Byte(60).Byte(60).Word(2);
  for (const TArticle& record : records) expected.Block(record.Bytes, 386);
  EXPECT_EQ(CollectionFileBytes(4, records), expected.Bytes);
  EXPECT_EQ(CollectionFileBytes(4, records).size(), 28u + 2 * 386);
  EXPECT_EQ(CollectionFileBytes(1, {}).size(), 28u);
  EXPECT_TRUE(CollectionFileBytes(7, records).empty());
}

}  // namespace
