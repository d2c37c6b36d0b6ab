// The start-up load of a 500-record collection with state block and the save
// command writing it back, the program's own functions, each beside the same
// work done by the plainest means: one read into the records with the header
// checked and the bytes hashed, or one write with the fsync and rename that
// replacing a file safely takes, as the save does.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "OwnFolder.h"
#include "PlainReplacingWrite.h"
#include "format/CollectionFile.h"
#include "persist/LoadCollection.h"
#include "persist/RunningInstances.h"
#include "persist/SaveCollection.h"
#include "base/FileIdentity.h"
#include "base/FileSystem.h"
#include "platform/MessageBox.h"
#include "store/RecordStore.h"
#include "support/QuietHost.h"
#include "testing/Script.h"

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
    const TStateBlock state =
        format::MakeStateBlock(250, TSearchSettings::Defaults(), TSortSettings::Defaults(), TPrintSettings::Defaults(),
                               TTableSettings::Defaults(), TFieldNames(), 1);
    TMemoryWriter writer;
    // A memory writer never fails.
    static_cast<void>(format::WriteCollectionHeader(writer, 1, &state, RecordCount));
    for (uint16_t i = 1; i <= RecordCount; ++i)
      static_cast<void>(format::WriteRecordBlock(writer, *store.RecordAt(FullSet, i)));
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
  TCollectionState clipping;
  TQuietHost host;
  const TScriptedUser user;  // any message box would be a fault
  for (auto _ : state) {
    clipping.Store.DiscardAll();
    clipping.CurrentFileName = SavedFile();
    persist::LoadStartupCollection(clipping, host, 1);
    if (clipping.Store.Count(FullSet) != RecordCount) state.SkipWithError("the collection was not loaded");
  }
  if (!user.Problems().empty()) state.SkipWithError(user.Problems().front().c_str());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}
BENCHMARK(BM_LoadStartupCollection)->Unit(benchmark::kMicrosecond);

// What the load must do by the plainest means: open the file, know which it
// is (fstat), read it in one readv, its header into a buffer and its records
// straight into the 500 records of one block kept from load to load, as the
// store keeps its records, check the header, hash every byte for the check a
// save makes against changes from outside, and look through the state
// folder for the records of other running instances that may hold it (here
// there are none; the load's own record names the file already).
void BM_ReadWholeFile(benchmark::State& state) {
  static_assert(sizeof(TArticle) == TArticle::Size, "the records lie one behind the other as in the file");
  constexpr size_t HeaderSize = HeaderSizeWithState;
  std::vector<uint8_t> header(HeaderSize);
  std::vector<TArticle> records(RecordCount);
  const std::string_view expected = "Zettlbox_01.30_";
  // The state folder as the program's loads leave it: its own record there,
  // those of instances that are gone removed.
  {
    TCollectionState clipping;
    TQuietHost host;
    const TScriptedUser user;
    clipping.CurrentFileName = SavedFile();
    persist::LoadStartupCollection(clipping, host, 1);
  }
  const std::string stateFolder = base::StateDirectory();
  const std::string ownRecord = "running-" + std::to_string(getpid());
  for (auto _ : state) {
    const int fd = open(SavedFile().c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info{};
    iovec pieces[2] = {{header.data(), HeaderSize}, {records.data(), records.size() * TArticle::Size}};
    const bool read = fd >= 0 && fstat(fd, &info) == 0 &&
                      readv(fd, pieces, 2) == static_cast<ssize_t>(HeaderSize + records.size() * TArticle::Size);
    if (fd >= 0) close(fd);
    const uint8_t* count = header.data() + HeaderSize - 2;
    if (!read || std::memcmp(header.data(), expected.data(), expected.size()) != 0 || header[17] != 0x1a ||
        header[19 + StateBlockSize] != FieldCount || count[0] + 256 * count[1] != RecordCount)
      state.SkipWithError("cannot read");
    if (DIR* folder = opendir(stateFolder.c_str())) {
      while (const dirent* entry = readdir(folder))
        if (std::strncmp(entry->d_name, "running-", 8) == 0 && ownRecord != entry->d_name) {
          const int other = openat(dirfd(folder), entry->d_name, O_RDONLY | O_CLOEXEC);
          char record[RunningRecordFixedSize + 4096];
          if (other >= 0) benchmark::DoNotOptimize(::read(other, record, sizeof record));
          if (other >= 0) close(other);
        }
      closedir(folder);
    }
    TContentHash hash;
    hash.Add(header.data(), header.size());
    hash.Add(records.front().Bytes, records.size() * TArticle::Size);
    benchmark::DoNotOptimize(hash.Value());
    benchmark::DoNotOptimize(info.st_mtim);
    benchmark::DoNotOptimize(records.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}
BENCHMARK(BM_ReadWholeFile)->Unit(benchmark::kMicrosecond);

void BM_SaveCollection(benchmark::State& state) {
  TCollectionState clipping;
  FillStore(clipping.Store);
  clipping.CurrentFileName = TempPath("zb_bench_write.zbz");
  TQuietHost host;
  TScriptedUser user;
  for (auto _ : state) {
    user.Answer(IDYES);  // keep the file name
    clipping.Store.SetModified(true);
    persist::SaveCollection(clipping, host);
    if (clipping.Store.Modified()) state.SkipWithError("the collection was not saved");
  }
  if (!user.Problems().empty()) state.SkipWithError(user.Problems().front().c_str());
  std::filesystem::remove(clipping.CurrentFileName);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}
BENCHMARK(BM_SaveCollection)->Unit(benchmark::kMicrosecond);

// A new file beside the old one, written, synced and renamed over it, and the
// folder synced: what a save needs so that a crash leaves one whole file;
// with what the save must do as well: whether another program changed the
// old file since it was last written (its stat against the one kept then),
// its mode and extended attributes (the ACL among them) taken over by the new
// file, and the new file's stat kept.
void BM_WriteReplacingFile(benchmark::State& state) {
  const std::string target = TempPath("zb_bench_write_block.zbz");
  const std::string_view bytes(reinterpret_cast<const char*>(FileBytes().data()), FileBytes().size());
  struct stat written{};
  for (auto _ : state) {
    struct stat now{};
    const bool unchanged = stat(target.c_str(), &now) != 0 ||
                           (now.st_ino == written.st_ino && now.st_mtim.tv_nsec == written.st_mtim.tv_nsec);
    benchmark::DoNotOptimize(unchanged);
    if (!PlainReplacingWrite(target, bytes, true) || stat(target.c_str(), &written) != 0)
      state.SkipWithError("cannot write");
  }
  std::filesystem::remove(target);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes().size()));
}
BENCHMARK(BM_WriteReplacingFile)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunInOwnFolder(argc, argv); }
