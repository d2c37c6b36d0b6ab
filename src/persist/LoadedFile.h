#pragma once
// The file the collection was last read from or written to, as it was then,
// so that a save never replaces what another process wrote since without
// asking, and never replaces a file that was read only in part.

#include <optional>
#include <string>

#include "base/FileIdentity.h"

struct TLoadedFile {
  std::string Path;  // empty: no file read or written yet
  std::optional<TFileIdentity> Identity;
  bool Complete = false;  // every record of the file came into the store

  bool operator==(const TLoadedFile&) const = default;
};

enum class [[nodiscard]] TSaveTarget {
  Free,            // not the loaded file, or that file as it was
  ChangedOutside,  // the loaded file, changed by someone else since
  ReadInPart,      // the loaded file, whose records were not all read
};

namespace persist {
// What replacing target would do to the loaded file. The file's identity,
// size and time decide first; when they differ, its bytes are compared, as a
// synced or network folder may rewrite a file unchanged. A target that no
// longer exists is Free.
[[nodiscard]] TSaveTarget CheckSaveTarget(const TLoadedFile& loaded, const std::string& target);
}  // namespace persist
