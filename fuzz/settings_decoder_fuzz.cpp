// Feeds arbitrary bytes to the settings file decoder and re-encodes what it
// accepts: the fields this format owns must come back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "format/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TSettingsRead read = format::DecodeSettingsFile(std::span(data, size));
  if (!read.Settings) return 0;
  volatile size_t sink = read.Settings->FileName().size();
  (void)sink;
  uint8_t again[SettingsFileSize];
  format::EncodeSettingsFile(*read.Settings, again);
  // Category and position at 19..21, the file name at 322..401; the version
  // may differ and the settings records belong to their own encoders.
  if (std::memcmp(again + 19, data + 19, 3) != 0 || std::memcmp(again + 322, data + 322, 80) != 0) std::abort();
  return 0;
}
