// Feeds arbitrary text to zbtool's JSON importer. What it takes must make a
// collection file that the program's reader loads as the same records and
// field names, and the JSON export of that file must import as the same
// records, names and category again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ImportRoundTrip.h"
#include "zbtool/Export.h"
#include "zbtool/ImportJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TImportResult imported = zbtool::ReadImportJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!imported.Error.empty()) {
    Require(imported.Records.empty() && imported.Category == 0);
    return 0;
  }
  const int category = imported.Category != 0 ? imported.Category : static_cast<int>(size % 6) + 1;
  RequireRoundTrip(imported, category, [category](const TCollectionScan& scan) {
    TImportResult again = zbtool::ReadImportJson(zbtool::ExportJson(scan));
    Require(again.Category == category);
    return again;
  });
  return 0;
}
