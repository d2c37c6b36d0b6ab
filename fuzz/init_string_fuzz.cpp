// Feeds arbitrary text to the printer init string converter: it must never
// fail, never give more than its byte limit, and give the same bytes twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "print/InitString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string bytes = print::ConvertInitString(text);
  if (bytes.size() > MaxInitBytes) std::abort();
  // Every output byte comes from at most one input character, except ESC
  // (three characters, one byte): the output is never longer than the input.
  if (bytes.size() > text.size()) std::abort();
  if (print::ConvertInitString(text) != bytes) std::abort();
  return 0;
}
