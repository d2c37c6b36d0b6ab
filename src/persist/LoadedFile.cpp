/*
 * Decides whether a save may replace its target without asking, trying the path and the file's
 * stat first and reading its bytes only when those leave the question open.
 */
#include "persist/LoadedFile.h"

namespace persist {

namespace {

bool IsLoadedFile(const TLoadedFile& loaded, const std::string& target, const TFileIdentity& now) {
  if (loaded.Path.empty()) return false;
  if (loaded.Path == target) return true;
  // Catches the loaded file under another path too, such as a link to it.
  return loaded.Identity && loaded.Identity->Device == now.Device && loaded.Identity->Inode == now.Inode;
}

}  // namespace

TSaveTarget CheckSaveTarget(const TLoadedFile& loaded, const std::string& target) {
  const std::optional<TFileIdentity> now = base::StatFile(target);
  if (!now || !IsLoadedFile(loaded, target, *now)) return TSaveTarget::Free;
  // Asked before any comparison: even an unchanged file holds records that the store lacks.
  if (!loaded.Complete) return TSaveTarget::ReadInPart;
  if (!loaded.Identity) return TSaveTarget::ChangedOutside;
  if (loaded.Identity->SameStat(*now)) return TSaveTarget::Free;
  // Without the loaded bytes' hash a changed stat says enough: no read.
  if (!loaded.Identity->HashKnown || now->Size != loaded.Identity->Size) return TSaveTarget::ChangedOutside;
  // A file with a new time but equal size and hash is still Free.
  const std::optional<TFileIdentity> read = base::IdentifyFile(target);
  if (read && read->Size == loaded.Identity->Size && read->Hash == loaded.Identity->Hash) return TSaveTarget::Free;
  return TSaveTarget::ChangedOutside;
}

}  // namespace persist
