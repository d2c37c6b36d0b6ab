#pragma once
// The printer device as the channel of a run: jobs to the chosen or default
// printer, or, as a preview, sheets that are only shown.

#include <string>
#include <string_view>

#include "platform/Printer.h"
#include "print/OutputChannel.h"

class TPrinterOutput final : public TOutputChannel {
 public:
  // Looks the printer up before the run (for the confirmation); Open uses
  // what it found. False when the printer is not ready.
  [[nodiscard]] bool Find() { return Printer.Find(PlannedPages()); }
  const TPrinterSheets& Sheets() const { return Printer.Sheets(); }
  // The next Open collects a preview instead of a job.
  void PreviewNext() { Previewing = true; }
  // Shows the preview collected by the run; IDOK when the user chose to print.
  [[nodiscard]] int ShowPreview(TWindow* owner);

  [[nodiscard]] bool Open() override;
  [[nodiscard]] bool Close() override;
  [[nodiscard]] bool Abandon() override;
  bool TakesPrinterControl() const override { return Printer.TakesPrinterControl(); }
  std::string FailureReason() const override { return Printer.FailureReason(); }
  std::string PrinterName() const override { return Printer.Sheets().Printer; }

 private:
  [[nodiscard]] bool Drain(std::string_view bytes) override { return Printer.Write(bytes); }
  [[nodiscard]] bool DrainControl(std::string_view bytes) override { return Printer.WriteControl(bytes); }
  void SheetEnds() override {
    if (Flush()) Printer.EndSheet();
  }
  [[nodiscard]] bool JobEnds() override { return Printer.EndJob(); }

  TPrinterChannel Printer;
  bool Previewing = false;
};
