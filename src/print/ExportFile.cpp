/*
 * Writes an export through TReplacingFile; Flush remembers earlier failures, so one failed write
 * makes Close abandon the file instead of committing it.
 */
#include "print/ExportFile.h"

TExportFile::TExportFile(std::string path) : Path(std::move(path)) {}

bool TExportFile::Open() { return !Path.empty() && !File.IsOpen() && File.Open(Path); }

bool TExportFile::Drain(std::string_view bytes) { return File.Write(bytes.data(), bytes.size()); }

bool TExportFile::Close() {
  if (!File.IsOpen()) return true;
  if (Flush()) return File.Commit();
  File.Abandon();
  return false;
}
