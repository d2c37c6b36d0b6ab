#pragma once
// An export file. The text goes to a new file beside the chosen one, which
// takes the chosen name only when every byte is written, so a full disk never
// leaves a cut-short file where a good one was.

#include <string>

#include "print/OutputChannel.h"

class TExportFile final : public TOutputChannel {
 public:
  explicit TExportFile(std::string path);
  ~TExportFile() override;

  bool Open() override;
  bool Close() override;

 private:
  bool Drain(std::string_view bytes) override;

  std::string Path;
  std::string TempPath;
  int Fd = -1;
  unsigned Mode = 0;
};
