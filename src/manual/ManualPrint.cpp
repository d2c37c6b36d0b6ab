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

void WriteLine(TPrinterChannel& printer, std::string_view oemText) {
  printer.Write("   ");
  printer.Write(oemText);
  printer.Write("\r\n");
}

}  // namespace

void PrintManual(TWindow* owner) {
  if (platform::MessageBox(owner, base::Ansi("Bitte machen Sie Ihren Drucker bereit!"), base::Ansi("..Anleitung drucken.."),
                 MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
    return;
  // A printer with a driver breaks the pages as a printer of continuous paper
  // would: 66 lines a sheet, the page of the print settings' defaults.
  TPrinterPages pages;
  pages.LinesPerSheet = 66;
  pages.Columns = 3 + ManualLineWidth;
  pages.Title = base::Ansi("Zettlbox: Anleitung");
  TPrinterChannel printer;
  if (!printer.Open(pages)) {
    platform::MessageBeep();
    platform::MessageBox(owner, base::Ansi("EIN- / AUSGABE - FEHLER\r\rDrucker ist nicht bereit !\r") + printer.FailureReason(),
               base::Ansi("Fehlermeldung !"), MB_ICONEXCLAMATION);
    return;
  }
  TBusyCursor busy;
  // A printer with a driver shows every ANSI character as itself.
  const bool oem = printer.TakesPrinterControl();
  auto text = [oem](std::string_view ansi) { return oem ? base::AnsiToOem(ansi) : std::string(ansi); };
  const std::string header = text(base::Ansi("Anleitung zu Zettlbox Version 1.3"));
  WriteLine(printer, header);
  WriteLine(printer, std::string(header.size(), '~'));
  printer.Write("\r\n");
  for (std::string_view line : ManualLines()) WriteLine(printer, text(line));
  printer.Close();
}

}  // namespace manual
