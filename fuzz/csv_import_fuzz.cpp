// Feeds arbitrary text to zbtool's CSV importer. What it takes must make a
// collection file that the program's reader loads as the same records and
// field names, and the CSV export of that file must import as the same
// records and names again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "FuzzSupport.h"
#include "store/RecordStore.h"
#include "zbtool/CollectionScan.h"
#include "zbtool/Export.h"
#include "zbtool/Import.h"

namespace {

bool SameRecords(const std::vector<TArticle>& a, const std::vector<TArticle>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(a[i].Bytes, b[i].Bytes, TArticle::Size) != 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view csv(reinterpret_cast<const char*>(data), size);
  const TImportResult imported = ReadImportCsv(csv);
  if (!imported.Error.empty()) {
    Require(imported.Records.empty());
    return 0;
  }
  Require(imported.Records.size() <= MaxRecords);
  const int category = static_cast<int>(size % 6) + 1;
  const std::vector<uint8_t> file = CollectionFileBytes(category, imported.Records, imported.Names);
  const bool ownNames = imported.Names != DefaultImportNames();
  Require(file.size() ==
          (ownNames ? HeaderSizeWithState : HeaderSizeWithoutState) + imported.Records.size() * TArticle::Size);

  const TCollectionScan scan = ScanCollection(file);
  Require(LoadVerdict(scan) == TLoadVerdict::Loadable && scan.Header.Category == category);
  Require(SameRecords(scan.Records, imported.Records));
  for (int k = 1; k <= FieldCount; ++k) Require(FieldNameOf(scan, k) == imported.Names[static_cast<size_t>(k - 1)]);

  const TImportResult again = ReadImportCsv(ExportCsv(scan));
  Require(again.Error.empty());
  Require(SameRecords(again.Records, imported.Records));
  Require(again.Names == imported.Names);
  return 0;
}
