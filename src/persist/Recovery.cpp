/*
 * Keeps one recovery file per running process and brings back what an ended one left.
 * TRecoveryKeeper turns the state into an image, compares it with the bytes it wrote last and
 * replaces its file only when they differ. OfferRecovery picks the newest left image, restores it
 * as unsaved work and lets the keeper write it under this process's own name before the left file
 * goes.
 */
#include "persist/Recovery.h"

#include <utility>

#include "base/Charset.h"
#include "base/FileSystem.h"
#include "format/ReplacingFileWriter.h"
#include "persist/RecoveryFile.h"
#include "persist/RunningInstances.h"
#include "platform/MessageBox.h"

namespace persist {

namespace {

const char* const RecoveryPrefix = "recovery-";
const char* const RecoveryExtension = ".zbw";

std::vector<uint8_t> WithoutTime(std::vector<uint8_t> bytes) {
  // Each image is stamped with the current time, so without this two images of the same work would
  // differ and each Keep would write.
  std::fill_n(bytes.begin() + RecoveryTimeOffset, 8, 0);
  return bytes;
}

std::optional<TRecoveryImage> ReadImage(const std::string& path) {
  TFileReader reader;
  if (!reader.Open(path)) return std::nullopt;
  return ReadRecoveryImage(reader);
}

struct TLeftImage {
  std::string Path;
  TRecoveryImage Image;
};

// The newest image left by an instance that is no longer running, read once.
std::optional<TLeftImage> NewestLeftImage() {
  const std::string dir = base::StateDirectory();
  if (dir.empty()) return std::nullopt;
  const auto names = base::ListFiles(dir, std::string(RecoveryPrefix) + "*" + RecoveryExtension);
  if (!names) return std::nullopt;
  std::optional<TLeftImage> newest;
  for (const std::string& name : *names) {
    std::optional<TRecoveryImage> image = ReadImage(dir + name);
    // Skips unreadable images and those whose writer may still be running, as that work is still
    // in use there.
    if (!image || base::MayBeRunning(image->Writer)) continue;
    // The strict comparison keeps the first one listed when two images have the same time.
    if (!newest || image->WrittenAt > newest->Image.WrittenAt) newest = TLeftImage{dir + name, std::move(*image)};
  }
  return newest;
}

}  // namespace

}  // namespace persist

TRecoveryKeeper::TRecoveryKeeper() {
  const std::string dir = base::StateDirectory();
  if (!dir.empty())
    OwnPath = dir + persist::RecoveryPrefix + std::to_string(base::OwnProcessMark().Pid) + persist::RecoveryExtension;
}

void TRecoveryKeeper::Keep(const TCollectionState& state, uint16_t editedAt, const TArticle* edited) {
  if (OwnPath.empty()) return;
  // Text still being edited counts as unsaved work even when the store itself is unmodified.
  if (!state.Store.Modified() && !edited) {
    if (OnDisk) Remove();
    return;
  }
  TMemoryWriter image;
  if (!persist::WriteRecoveryImage(image, persist::ImageOfState(state, editedAt, edited))) return;
  std::vector<uint8_t> kept = persist::WithoutTime(image.Bytes);
  if (OnDisk && kept == Kept) return;
  TReplacingFileWriter writer;
  if (!base::EnsureDirectory(base::StateDirectory()) || !writer.Open(OwnPath) ||
      !writer.Write(image.Bytes.data(), image.Bytes.size()) || !writer.Commit()) {
    // Kept and OnDisk stay as they were, so the next call with this work tries the write again.
    writer.Abandon();
    return;
  }
  Kept = std::move(kept);
  OnDisk = true;
}

void TRecoveryKeeper::Remove() {
  // When the removal fails, OnDisk stays true and the next Keep without unsaved work tries again.
  if (!OwnPath.empty() && base::RemoveFile(OwnPath)) OnDisk = false;
  // An image is never empty, so after this the next unsaved work is written in any case.
  Kept.clear();
}

namespace persist {

std::optional<std::string> LeftRecoveryFile() {
  const std::optional<TLeftImage> left = NewestLeftImage();
  if (!left) return std::nullopt;
  return left->Path;
}

// A left file that cannot be removed is only offered again at the next start.
bool OfferRecovery(TCollectionState& state, TSessionView& host, TRecoveryKeeper& keeper) {
  const std::optional<TLeftImage> left = NewestLeftImage();
  if (!left) return false;
  const int answer =
      platform::MessageBox(host.Owner(),
                           base::Ansi("Beim letzten Mal endete Zettlbox, ohne\rdass alle Änderungen gespeichert "
                                      "waren.\rSollen die nicht gespeicherten Daten\rwiederhergestellt werden?"),
                           base::Ansi("..Daten wiederherstellen.."), MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES) {
    static_cast<void>(base::RemoveFile(left->Path));
    return false;
  }
  RestoreImage(state, left->Image);
  HoldLoadedFile(state.Loaded, left->Image.Loaded);
  keeper.Keep(state);
  // A process number can come round again, and then the left file has the name that Keep writes
  // to; removing it would delete the work just kept.
  if (left->Path != keeper.Path()) static_cast<void>(base::RemoveFile(left->Path));
  return true;
}

}  // namespace persist
