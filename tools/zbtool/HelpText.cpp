/*
 * Holds the German help of zbtool as one fixed text and hands it out as a view. Nothing in it is
 * put together at run time: the limits, field names, defaults and exit statuses are typed in and
 * follow no constant. The 20 characters of a field name are FieldNameCapacity in the code, the 500
 * records are MaxRecords, and the default names come from store::DefaultFieldName, so a change to
 * one of them needs the same change here. The same goes for the rules of CSV import, which
 * MatchHeader and ReadImportCsv carry out.
 */
#include "zbtool/HelpText.h"

namespace zbtool {

// The view points into a string literal, which lives as long as the program, so callers may keep
// it and have nothing to free. This holds only while a literal is returned: a view of a
// std::string put together in this function would dangle as soon as it returned. The length is
// found by reading up to the first zero byte, so a zero byte inside the text would cut off the
// rest.
std::string_view HelpText() {
  // The delimiter word help is needed because the text has a closing parenthesis right before a
  // quotation mark, as in "Titel (4)" and "CSV (MS-DOS)", where a raw string without one would
  // end. Backslashes are printed as typed: \xNN stays as it is, and the backslash at the end of an
  // example line does not join it to the next. For the same reason an escape such as \n would show
  // as two characters, so line breaks and indentation are typed directly. The text starts right
  // behind the parenthesis, without an empty line, and ends with a line break.
  return R"help(zbtool - Sammlungsdateien von Zettlbox (*.zb*) auf der Kommandozeile

Aufruf:
  zbtool info DATEI
  zbtool export DATEI --format csv|json|xlsx [-o AUSGABE] [--force] [--strict]
                [--delimiter ZEICHEN] [--encoding utf-8|cp1252]
                [--no-formula-guard]
  zbtool import CSV --category KATEGORIE AUSGABE [--force]
                [--delimiter ZEICHEN] [--encoding utf-8|cp1252|cp850|cp437]
                [--no-header | --own-names] [--no-formula-guard]
  zbtool import JSON [--category KATEGORIE] AUSGABE [--force]
  zbtool check DATEI
  zbtool search [--case] [--words] [--fields LISTE] [--format text|csv|json]
                TEXT DATEI...
  zbtool --help | --version

Befehle:
  info    zeigt Version, Kategorie (Nummer, Code und Name), ob ein
          Zustandsblock gespeichert ist, und die Zahl der Datensätze.
            zbtool info zeitungen.zbz

  export  gibt die Datensätze auf die Standardausgabe aus, mit -o AUSGABE in
          eine Datei.
          csv:  zuerst eine Kopfzeile mit den Feldnamen (die des
                Zustandsblocks, sonst Artikel, Thema, Autor, Quelle,
                Stichworte, Bemerkung), dann eine Zeile je Datensatz.
                Felder mit dem Trennzeichen, Anführungszeichen oder
                Zeilenumbruch stehen in Anführungszeichen, Anführungszeichen
                darin werden verdoppelt; jede Zeile endet mit CR LF
                (RFC 4180). Ohne weitere Angabe UTF-8 mit Komma.
                Formeln bleiben Text: ein Tabellenprogramm nimmt eine Zelle,
                die mit = + - oder @ beginnt (auch nach Tabulator oder CR),
                als Formel und führt sie beim Öffnen aus; =HYPERLINK(...)
                etwa liest dann andere Zellen und schickt sie fort. Vor
                solche Texte (und vor die, die mit Apostrophen und dann
                einem dieser Zeichen beginnen) setzt export einen Apostroph,
                den jedes Tabellenprogramm als "dies ist Text" versteht;
                import nimmt genau diesen einen wieder weg, so kommt jeder
                Text Byte für Byte zurück. --no-formula-guard lässt ihn weg.
          json: in UTF-8 ein Objekt mit Kategorie, Code, den sechs
                Schlüsseln in "fields" und je Datensatz einem Objekt mit
                denselben Schlüsseln: den Feldnamen, wobei ein Name, den
                schon ein früheres Feld trägt, die Feldnummer angehängt
                bekommt, etwa "Titel (4)"; so liest record[fields[i]] stets
                das Feld i + 1:
                  {
                    "category": 1,
                    "code": "ZT",
                    "fields": ["Artikel", "Thema", "Autor", "Quelle",
                               "Stichworte", "Bemerkung"],
                    "records": [
                      {"Artikel": "Wahlen in Bonn", "Thema": "Politik",
                       "Autor": "Meier", "Quelle": "FAZ",
                       "Stichworte": "", "Bemerkung": ""}
                    ]
                  }
          xlsx: eine Tabelle für Tabellenprogramme, die sich mit einem
                Doppelklick richtig öffnet: jede Zelle ist Text, so bleiben
                "01067", "01.06.1992" und "=1+1" wie sie sind; die Kopfzeile
                der Feldnamen ist fett und bleibt beim Blättern stehen. Nicht
                auf ein Terminal, nur mit -o oder in eine Pipe.
          Eine beschädigte Datei (abgeschnitten bei einem Datensatz) gibt
          die Datensätze davor aus, die auch Zettlbox beim Laden behält, mit
          einer Warnung; der Exit-Status ist dann 3.
            zbtool export zeitungen.zbz --format csv -o zeitungen.csv
            zbtool export zeitungen.zbz --format json | jq '.records[].Autor'
            zbtool export zeitungen.zbz --format xlsx -o zeitungen.xlsx

  import  schreibt aus einer CSV- oder JSON-Datei ("-" liest die
          Standardeingabe) eine neue Sammlungsdatei AUSGABE der Kategorie
          KATEGORIE, genau so, wie Zettlbox sie speichert. JSON ist eine
          Datei auf .json oder mit --format json.
          CSV:  Eine erste Zeile "sep=;" nennt das Trennzeichen, sonst wird
                es aus der Kopfzeile erkannt (Komma, Semikolon oder
                Tabulator). Die Kopfzeile nennt die Spalten: Artikel, Thema,
                Autor, Quelle, Stichworte, Bemerkung in beliebiger
                Reihenfolge und Groß- und Kleinschreibung. Ein anderer Name
                ist der eigene Name des Feldes an seiner Stelle (so schreibt
                export eine Sammlung mit geänderten Feldnamen); die Sammlung
                bekommt ihn, in einem Zustandsblock mit den
                Standard-Einstellungen, und Zettlbox zeigt ihn, wenn es die
                Datei mit "Zustand" lädt. Abgelehnt, mit den Namen, werden
                unbekannte, doppelte und fehlende Spalten und eine erste
                Zeile, die keinen Feldnamen nennt: eine Datei ohne
                Kopfzeile liest --no-header, eigene Namen für alle sechs
                Felder nimmt --own-names. Leere Spalten hinter der letzten
                und Zeilen nur aus Trennzeichen, wie Tabellenprogramme sie
                schreiben, werden übergangen (die Zeilen mit einem Hinweis).
                Gelesen wird UTF-8 (mit oder ohne Byte-Order-Markierung),
                mit --encoding cp1252 Windows-1252, mit cp850 oder cp437
                "CSV (MS-DOS)"; UTF-16 wird an seiner Byte-Order-Markierung
                erkannt. Ist eine mit --encoding cp1252 genannte Datei in
                Wahrheit UTF-8, wird sie mit einem Hinweis abgelehnt, ebenso
                umgekehrt. Ein zerlegter Umlaut (o und U+0308, wie macOS
                schreibt) wird zu dem einen Zeichen zusammengesetzt (NFC).
                Der Apostroph vor Formeln (siehe export) wird weggenommen.
          JSON: die Form, die export --format json schreibt; "records" ist
                nötig, "fields" nennt die Schlüssel (ohne "fields" sind es
                die Feldnamen Artikel bis Bemerkung in beliebiger Groß- und
                Kleinschreibung), "category" und "code" die Kategorie,
                wenn --category fehlt. Eigene Feldnamen kommen in den
                Zustandsblock wie bei CSV.
          Ein Zeilenumbruch in einem Feld wird ein Leerzeichen, mit einem
          Hinweis je Feld, der seine Zeilen nennt. Abgelehnt, mit Zeile und Feld,
          werden: Datensätze mit mehr oder weniger als 6 Feldern, Zeichen,
          die es im Zeichensatz Windows-1252 nicht gibt, Texte, die länger
          sind als ihr Feld (80, 80, 40, 60, 60, 60 Zeichen), Feldnamen
          über 20 Zeichen und mehr als 500 Datensätze. Passt die Endung von
          AUSGABE nicht zur Kategorie (.zbz, .zbi, .zbc, .zbh, .zbf, .zbl),
          gibt es eine Warnung.
            zbtool import zeitungen.csv --category Zeitungen neu.zbz
            zbtool import zeitungen.json neu.zbz

  check   sagt, ob Zettlbox die Datei laden würde, und wenn nicht, warum:
          keine Sammlungsdatei, beschädigter Dateikopf, abgeschnitten bei
          einem Datensatz. Bei mehr als 500 Datensätzen lädt Zettlbox die
          ersten 500.
            zbtool check zeitungen.zbz

  search  sucht TEXT in den Datensätzen einer oder mehrerer
          Sammlungsdateien, nach den Regeln der Suche von Zettlbox: Groß-
          und Kleinschreibung zählt nicht (auch bei Umlauten: "ärzte"
          findet "Ärzte"), und ein Datensatz passt, wenn TEXT in einem der
          gewählten Felder vorkommt; mit --words muss eines der Vorkommen
          ein ganzes Wort sein. Jeder Treffer steht in einer Zeile:
          Datei, Position und die sechs Texte des Datensatzes. Eine
          beschädigte Datei wird so weit durchsucht, wie Zettlbox sie liest.
            zbtool search Bonn *.zb*
            zbtool search --words --fields 3 Meier zeitungen.zbz illu.zbi

Optionen:
  --format csv|json|xlsx
                        Ausgabeformat von export; bei search text (so ist
                        es ohne Angabe), csv (Kopfzeile Datei, Position,
                        Feld 1 bis Feld 6) oder json (ein Objekt je Zeile);
                        bei import das Format der Eingabe (ohne Angabe
                        json für Dateien auf .json, sonst csv).
                          zbtool search --format json Bonn a.zbz b.zbi
  -o, --output AUSGABE  export in eine Datei statt auf die Standardausgabe
                          zbtool export a.zbz --format csv -o a.csv
  --force               eine vorhandene Ausgabedatei überschreiben
                          zbtool export a.zbz --format csv -o a.csv --force
  --strict              export lehnt eine beschädigte Datei ab, statt die
                        Datensätze vor dem Schaden auszugeben
                          zbtool export a.zbz --format csv --strict
  --delimiter ZEICHEN   Trennzeichen der CSV: ein Satzzeichen wie , ; oder |,
                        tab für den Tabulator. Bei import statt des aus der
                        Kopfzeile erkannten, bei export und search --format
                        csv statt des Kommas.
                          zbtool export a.zbz --format csv --delimiter ';'
                          zbtool import a.tsv --delimiter tab --category 1 b.zbz
  --encoding utf-8|cp1252|cp850|cp437
                        Kodierung der CSV: UTF-8 (so ist es ohne Angabe)
                        oder Windows-1252, wie ältere Tabellenprogramme sie
                        schreiben und lesen; bei import auch Code-Page 850
                        oder 437 aus "CSV (MS-DOS)"
                          zbtool export a.zbz --format csv --encoding cp1252
                          zbtool import alt.csv --encoding cp1252 \
                            --category 1 b.zbz
                          zbtool import dos.csv --encoding cp850 \
                            --category 1 b.zbz
  --no-formula-guard    export, search --format csv: kein Apostroph vor
                        Texten, die mit = + - @ beginnen; import: ein
                        Apostroph am Anfang bleibt stehen. Nur für Programme,
                        die die CSV nicht als Tabelle öffnen.
                          zbtool export a.zbz --format csv --no-formula-guard
  --no-header           import: die CSV hat keine Kopfzeile, ihre Spalten
                        sind die Felder 1 bis 6 in dieser Reihenfolge
                          zbtool import roh.csv --no-header --category 1 b.zbz
  --own-names           import: die sechs Namen der Kopfzeile sind, Spalte
                        für Spalte, die Feldnamen der neuen Sammlung
                          zbtool import buch.csv --own-names --category 6 b.zbl
  --category KATEGORIE  Kategorie der neuen Sammlung bei import (bei JSON
                        ohne Angabe die der Datei): 1 bis 6, der
                        Code ZT, IL, CM, HF, FM, LT oder der Name, wie ihn
                        Zettlbox zeigt (Zeitungen, Illustrierte,
                        Computer-Magazine, "Hobby & Freizeit",
                        "sonst. Fachmagazine", "sonst. Literatur"), in
                        beliebiger Groß- und Kleinschreibung
                          zbtool import a.csv --category illustrierte a.zbi
  --case                search: Groß- und Kleinschreibung muss stimmen
                          zbtool search --case FAZ a.zbz
  --words               search: nur ganze Wörter zählen; wie in Zettlbox
                        genügt eines der Vorkommen in einem gewählten Feld
                          zbtool search --words Kunst a.zbz
  --fields LISTE        search: nur diese Felder, Nummern 1 bis 6 durch
                        Kommas getrennt (sonst alle sechs)
                          zbtool search --fields 1,5 Wahl a.zbz
  -h, --help            diese Hilfe
  --version             die Version von zbtool

Eine vorhandene Datei wird nur mit --force überschrieben. Geschrieben wird
in eine temporäre Datei im selben Verzeichnis, die erst dann an die Stelle
der Ausgabedatei tritt, wenn alles geschrieben ist. Ein TEXT, der mit "-"
beginnt, steht hinter "--": zbtool search -- -Bonn a.zbz

Auf einem Terminal erscheinen Steuerzeichen aus Texten, Dateinamen und
Angaben als \xNN, damit keine Datei das Terminal steuern kann. In jeder
Textzeile (search, info, check, Meldungen) stehen Dateinamen so, auch ein
Zeilenumbruch, ein "\" als "\\": jede Zeile ist genau eine. In CSV und
JSON steht der Dateiname, wie er ist; ist er nicht UTF-8 (oder bei
--encoding cp1252 nicht in Windows-1252), steht dort eine file:-URI, deren
%XX die Bytes des Namens sind.

Exit-Status:
  0  erledigt; bei check: Zettlbox würde die Datei laden; bei search:
     gefunden
  1  Fehler; bei check: Zettlbox würde die Datei nicht laden; bei search:
     nichts gefunden
  2  falscher Aufruf; bei search auch: eine DATEI ließ sich nicht
     durchsuchen (nicht da, keine Sammlung, Dateikopf beschädigt)
  3  export einer beschädigten Datei: ausgegeben wurden die Datensätze vor
     dem Schaden
)help";
}

}  // namespace zbtool
