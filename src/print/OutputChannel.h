#pragma once
// Where the bytes of a print run go: the printer spooler or an export file.
// Writes are buffered; a failed write is remembered and asked for after every
// output step.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "print/PrintSettings.h"

class TOutputChannel {
 public:
  virtual ~TOutputChannel() = default;
  // Starts the output; false when the printer or the file cannot be opened.
  virtual bool Open() = 0;
  virtual void Write(std::string_view bytes) = 0;
  virtual bool WriteFailed() const = 0;
  // Ends the output; false when bytes could not be written. Closing again, or
  // closing a channel that never opened, does nothing and gives true.
  virtual bool Close() = 0;
};

// Makes the channel of a run, not yet opened: the printer for the printer
// target, else the export file at path. Tests put their own in its place.
using TOpenChannel = std::function<std::unique_ptr<TOutputChannel>(TPrintTarget target, const std::string& path)>;

std::unique_ptr<TOutputChannel> MakeOutputChannel(TPrintTarget target, const std::string& path);
