#pragma once
// What the import fuzz targets require of every input that zbtool takes: the
// collection file it makes loads in the program's reader as the same records
// and field names, and the export of that file imports as the same again.

#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "store/RecordStore.h"
#include "zbtool/CollectionScan.h"
#include "zbtool/Import.h"

inline bool SameRecords(const std::vector<TArticle>& a, const std::vector<TArticle>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(a[i].Bytes, b[i].Bytes, TArticle::Size) != 0) return false;
  return true;
}

// exportAndImport reads the scan's export back as the target's import does.
template <typename ExportAndImport>
void RequireRoundTrip(const TImportResult& imported, int category, ExportAndImport exportAndImport) {
  Require(imported.Records.size() <= MaxRecords);
  const std::vector<uint8_t> file = zbtool::CollectionFileBytes(category, imported.Records, imported.Names);
  const bool ownNames = imported.Names != zbtool::DefaultImportNames();
  Require(file.size() ==
          (ownNames ? HeaderSizeWithState : HeaderSizeWithoutState) + imported.Records.size() * TArticle::Size);

  const TCollectionScan scan = zbtool::ScanCollection(file);
  Require(zbtool::LoadVerdict(scan) == TLoadVerdict::Loadable && scan.Header.Category == category);
  Require(SameRecords(scan.Records, imported.Records));
  for (int k = 1; k <= FieldCount; ++k)
    Require(zbtool::FieldNameOf(scan, k) == imported.Names[static_cast<size_t>(k - 1)]);

  const TImportResult again = exportAndImport(scan);
  Require(again.Error.empty());
  Require(SameRecords(again.Records, imported.Records));
  Require(again.Names == imported.Names);
}
