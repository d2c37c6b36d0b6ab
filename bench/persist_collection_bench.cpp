// The start-up load of a 500-record collection with state block and the save
// command writing it back, the program's own functions, each beside the same
// file moved by the plainest means: one read, or one write with the fsync and
// rename that replacing a file safely takes, as the save does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "OwnFolder.h"
#include "PlainReplacingWrite.h"
#include "format/CollectionFile.h"
#include "persist/LoadCollection.h"
#include "persist/SaveCollection.h"
#include "platform/MessageBox.h"
#include "testing/Script.h"
#include "store/RecordStore.h"
#include "support/QuietHost.h"

namespace {

constexpr uint16_t RecordCount = 500;

void FillStore(TRecordStore& store) {
  for (uint16_t i = 1; i <= RecordCount; ++i) {
    TArticle* record = store.AllocateRecordAt(i);
    for (int k = 1; k <= FieldCount; ++k) record->SetField(k, "Feld " + std::to_string(k) + " von " + std::to_string(i));
  }
  store.ResizeFullSet(RecordCount);
  store.MoveTo(FullSet, 1);
}

// The bytes the save command writes for the filled store, state included.
const std::vector<uint8_t>& FileBytes() {
  static const std::vector<uint8_t> bytes = [] {
    TRecordStore store;
    FillStore(store);
    const TStateBlock state = MakeStateBlock(250, TSearchSettings::Defaults(), TSortSettings::Defaults(),
                                             TPrintSettings::Defaults(), TTableSettings::Defaults(), TFieldNames(), 1);
    TMemoryWriter writer;
    // A memory writer never fails.
    static_cast<void>(WriteCollectionHeader(writer, 1, &state, RecordCount));
    for (uint16_t i = 1; i <= RecordCount; ++i)
      static_cast<void>(WriteRecordBlock(writer, *store.RecordAt(FullSet, i)));
    return writer.Bytes;
  }();
  return bytes;
}

std::string TempPath(const char* name) { return (OwnFolder() / name).string(); }

const std::string& SavedFile() {
  static const std::string path = [] {
    const std::string p = TempPath("zb_bench_read.zbz");
    FILE* file = std::fopen(p.c_str(), "wb");
    if (file) {
      std::fwrite(FileBytes().data(), 1, FileBytes().size(), file);
      std::fclose(file);
    }
    return p;
  }();
  return path;
}

void BM_LoadStartupCollection(benchmark::State& state) {
  TClippingState clipping;
  TQuietHost host;
  const TScriptedUser user;  // any message box would be a fault
  for (auto _ : state) {
    clipping.Store.DiscardAll();
    clipping.CurrentFileName = SavedFile();
    LoadStartupCollection(clipping, host, 1);
    if (clipping.Store.Count(FullSet) != RecordCount) state.SkipWithError("the collection was not loaded");
  }
  if (!user.Problems().empty()) state.SkipWithError(user.Problems().front().c_str());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}
BENCHMARK(BM_LoadStartupCollection)->Unit(benchmark::kMicrosecond);

void BM_ReadWholeFile(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> bytes(FileBytes().size());
    const int fd = open(SavedFile().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      state.SkipWithError("cannot read");
    if (fd >= 0) close(fd);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}
BENCHMARK(BM_ReadWholeFile)->Unit(benchmark::kMicrosecond);

void BM_SaveCollection(benchmark::State& state) {
  TClippingState clipping;
  FillStore(clipping.Store);
  clipping.CurrentFileName = TempPath("zb_bench_write.zbz");
  TQuietHost host;
  TScriptedUser user;
  for (auto _ : state) {
    user.Answer(IDYES);  // keep the file name
    clipping.Store.SetModified(true);
    SaveCollection(clipping, host);
    if (clipping.Store.Modified()) state.SkipWithError("the collection was not saved");
  }
  if (!user.Problems().empty()) state.SkipWithError(user.Problems().front().c_str());
  std::filesystem::remove(clipping.CurrentFileName);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}
BENCHMARK(BM_SaveCollection)->Unit(benchmark::kMicrosecond);

// A new file beside the old one, written, synced and renamed over it, and the
// folder synced: what a save needs so that a crash leaves one whole file.
void BM_WriteReplacingFile(benchmark::State& state) {
  const std::string target = TempPath("zb_bench_write_block.zbz");
  const std::string_view bytes(reinterpret_cast<const char*>(FileBytes().data()), FileBytes().size());
  for (auto _ : state)
    if (!PlainReplacingWrite(target, bytes)) state.SkipWithError("cannot write");
  std::filesystem::remove(target);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}
BENCHMARK(BM_WriteReplacingFile)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunInOwnFolder(argc, argv); }
