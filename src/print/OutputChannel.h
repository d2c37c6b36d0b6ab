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
#include <vector>

#include "format/PrintSettings.h"

class TOutputChannel {
 public:
  // A buffer of 0 bytes hands every write to Drain as it comes.
  explicit TOutputChannel(size_t bufferSize = 64 * 1024) : Buffer(bufferSize) {}
  virtual ~TOutputChannel() = default;
  TOutputChannel(const TOutputChannel&) = delete;
  TOutputChannel& operator=(const TOutputChannel&) = delete;

  // Starts the output; false when the printer or the file cannot be opened.
  virtual bool Open() = 0;
  // False when this write or an earlier one failed.
  bool Write(std::string_view bytes) {
    if (bytes.size() >= Buffer.size() - Used) return WriteThrough(bytes);
    std::memcpy(Buffer.data() + Used, bytes.data(), bytes.size());
    Used += bytes.size();
    return !Failed;
  }
  bool WriteFailed() const { return Failed; }
  // Drains the buffer and ends the output; false when bytes could not be
  // written. Closing again, or closing a channel that never opened, does
  // nothing and gives true.
  virtual bool Close() = 0;

 protected:
  // Takes bytes out of the buffer (or a write too large for it); false when
  // they could not be written.
  virtual bool Drain(std::string_view bytes) = 0;
  // Drains what is buffered; false when this or an earlier write failed.
  bool Flush();

 private:
  bool WriteThrough(std::string_view bytes);

  std::vector<char> Buffer;
  size_t Used = 0;
  bool Failed = false;
};

// Makes the channel of a run, not yet opened: the printer for the printer
// target, else the export file at path. Tests put their own in its place.
using TOpenChannel = std::function<std::unique_ptr<TOutputChannel>(TPrintTarget target, const std::string& path)>;

std::unique_ptr<TOutputChannel> MakeOutputChannel(TPrintTarget target, const std::string& path);
