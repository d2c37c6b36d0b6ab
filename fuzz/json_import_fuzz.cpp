// Feeds arbitrary text to zbtool's JSON importer. What it takes must make a
// collection file that the program's reader loads as the same records and
// field names, and the JSON export of that file must import as the same
// records and names again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "FuzzSupport.h"
#include "store/RecordStore.h"
#include "zbtool/CollectionScan.h"
#include "zbtool/Export.h"
#include "zbtool/ImportJson.h"

namespace {

bool SameRecords(const std::vector<TArticle>& a, const std::vector<TArticle>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(a[i].Bytes, b[i].Bytes, TArticle::Size) != 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TImportResult imported = ReadImportJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!imported.Error.empty()) {
    Require(imported.Records.empty() && imported.Category == 0);
    return 0;
  }
  Require(imported.Records.size() <= MaxRecords);
  const int category = imported.Category != 0 ? imported.Category : static_cast<int>(size % 6) + 1;
  const TCollectionScan scan = ScanCollection(CollectionFileBytes(category, imported.Records, imported.Names));
  Require(LoadVerdict(scan) == TLoadVerdict::Loadable && scan.Header.Category == category);
  Require(SameRecords(scan.Records, imported.Records));
  for (int k = 1; k <= FieldCount; ++k) Require(FieldNameOf(scan, k) == imported.Names[static_cast<size_t>(k - 1)]);

  const TImportResult again = ReadImportJson(ExportJson(scan));
  Require(again.Error.empty() && again.Category == category);
  Require(SameRecords(again.Records, imported.Records));
  Require(again.Names == imported.Names);
  return 0;
}
