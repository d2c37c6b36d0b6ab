// Reading a 500-record collection with state block into the store and
// writing it back, each beside moving the same bytes in one block, from and
// to memory and a real file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "format/CollectionFile.h"
#include "store/RecordStore.h"

namespace {

constexpr uint16_t RecordCount = 500;

TStateBlock State() {
  return MakeStateBlock(250, TSearchSettings::Defaults(), TSortSettings::Defaults(), TPrintSettings::Defaults(),
                        TTableSettings::Defaults(), TFieldNames(), 1);
}

void FillStore(TRecordStore& store) {
  for (uint16_t i = 1; i <= RecordCount; ++i) {
    TArticle* record = store.AllocateRecordAt(i);
    for (int k = 1; k <= FieldCount; ++k) record->SetField(k, "Feld " + std::to_string(k) + " von " + std::to_string(i));
  }
  store.Count[FullSet] = RecordCount;
  store.Current[FullSet] = 1;
}

// Writes the full set as the save command does; false on any failed write.
bool WriteStore(TByteWriter& writer, TRecordStore& store, const TStateBlock& state) {
  bool ok = WriteCollectionHeader(writer, 1, &state, store.Count[FullSet]);
  for (uint16_t i = 1; ok && i <= store.Count[FullSet]; ++i) ok = WriteRecordBlock(writer, *store.RecordAt(FullSet, i));
  return ok;
}

// Reads a file into an emptied store as the load command does; the count read.
uint16_t ReadStore(TByteReader& reader, TRecordStore& store) {
  store.DiscardAll();
  const TCollectionHeader header = ReadCollectionHeader(reader, true);
  TFieldTable table;
  if (!header.Valid || !ReadFieldTable(reader, table)) return 0;
  const uint16_t count = table.RecordCount < MaxRecords ? table.RecordCount : MaxRecords;
  store.Count[FullSet] = count;
  for (uint16_t i = 1; i <= count; ++i) {
    TArticle* record =
        store.HasMemoryForRecord() ? store.AllocateRecordAt(i, TRecordStore::TFill::Uncleared) : nullptr;
    if (!record || !ReadRecordBlock(reader, header.Version, table.Capacities, *record)) {
      store.TruncateFullSet(i - 1);
      break;
    }
  }
  store.Current[FullSet] = header.HeldBackPosition;
  return store.Count[FullSet];
}

const std::vector<uint8_t>& FileBytes() {
  static const std::vector<uint8_t> bytes = [] {
    TRecordStore store;
    FillStore(store);
    TMemoryWriter writer;
    WriteStore(writer, store, State());
    return writer.Bytes;
  }();
  return bytes;
}

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

const std::string& SavedFile() {
  static const std::string path = [] {
    const std::string p = TempPath("zb_bench_read.zbz");
    TFileWriter writer;
    writer.Open(p);
    writer.Write(FileBytes().data(), FileBytes().size());
    writer.Close();
    return p;
  }();
  return path;
}

void BM_ReadIntoStore_Memory(benchmark::State& state) {
  TRecordStore store;
  for (auto _ : state) {
    TMemoryReader reader(FileBytes());
    benchmark::DoNotOptimize(ReadStore(reader, store));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}

void BM_ReadOneBlock_Memory(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> copy(FileBytes().size());
    TMemoryReader reader(FileBytes());
    benchmark::DoNotOptimize(reader.Read(copy.data(), copy.size()));
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}

void BM_ReadIntoStore_File(benchmark::State& state) {
  TRecordStore store;
  for (auto _ : state) {
    TFileReader reader;
    if (!reader.Open(SavedFile())) state.SkipWithError("cannot open");
    benchmark::DoNotOptimize(ReadStore(reader, store));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}

void BM_ReadOneBlock_File(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> copy(FileBytes().size());
    TFileReader reader;
    if (!reader.Open(SavedFile()) || !reader.Read(copy.data(), copy.size())) state.SkipWithError("cannot read");
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}

void BM_WriteFromStore_Memory(benchmark::State& state) {
  TRecordStore store;
  FillStore(store);
  const TStateBlock block = State();
  for (auto _ : state) {
    TMemoryWriter writer;
    writer.Reserve(HeaderSizeWithState + TArticle::Size * store.Count[FullSet]);
    benchmark::DoNotOptimize(WriteStore(writer, store, block));
    benchmark::DoNotOptimize(writer.Bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}

void BM_WriteOneBlock_Memory(benchmark::State& state) {
  for (auto _ : state) {
    TMemoryWriter writer;
    writer.Reserve(FileBytes().size());
    benchmark::DoNotOptimize(writer.Write(FileBytes().data(), FileBytes().size()));
    benchmark::DoNotOptimize(writer.Bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}

void BM_WriteFromStore_File(benchmark::State& state) {
  TRecordStore store;
  FillStore(store);
  const TStateBlock block = State();
  const std::string path = TempPath("zb_bench_write.zbz");
  for (auto _ : state) {
    TFileWriter writer;
    if (!writer.Open(path) || !WriteStore(writer, store, block) || !writer.Close()) state.SkipWithError("cannot write");
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}

void BM_WriteOneBlock_File(benchmark::State& state) {
  const std::string path = TempPath("zb_bench_write_block.zbz");
  for (auto _ : state) {
    TFileWriter writer;
    if (!writer.Open(path) || !writer.Write(FileBytes().data(), FileBytes().size()) || !writer.Close())
      state.SkipWithError("cannot write");
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}

BENCHMARK(BM_ReadIntoStore_Memory);
BENCHMARK(BM_ReadOneBlock_Memory);
BENCHMARK(BM_ReadIntoStore_File);
BENCHMARK(BM_ReadOneBlock_File);
BENCHMARK(BM_WriteFromStore_Memory);
BENCHMARK(BM_WriteOneBlock_Memory);
BENCHMARK(BM_WriteFromStore_File);
BENCHMARK(BM_WriteOneBlock_File);

}  // namespace

BENCHMARK_MAIN();
