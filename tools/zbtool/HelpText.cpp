#include "zbtool/HelpText.h"

std::string_view HelpText() {
  return R"(zbtool - Sammlungsdateien von Zettlbox (*.zb*) auf der Kommandozeile

Aufruf:
  zbtool info DATEI
  zbtool export DATEI --format csv|json [-o AUSGABE] [--force]
  zbtool import CSV --category N AUSGABE [--force]
  zbtool check DATEI
  zbtool --help | --version

Befehle:
  info    zeigt Version, Kategorie (Nummer, Code und Name), ob ein
          Zustandsblock gespeichert ist, und die Zahl der Datensätze.

  export  gibt die Datensätze in UTF-8 auf die Standardausgabe aus, mit
          -o AUSGABE in eine Datei.
          csv:  zuerst eine Kopfzeile mit den Feldnamen (die des
                Zustandsblocks, sonst Artikel, Thema, Autor, Quelle,
                Stichworte, Bemerkung), dann eine Zeile je Datensatz.
                Felder mit Komma, Anführungszeichen oder Zeilenumbruch
                stehen in Anführungszeichen, Anführungszeichen darin werden
                verdoppelt; jede Zeile endet mit CR LF (RFC 4180).
          json: ein Objekt mit Kategorie, Code, den sechs Feldnamen und je
                Datensatz einer Liste seiner sechs Texte, in der Reihenfolge
                der Feldnamen:
                  {
                    "category": 1,
                    "code": "ZT",
                    "fields": ["Artikel", "Thema", "Autor", "Quelle",
                               "Stichworte", "Bemerkung"],
                    "records": [
                      ["Wahlen in Bonn", "Politik", "Meier", "FAZ", "", ""]
                    ]
                  }

  import  schreibt aus einer CSV-Datei in UTF-8 ("-" liest die
          Standardeingabe) eine neue Sammlungsdatei AUSGABE der Kategorie N
          (1 bis 6 oder ZT, IL, CM, HF, FM, LT), genau so, wie Zettlbox sie
          ohne Zustand speichert. Die erste Zeile ist die Kopfzeile; von ihr
          zählt nur, dass sie 6 Spalten hat. Abgelehnt, mit Zeile und Feld,
          werden: Zeilen mit mehr oder weniger als 6 Feldern, Zeichen, die es
          im Zeichensatz Windows-1252 nicht gibt, Texte, die länger sind als
          ihr Feld (80, 80, 40, 60, 60, 60 Zeichen), und mehr als 500
          Datensätze.

  check   sagt, ob Zettlbox die Datei laden würde, und wenn nicht, warum:
          keine Sammlungsdatei, beschädigter Dateikopf, abgeschnitten bei
          einem Datensatz. Bei mehr als 500 Datensätzen lädt Zettlbox die
          ersten 500.

Optionen:
  --format csv|json     Ausgabeformat von export
  -o, --output AUSGABE  export in eine Datei statt auf die Standardausgabe
  --category N          Kategorie der neuen Sammlung bei import
  --force               eine vorhandene Ausgabedatei überschreiben
  -h, --help            diese Hilfe
  --version             die Version von zbtool

Eine vorhandene Datei wird nur mit --force überschrieben. Geschrieben wird
in eine temporäre Datei im selben Verzeichnis, die erst dann an die Stelle
der Ausgabedatei tritt, wenn alles geschrieben ist.

Exit-Status:
  0  erledigt; bei check: Zettlbox würde die Datei laden
  1  Fehler; bei check: Zettlbox würde die Datei nicht laden
  2  falscher Aufruf
)";
}
