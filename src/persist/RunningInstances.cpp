#include "persist/RunningInstances.h"

#include <cstring>
#include <fstream>

#include "persist/LoadedFile.h"
#include "base/FileSystem.h"
#include "store/Bytes.h"

namespace {

constexpr std::string_view RunningMarker = "Zettlbox_LAUF1_\x1a";
constexpr size_t MaxPathSize = 4096;
const char* const RecordPrefix = "running-";

std::string OwnRecordPath() {
  const std::string dir = StateDirectory();
  if (dir.empty()) return {};
  return dir + RecordPrefix + std::to_string(OwnProcessMark().Pid);
}

// At most one byte more than a record can hold, which then fails its test.
std::string ReadRecord(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(RunningRecordFixedSize + MaxPathSize + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace

std::string EncodeRunningRecord(const THeldFile& held) {
  uint8_t bytes[RunningRecordFixedSize] = {};
  std::memcpy(bytes, RunningMarker.data(), RunningMarker.size());
  PutLong(bytes + 16, static_cast<uint32_t>(held.Holder.Pid));
  PutQuad(bytes + 20, held.Holder.Start);
  SetSlotText(reinterpret_cast<char*>(bytes + 28), HostNameSize, held.Holder.Host);
  PutQuad(bytes + 92, held.Device);
  PutQuad(bytes + 100, held.Inode);
  const std::string_view path = std::string_view(held.Path).substr(0, MaxPathSize);
  PutWord(bytes + 108, static_cast<uint16_t>(path.size()));
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes) + std::string(path);
}

std::optional<THeldFile> DecodeRunningRecord(const std::string& text) {
  if (text.size() < RunningRecordFixedSize || text.compare(0, RunningMarker.size(), RunningMarker) != 0)
    return std::nullopt;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  THeldFile held;
  held.Holder.Pid = static_cast<int32_t>(GetLong(bytes + 16));
  held.Holder.Start = GetQuad(bytes + 20);
  held.Holder.Host = std::string(SlotText(text.data() + 28, HostNameSize));
  held.Device = GetQuad(bytes + 92);
  held.Inode = GetQuad(bytes + 100);
  if (text.size() != RunningRecordFixedSize + GetWord(bytes + 108)) return std::nullopt;
  held.Path = text.substr(RunningRecordFixedSize);
  return held;
}

void NoteHeldFile(const std::string& path, const std::optional<TFileIdentity>& identity) {
  const std::string own = OwnRecordPath();
  if (own.empty() || !EnsureDirectory(StateDirectory())) return;
  THeldFile held{OwnProcessMark(), identity ? identity->Device : 0, identity ? identity->Inode : 0, path};
  // A mark of a running process: after a crash of the machine no process
  // runs, so the mark need not reach the disk, and every load writes it.
  static_cast<void>(ReplaceFileWithoutSync(own, EncodeRunningRecord(held)));
}

void ForgetHeldFile() {
  const std::string own = OwnRecordPath();
  // A mark left behind names a process that no longer runs: the next look passes it over and removes it.
  if (!own.empty()) static_cast<void>(RemoveFile(own));
}

std::optional<int32_t> OtherHolder(const std::string& path) {
  const std::string dir = StateDirectory();
  if (dir.empty()) return std::nullopt;
  const std::optional<std::vector<std::string>> names = ListFiles(dir, std::string(RecordPrefix) + "*");
  if (!names) return std::nullopt;
  const std::optional<TFileIdentity> file = StatFile(path);
  const TProcessMark self = OwnProcessMark();
  std::optional<int32_t> holder;
  for (const std::string& name : *names) {
    const std::optional<THeldFile> held = DecodeRunningRecord(ReadRecord(dir + name));
    if (!held || held->Holder == self) continue;
    if (!MayBeRunning(held->Holder)) {
      static_cast<void>(RemoveFile(dir + name));  // passed over again next time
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
