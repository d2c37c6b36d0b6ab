/*
 * The slow path of the buffered writes, and the choice between printer and file.
 */
#include "print/OutputChannel.h"

#include "print/ExportFile.h"
#include "print/PrinterOutput.h"

bool TOutputChannel::Flush() {
  // After a failure nothing more is drained; the buffered bytes are dropped.
  if (Used > 0 && !Failed && !Drain(std::string_view(Buffer.data(), Used))) Failed = true;
  Used = 0;
  return !Failed;
}

bool TOutputChannel::WriteThrough(std::string_view bytes) {
  // Older bytes go out first, which keeps the order.
  if (!Flush()) return false;
  if (bytes.size() < Buffer.size()) {
    std::memcpy(Buffer.data(), bytes.data(), bytes.size());
    Used = bytes.size();
  } else if (!Drain(bytes)) {
    Failed = true;
  }
  return !Failed;
}

namespace print {

std::unique_ptr<TOutputChannel> MakeOutputChannel(TPrintTarget target, const std::string& path) {
  if (target == TPrintTarget::Printer) return std::make_unique<TPrinterOutput>();
  return std::make_unique<TExportFile>(path);
}

}  // namespace print
