/*
 * Keeps the chosen queue's name as one line in a configuration file and ignores a stored name that
 * is too long or holds characters ruled out here; an empty path means there is no folder to keep
 * it in.
 */
#include "platform/PrinterChoice.h"

#include <unistd.h>

#include <cerrno>

#include "base/Charset.h"
#include "base/FileSystem.h"
#include "base/ReplacingFile.h"
#include "platform/qt/CupsQueue.h"

namespace platform {

namespace {

// A queue's name is at most 127 bytes; anything longer is no choice of ours.
constexpr size_t NameLimit = 128;

std::string ChoiceFile() {
  const std::string folder = base::ConfigDirectory();
  return folder.empty() ? std::string() : folder + "Drucker";
}

}  // namespace

std::string ChosenPrinter() {
  const std::string path = ChoiceFile();
  if (path.empty()) return {};
  // Enough is read for an overlong first line to show: 200 characters still give at least 128 and
  // are rejected below, instead of being cut to another name.
  std::string name = base::ReadFileStart(path, NameLimit + 1);
  name = name.substr(0, name.find_first_of("\r\n"));
  if (name.size() >= NameLimit || name.find_first_of(" \t/#") != std::string::npos) return {};
  return name;
}

bool ChoosePrinter(std::string_view name) {
  const std::string path = ChoiceFile();
  if (path.empty()) return false;
  // ENOENT counts as success, since a choice never made is already forgotten.
  if (name.empty()) return unlink(path.c_str()) == 0 || errno == ENOENT;
  if (!base::EnsureDirectory(base::ConfigDirectory())) return false;
  TReplacingFile file;
  const std::string line = std::string(name) + "\n";
  return file.Open(path) && file.Write(line.data(), line.size()) && file.Commit();
}

bool ListPrinters(std::vector<TPrinterEntry>& printers, std::string& reason) {
  printers.clear();
  TCupsConnection cups;
  if (cups.Connect() && cups.ListPrinters(printers)) return true;
  reason = ReportedPrinterFailure(cups.Problem());
  return false;
}

}  // namespace platform
