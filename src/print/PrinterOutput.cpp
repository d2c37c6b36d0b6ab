#include "print/PrinterOutput.h"

#include "platform/MessageBox.h"

bool TPrinterOutput::Open() {
  if (!Previewing) return Printer.Open(PlannedPages());
  Previewing = false;
  return (Printer.Sheets().Printer.empty() ? Find() : true) && Printer.OpenPreview();
}

bool TPrinterOutput::Close() {
  if (!Printer.IsOpen()) return true;
  const bool flushed = Flush();
  return Printer.Close() && flushed;
}

bool TPrinterOutput::Abandon() {
  if (!Printer.IsOpen()) return true;
  const bool flushed = Flush();
  return Printer.Abandon() && flushed;
}

int TPrinterOutput::ShowPreview(TWindow* owner) {
  Flush();
  return Printer.ShowPreview(owner);
}
