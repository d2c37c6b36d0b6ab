// Feeds arbitrary text to zbtool's CSV importer. What it takes must make a
// collection file that the program's reader loads as the same records and
// field names, and the CSV export of that file must import as the same
// records and names again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ImportRoundTrip.h"
#include "zbtool/Export.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TImportResult imported = zbtool::ReadImportCsv(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!imported.Error.empty()) {
    Require(imported.Records.empty());
    return 0;
  }
  const int category = static_cast<int>(size % 6) + 1;
  RequireRoundTrip(imported, category,
                   [](const TCollectionScan& scan) { return zbtool::ReadImportCsv(zbtool::ExportCsv(scan)); });
  return 0;
}
