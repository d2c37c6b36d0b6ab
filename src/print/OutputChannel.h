#pragma once
// Where the bytes of a print run go: the printer spooler or an export file.
// A run writes every small piece through Write and asks after each one
// whether it failed, so the buffering is here, inline, and a channel only
// drains full buffers.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "format/PrintSettings.h"
#include "platform/Printer.h"

class TOutputChannel {
 public:
  // A buffer of 0 bytes hands every write to Drain as it comes.
  explicit TOutputChannel(size_t bufferSize = 64 * 1024) : Buffer(bufferSize) {}
  virtual ~TOutputChannel() = default;
  TOutputChannel(const TOutputChannel&) = delete;
  TOutputChannel& operator=(const TOutputChannel&) = delete;

  // How a printer with a driver lays the lines on its sheets; set before Open.
  void PlanPages(TPrinterPages pages) { Pages = std::move(pages); }
  // Starts the output; false when the printer or the file cannot be opened.
  [[nodiscard]] virtual bool Open() = 0;
  // False when this write or an earlier one failed.
  [[nodiscard]] bool Write(std::string_view bytes) {
    if (bytes.size() >= Buffer.size() - Used) return WriteThrough(bytes);
    std::memcpy(Buffer.data() + Used, bytes.data(), bytes.size());
    Used += bytes.size();
    return !Failed;
  }
  bool WriteFailed() const { return Failed; }
  // What is written next begins a new sheet. False when a write failed.
  [[nodiscard]] bool EndSheet() {
    SheetEnds();
    return !Failed;
  }
  // Hands what was written over as a finished job, so that it can be on paper
  // while the user feeds a sheet; the output goes on in a new job.
  [[nodiscard]] bool EndJob() {
    if (Flush() && !JobEnds()) Failed = true;
    return !Failed;
  }
  // Printer control (the init string): written as it is, but no text.
  [[nodiscard]] bool WriteControl(std::string_view bytes) {
    if (!Flush()) return false;
    if (!DrainControl(bytes)) Failed = true;
    return !Failed;
  }
  // True when the bytes reach the device as they are, so that printer
  // control such as the init string means something there, and the text is
  // OEM. A printer with a driver takes ANSI text instead (platform/Printer.h).
  virtual bool TakesPrinterControl() const { return true; }
  // The printer's name, for the messages of a run; empty for a file.
  virtual std::string PrinterName() const { return {}; }
  // Why the output failed, in plain German (ANSI); empty when unknown.
  virtual std::string FailureReason() const { return {}; }
  // Drains the buffer and ends the output; false when bytes could not be
  // written. Closing again, or closing a channel that never opened, does
  // nothing and gives true.
  [[nodiscard]] virtual bool Close() = 0;
  // Close after the user stopped the run; a printer takes back a job that
  // holds no text yet. False when bytes could not be written.
  [[nodiscard]] virtual bool Abandon() { return Close(); }

 protected:
  // Takes bytes out of the buffer (or a write too large for it); false when
  // they could not be written.
  [[nodiscard]] virtual bool Drain(std::string_view bytes) = 0;
  // Drains what is buffered; false when this or an earlier write failed.
  [[nodiscard]] bool Flush();
  [[nodiscard]] virtual bool DrainControl(std::string_view bytes) { return Drain(bytes); }
  // A printer drains the buffer and ends its sheet; a file knows no sheets,
  // so its bytes stay in the buffer until it is full.
  virtual void SheetEnds() {}
  [[nodiscard]] virtual bool JobEnds() { return true; }
  const TPrinterPages& PlannedPages() const { return Pages; }

 private:
  [[nodiscard]] bool WriteThrough(std::string_view bytes);

  std::vector<char> Buffer;
  TPrinterPages Pages;
  size_t Used = 0;
  bool Failed = false;
};

// Makes the channel of a run, not yet opened: the printer for the printer
// target (see PrinterOutput.h), else the export file at path. Tests put their
// own in its place.
using TOpenChannel = std::function<std::unique_ptr<TOutputChannel>(TPrintTarget target, const std::string& path)>;

namespace print {

std::unique_ptr<TOutputChannel> MakeOutputChannel(TPrintTarget target, const std::string& path);

}  // namespace print
