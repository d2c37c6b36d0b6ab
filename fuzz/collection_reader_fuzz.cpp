// Feeds arbitrary bytes through the collection reader the way a load does:
// header with the state block, field table, then up to 500 records.
#include <cstddef>
#include <cstdint>

#include "format/CollectionFile.h"
#include "store/Categories.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool readState : {true, false}) {
    TMemoryReader reader(std::span(data, size));
    const TCollectionHeader header = format::ReadCollectionHeader(reader, readState);
    if (!header.Valid) continue;
    if (header.State) {
      TFieldNames names;
      header.State->ApplyFieldNames(names, header.Category);
      volatile size_t sink = names.Get(header.Category, 1).size() + header.State->FieldName(6).size();
      (void)sink;
    }
    TFieldTable table;
    if (!format::ReadFieldTable(reader, table)) continue;
    const int count = table.RecordCount < 500 ? table.RecordCount : 500;
    for (int i = 0; i < count; ++i) {
      TArticle record;
      if (!format::ReadRecordBlock(reader, header.Version, table.Capacities, record)) break;
      size_t total = 0;
      for (int k = 1; k <= FieldCount; ++k) total += record.Field(k).size();
      volatile size_t sink = total;
      (void)sink;
    }
  }
  return 0;
}
