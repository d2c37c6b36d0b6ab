#pragma once
// An export file, written by the program's one writer (base/ReplacingFile.h):
// the text goes to a hidden file beside the chosen one, which takes the chosen
// name only when every byte is on the disk, so a full disk or a kill never
// leaves a cut-short file where a good one was.

#include <string>

#include "base/ReplacingFile.h"
#include "print/OutputChannel.h"

class TExportFile final : public TOutputChannel {
 public:
  explicit TExportFile(std::string path);

  [[nodiscard]] bool Open() override;
  [[nodiscard]] bool Close() override;

 private:
  [[nodiscard]] bool Drain(std::string_view bytes) override;

  std::string Path;
  TReplacingFile File;
};
