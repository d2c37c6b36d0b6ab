#include "persist/RunningInstances.h"

#include <algorithm>
#include <cstring>

#include "base/FileSystem.h"
#include "persist/LoadedFile.h"
#include "store/Bytes.h"

namespace persist {

namespace {

constexpr std::string_view RunningMarker = "Zettlbox_LAUF1_\x1a";
constexpr size_t MaxPathSize = 4096;
const char* const RecordPrefix = "running-";

std::string OwnRecordPath() {
  const std::string dir = base::StateDirectory();
  if (dir.empty()) return {};
  return dir + RecordPrefix + std::to_string(base::OwnProcessMark().Pid);
}

// At most one byte more than a record can hold, which then fails its test.
std::string ReadRecord(const std::string& path) {
  return base::ReadFileStart(path, RunningRecordFixedSize + MaxPathSize + 1);
}

}  // namespace

std::string EncodeRunningRecord(const THeldFile& held) {
  uint8_t bytes[RunningRecordFixedSize] = {};
  std::memcpy(bytes, RunningMarker.data(), RunningMarker.size());
  store::PutLong(bytes + 16, static_cast<uint32_t>(held.Holder.Pid));
  store::PutQuad(bytes + 20, held.Holder.Start);
  store::SetSlotText(reinterpret_cast<char*>(bytes + 28), HostNameSize, held.Holder.Host);
  store::PutQuad(bytes + 92, held.Device);
  store::PutQuad(bytes + 100, held.Inode);
  const std::string_view path = std::string_view(held.Path).substr(0, MaxPathSize);
  store::PutWord(bytes + 108, static_cast<uint16_t>(path.size()));
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes) + std::string(path);
}

std::optional<THeldFile> DecodeRunningRecord(const std::string& text) {
  if (text.size() < RunningRecordFixedSize || text.compare(0, RunningMarker.size(), RunningMarker) != 0)
    return std::nullopt;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  THeldFile held;
  held.Holder.Pid = static_cast<int32_t>(store::GetLong(bytes + 16));
  held.Holder.Start = store::GetQuad(bytes + 20);
  held.Holder.Host = std::string(store::SlotText(text.data() + 28, HostNameSize));
  held.Device = store::GetQuad(bytes + 92);
  held.Inode = store::GetQuad(bytes + 100);
  if (text.size() != RunningRecordFixedSize + store::GetWord(bytes + 108)) return std::nullopt;
  held.Path = text.substr(RunningRecordFixedSize);
  return held;
}

namespace {

// The record this instance wrote last, where, so that loading the file it
// holds again writes nothing. A look through the folder that misses it
// forgets it, so that the next note writes it again.
struct TWrittenRecord {
  std::string Path;
  std::string Bytes;
};
TWrittenRecord& LastWritten() {
  static TWrittenRecord written;
  return written;
}

constexpr size_t HeldFileOffset = 92;  // device and inode
constexpr size_t HeldFileSize = 16;

bool OnlyTheFileDiffers(std::string_view a, std::string_view b) {
  return a.size() == b.size() && a.substr(0, HeldFileOffset) == b.substr(0, HeldFileOffset) &&
         a.substr(HeldFileOffset + HeldFileSize) == b.substr(HeldFileOffset + HeldFileSize);
}

}  // namespace

void NoteHeldFile(const std::string& path, const std::optional<TFileIdentity>& identity) {
  const std::string own = OwnRecordPath();
  if (own.empty()) return;
  THeldFile held{base::OwnProcessMark(), identity ? identity->Device : 0, identity ? identity->Inode : 0, path};
  TWrittenRecord record{own, EncodeRunningRecord(held)};
  TWrittenRecord& last = LastWritten();
  if (record.Path == last.Path && record.Bytes == last.Bytes) return;
  // A save gives the file a new inode under the same name: only that changes,
  // in place. A reader that finds it half written still knows the file by
  // its path.
  if (record.Path == last.Path && OnlyTheFileDiffers(record.Bytes, last.Bytes) &&
      base::OverwriteFileBytes(own, HeldFileOffset,
                               std::string_view(record.Bytes).substr(HeldFileOffset, HeldFileSize))) {
    last = std::move(record);
    return;
  }
  last = {};
  if (!base::EnsureDirectory(base::StateDirectory())) return;
  // A mark of a running process: after a crash of the machine no process
  // runs, so the mark need not reach the disk.
  if (base::ReplaceFileWithoutSync(own, record.Bytes)) last = std::move(record);
}

void ForgetHeldFile() {
  LastWritten() = {};
  const std::string own = OwnRecordPath();
  // A mark left behind names a process that no longer runs: the next look passes it over and removes it.
  if (!own.empty()) static_cast<void>(base::RemoveFile(own));
}

std::optional<int32_t> OtherHolder(const std::string& path, const std::optional<TFileIdentity>& file) {
  const std::string dir = base::StateDirectory();
  if (dir.empty()) return std::nullopt;
  const std::optional<std::vector<std::string>> names = base::ListFiles(dir, std::string(RecordPrefix) + "*");
  const TProcessMark self = base::OwnProcessMark();
  const std::string ownName = RecordPrefix + std::to_string(self.Pid);
  if ((!names || std::find(names->begin(), names->end(), ownName) == names->end()) &&
      LastWritten().Path == dir + ownName)
    LastWritten() = {};
  if (!names) return std::nullopt;
  std::optional<int32_t> holder;
  for (const std::string& name : *names) {
    if (name == ownName) continue;  // this instance's, or one of a gone process it is about to replace
    const std::optional<THeldFile> held = DecodeRunningRecord(ReadRecord(dir + name));
    if (!held || held->Holder == self) continue;
    if (!base::MayBeRunning(held->Holder)) {
      static_cast<void>(base::RemoveFile(dir + name));  // passed over again next time
      continue;
    }
    const bool sameFile = file && held->Inode != 0 && held->Device == file->Device && held->Inode == file->Inode;
    if (!holder && (sameFile || held->Path == path)) holder = held->Holder.Pid;
  }
  return holder;
}

void HoldLoadedFile(TLoadedFile& loaded, TLoadedFile file) {
  loaded = std::move(file);
  NoteHeldFile(loaded.Path, loaded.Identity);
}

}  // namespace persist
