/*
 * Words the result of a collection scan as German text for check and info. RefusalReason turns the
 * verdict of LoadVerdict into a reason, and its empty string means loadable; CheckReport stops at
 * a reason, while InfoReport adds it as a note and goes on. Notes then tells what the program
 * would leave unread. Paths and texts taken from the file pass through PrintableName or
 * PrintableAnsi, since they may carry terminal commands or line breaks.
 */
#include "zbtool/CollectionReport.h"

#include <algorithm>

#include "base/Charset.h"
#include "store/Categories.h"
#include "store/RecordStore.h"
#include "zbtool/SafeOutput.h"

namespace zbtool {

std::string RecordCountText(size_t n) { return std::to_string(n) + (n == 1 ? " Datensatz" : " Datensätze"); }

namespace {

// The object of "behält" in RefusalReason, so none and one need their own wording; from two on the
// plural of RecordCountText fits.
std::string KeptText(unsigned kept) {
  if (kept == 0) return "keinen Datensatz";
  if (kept == 1) return "den ersten Datensatz";
  return "die ersten " + RecordCountText(kept);
}

std::string DamagedHeaderReason(const TCollectionScan& scan) {
  const std::string damaged = "Dateikopf beschädigt: ";
  // A valid header gets the verdict DamagedHeader just when the field table could not be read.
  if (scan.Header.Valid) return damaged + "die Datei endet vor der Zahl der Datensätze";
  switch (scan.Header.Fault) {
    case THeaderFault::UnknownCode:
      // The code comes from the scan's own copy of the bytes, as the header was refused because of
      // it.
      return damaged + "unbekannter Kategorie-Code \"" + PrintableAnsi(scan.Code) + "\"";
    case THeaderFault::WrongMarker:
      return damaged + "an Stelle 17 steht nicht das Byte 0x1A";
    case THeaderFault::WrongFieldCount:
      return damaged + "die Zahl der Felder ist nicht 6";
    // Here the file began like a collection but stopped too early; a wrong program name has
    // already been sorted out as NotOurFile.
    default:
      return damaged + "die Datei endet im Dateikopf";
  }
}

// A file cut short before the 501st record is read that far and refused
// (see RefusalReason); the notes are for what the program would load.
std::string Notes(const TCollectionScan& scan, bool moreBytes) {
  std::string notes;
  // With 600 records announced, a cut at 550 is still loadable and gives both notes; a cut at 300
  // is refused and gives neither.
  if (OverLimit(scan) && LoadVerdict(scan) == TLoadVerdict::Loadable) {
    notes += "Hinweis: von " + std::to_string(scan.Table.RecordCount) +
             " Datensätzen lädt das Programm nur die ersten " + std::to_string(MaxRecords) + ".\n";
    if (scan.CutShortAt > MaxRecords)
      notes += "Hinweis: ab Datensatz " + std::to_string(scan.CutShortAt) +
               " ist die Datei abgeschnitten; so weit liest das Programm nicht.\n";
  }
  // Bytes count as trailing only when no record was cut short. moreBytes adds those that were
  // never handed to the scan.
  if (scan.CutShortAt == 0 && (scan.TrailingBytes > 0 || moreBytes))
    notes += "Hinweis: hinter dem letzten Datensatz stehen weitere Bytes; das Programm liest sie nicht.\n";
  return notes;
}

std::string StateText(const TCollectionScan& scan) {
  const TCollectionHeader& header = scan.Header;
  if (header.State) return "ja (Position " + std::to_string(header.HeldBackPosition) + ")";
  // Tells a version that has no state flag from a file whose flag is merely off.
  if (!format::HasStateFlag(header.Version)) return "nein (Dateiversion ohne Zustand)";
  return "nein";
}

std::string FieldNamesText(const TCollectionScan& scan) {
  std::string names;
  for (int k = 1; k <= FieldCount; ++k) {
    if (k > 1) names += ", ";
    names += PrintableAnsi(FieldNameOf(scan, k));
  }
  return names;
}

}  // namespace

std::string RefusalReason(const TCollectionScan& scan) {
  switch (LoadVerdict(scan)) {
    case TLoadVerdict::Loadable:
      return {};
    case TLoadVerdict::NotOurFile:
      return "keine Zettlbox-Sammlungsdatei";
    case TLoadVerdict::DamagedHeader:
      return DamagedHeaderReason(scan);
    case TLoadVerdict::CutShort: {
      // CutShortAt is at least 1 under this verdict, so the subtraction cannot wrap. A cut at
      // record 7 of 10 keeps the first 6, a cut at record 1 keeps none.
      const unsigned kept = scan.CutShortAt - 1u;
      return "abgeschnitten bei Datensatz " + std::to_string(scan.CutShortAt) + " von " +
             std::to_string(scan.Table.RecordCount) + " (das Programm meldet einen Ladefehler und behält " +
             KeptText(kept) + ")";
    }
  }
  return {};
}

std::string CheckReport(const std::string& path, const TCollectionScan& scan, bool moreBytes) {
  const std::string reason = RefusalReason(scan);
  if (!reason.empty()) return PrintableName(path) + ": nicht ladbar: " + reason + "\n";
  // The number the program would really load: 600 announced records are reported as 500 here, and
  // Notes explains the difference. InfoReport shows the announced 600.
  const unsigned loaded = std::min<unsigned>(scan.Table.RecordCount, MaxRecords);
  return PrintableName(path) + ": ladbar, " + RecordCountText(loaded) + "\n" + Notes(scan, moreBytes);
}

std::string InfoReport(const std::string& path, const TCollectionScan& scan, bool moreBytes) {
  const int category = scan.Header.Category;
  std::string info;
  info += "Datei:         " + PrintableName(path) + "\n";
  info += "Version:       " + PrintableAnsi(scan.Header.Version) + "\n";
  info += "Kategorie:     " + std::to_string(category) + " (" + std::string(store::CategoryCode(category)) + ", " +
          base::AnsiToUtf8(store::PublicationName(category)) + ")\n";
  info += "Zustandsblock: " + StateText(scan) + "\n";
  info += "Feldnamen:     " + FieldNamesText(scan) + "\n";
  info += "Datensätze:    " + std::to_string(scan.Table.RecordCount) + "\n";
  const std::string reason = RefusalReason(scan);
  // A cut file still has a readable header worth showing, so the reason is a note here and not the
  // end.
  if (!reason.empty()) info += "Hinweis: " + reason + ".\n";
  return info + Notes(scan, moreBytes);
}

}  // namespace zbtool
