#pragma once
// An export file. The text goes to a new file beside the chosen one, which
// takes the chosen name only when every byte is written, so a full disk never
// leaves a cut-short file where a good one was.

#include <memory>
#include <string>

#include "print/OutputChannel.h"

class TExportFile : public TOutputChannel {
 public:
  explicit TExportFile(std::string path);
  ~TExportFile() override;

  bool Open() override;
  void Write(std::string_view bytes) override;
  bool WriteFailed() const override { return Failed; }
  bool Close() override;

 private:
  void Flush();

  std::string Path;
  std::string TempPath;
  std::unique_ptr<char[]> Buffer;
  size_t Buffered = 0;
  int Fd = -1;
  unsigned Mode = 0;
  bool Failed = false;
};
