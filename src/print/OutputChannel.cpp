#include "print/OutputChannel.h"

#include "print/ExportFile.h"

std::unique_ptr<TOutputChannel> MakeOutputChannel(TPrintTarget target, const std::string& path) {
  if (target == TPrintTarget::Printer) return nullptr;
  return std::make_unique<TExportFile>(path);
}
