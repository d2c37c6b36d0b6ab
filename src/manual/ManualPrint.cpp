#include "manual/ManualPrint.h"

#include <string>

#include "manual/ManualText.h"
#include "platform/Charset.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"

namespace {

constexpr std::string_view kIndent = "   ";
constexpr std::string_view kLineEnd = "\r\n";

void WriteLine(TManualOutput& out, std::string_view oemText) {
  out.Write(kIndent);
  out.Write(oemText);
  out.Write(kLineEnd);
}

}  // namespace

void PrintManual(TWindow* owner, TManualOutput& printer) {
  if (MessageBox(owner, Ansi("Bitte machen Sie Ihren Drucker bereit!"), Ansi("..Anleitung drucken.."),
                 MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
    return;
  if (!printer.Open()) {
    printer.Close();
    MessageBeep();
    MessageBox(owner, Ansi("EIN- / AUSGABE - FEHLER\r\rDrucker ist nicht bereit !"), Ansi("Fehlermeldung !"),
               MB_ICONEXCLAMATION);
    return;
  }
  SetCursor(TCursor::Busy);
  const std::string header = AnsiToOem(Ansi("Anleitung zu Zettlbox Version 1.3"));
  WriteLine(printer, header);
  WriteLine(printer, std::string(header.size(), '~'));
  printer.Write(kLineEnd);
  for (std::string_view line : ManualLines()) WriteLine(printer, AnsiToOem(line));
  printer.Close();
  SetCursor(TCursor::Arrow);
}
