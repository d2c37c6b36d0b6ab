#include "manual/ManualPrint.h"

#include <string>
#include <string_view>

#include "manual/ManualText.h"
#include "base/Charset.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"

namespace manual {

namespace {

// After a failed write every later one fails too, and so does Close, which
// is where the run looks.
void WriteLine(TPrinterChannel& printer, std::string_view oemText) {
  static_cast<void>(printer.Write("   ") && printer.Write(oemText) && printer.Write("\r\n"));
}

// The header and every manual line, then the close; false when the printer
// failed on the way.
bool WriteManual(TPrinterChannel& printer) {
  TBusyCursor busy;
  // A printer with a driver shows every ANSI character as itself.
  const bool oem = printer.TakesPrinterControl();
  auto text = [oem](std::string_view ansi) { return oem ? base::AnsiToOem(ansi) : std::string(ansi); };
  const std::string header = text(base::Ansi("Anleitung zu Zettlbox Version 1.3"));
  WriteLine(printer, header);
  WriteLine(printer, std::string(header.size(), '~'));
  static_cast<void>(printer.Write("\r\n"));
  for (std::string_view line : ManualLines()) WriteLine(printer, text(line));
  return printer.Close();
}

void ReportPrinterFault(TWindow* owner, std::string_view what, const TPrinterChannel& printer) {
  platform::MessageBeep();
  platform::MessageBox(owner,
                       base::Ansi("EIN- / AUSGABE - FEHLER\r\r") + base::Ansi(what) + "\r" + printer.FailureReason(),
                       base::Ansi("Fehlermeldung !"), MB_ICONEXCLAMATION);
}

}  // namespace

void PrintManual(TWindow* owner) {
  if (platform::MessageBox(owner, base::Ansi("Bitte machen Sie Ihren Drucker bereit!"),
                           base::Ansi("..Anleitung drucken.."), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
    return;
  // A printer with a driver breaks the pages as a printer of continuous paper
  // would: 66 lines a sheet, the page of the print settings' defaults.
  TPrinterPages pages;
  pages.LinesPerSheet = 66;
  pages.Columns = 3 + ManualLineWidth;
  pages.Title = base::Ansi("Zettlbox: Anleitung");
  TPrinterChannel printer;
  if (!printer.Open(pages)) {
    ReportPrinterFault(owner, "Drucker ist nicht bereit !", printer);
    return;
  }
  // A printout lost on the way would otherwise leave the user waiting for paper.
  if (!WriteManual(printer)) ReportPrinterFault(owner, "Fehler bei der Ausgabe auf den Drucker!", printer);
}

}  // namespace manual
