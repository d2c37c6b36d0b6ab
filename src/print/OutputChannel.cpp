/*
 * Implements the buffering shared by output channels, and the printer channel on top of it. Small
 * writes gather in the buffer; WriteThrough takes over when one would fill it, and Flush hands the
 * contents to Drain. Failed stays set after the first failure, and from then on nothing more is
 * drained.
 */
#include "print/OutputChannel.h"

#include "platform/Printer.h"
#include "print/ExportFile.h"

namespace {

// The printer device: jobs to the user's default printer.
class TPrinterOutput final : public TOutputChannel {
 public:
  bool Open() override { return Printer.Open(PlannedPages()); }
  bool Close() override {
    if (!Printer.IsOpen()) return true;
    const bool flushed = Flush();
    // Printer.Close stands first so that it runs even after a failed flush.
    return Printer.Close() && flushed;
  }
  bool TakesPrinterControl() const override { return Printer.TakesPrinterControl(); }
  std::string FailureReason() const override { return Printer.FailureReason(); }

 private:
  bool Drain(std::string_view bytes) override { return Printer.Write(bytes); }
  void SheetEnds() override { Printer.EndSheet(); }
  bool JobEnds() override { return Printer.EndJob(); }

  TPrinterChannel Printer;
};

}  // namespace

bool TOutputChannel::Flush() {
  if (Used > 0 && !Failed && !Drain(std::string_view(Buffer.data(), Used))) Failed = true;
  Used = 0;
  return !Failed;
}

bool TOutputChannel::WriteThrough(std::string_view bytes) {
  if (!Flush()) return false;
  // The buffer is empty here, so a smaller piece starts it afresh.
  if (bytes.size() < Buffer.size()) {
    std::memcpy(Buffer.data(), bytes.data(), bytes.size());
    Used = bytes.size();
  } else if (!Drain(bytes)) {
    Failed = true;
  }
  return !Failed;
}

std::unique_ptr<TOutputChannel> MakeOutputChannel(TPrintTarget target, const std::string& path) {
  if (target == TPrintTarget::Printer) return std::make_unique<TPrinterOutput>();
  return std::make_unique<TExportFile>(path);
}
