#pragma once
// A FAT image of 4 MiB mounted through FUSE at a folder of the test, for a
// file system without chmod, chown, O_TMPFILE or hard links; unmounted when
// the object goes. Mounted stays false where the machine has no fusefat, no
// mkfs.vfat or no /dev/fuse for this user.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TFuseFat {
 public:
  explicit TFuseFat(const std::string& folder) : Image(folder + ".img"), Path(folder) {
    std::filesystem::create_directories(Path);
    Mounted = access("/dev/fuse", R_OK | W_OK) == 0 &&
              Run("truncate -s 4M '" + Image + "' && mkfs.vfat '" + Image + "' && fusefat -o rw+ '" + Image + "' '" +
                  Path + "'");
  }
  ~TFuseFat() {
    if (Mounted) Run("fusermount -u '" + Path + "'");
  }
  TFuseFat(const TFuseFat&) = delete;
  TFuseFat& operator=(const TFuseFat&) = delete;

  std::string Image, Path;
  bool Mounted = false;

 private:
  static bool Run(const std::string& line) { return std::system((line + " >/dev/null 2>&1").c_str()) == 0; }
};

#define ZB_SKIP_WITHOUT_FUSE_FAT(fat) \
  if (!(fat).Mounted) GTEST_SKIP() << "no FAT through FUSE here: fusefat, mkfs.vfat or /dev/fuse is missing or refused"
