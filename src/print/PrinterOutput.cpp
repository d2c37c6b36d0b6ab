/*
 * Passes a run's buffered output to the printer device, flushing it before the job is closed,
 * abandoned or shown as a preview.
 */
#include "print/PrinterOutput.h"

#include <utility>

bool TPrinterOutput::Open() {
  // The exchange clears the flag, so one PreviewNext serves one Open.
  if (std::exchange(Previewing, false)) return Printer.OpenPreview(PlannedPages());
  return Printer.Open(PlannedPages());
}

bool TPrinterOutput::Close() {
  if (!Printer.IsOpen()) return true;
  // Flushed first, and the printer is closed even if that fails.
  const bool flushed = Flush();
  return Printer.Close() && flushed;
}

bool TPrinterOutput::Abandon() {
  if (!Printer.IsOpen()) return true;
  const bool flushed = Flush();
  return Printer.Abandon() && flushed;
}

int TPrinterOutput::ShowPreview(TWindow* owner) {
  static_cast<void>(Flush());  // a failed write stays marked; the run's next check reports it
  return Printer.ShowPreview(owner);
}
