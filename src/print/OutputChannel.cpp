#include "print/OutputChannel.h"

#include "platform/Printer.h"
#include "print/ExportFile.h"

namespace {

// The printer device: a raw job to the spooler.
class TPrinterOutput : public TOutputChannel {
 public:
  bool Open() override { return Printer.Open(); }
  void Write(std::string_view bytes) override {
    if (!Printer.Write(bytes)) Failed = true;
  }
  bool WriteFailed() const override { return Failed; }
  bool Close() override {
    if (!Printer.IsOpen()) return true;
    return Printer.Close() && !Failed;
  }

 private:
  TPrinterChannel Printer;
  bool Failed = false;
};

}  // namespace

std::unique_ptr<TOutputChannel> MakeOutputChannel(TPrintTarget target, const std::string& path) {
  if (target == TPrintTarget::Printer) return std::make_unique<TPrinterOutput>();
  return std::make_unique<TExportFile>(path);
}
