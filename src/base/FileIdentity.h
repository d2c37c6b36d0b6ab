#pragma once
// What tells whether a file is still the one this program read or wrote:
// which file it is, its size and time, and a hash of its bytes for file
// systems (network and synced folders) that change identity or time
// without changing the contents.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct TFileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Size = 0;
  int64_t ModifiedNs = 0;  // modification time, nanoseconds since 1970
  uint64_t Hash = 0;       // TContentHash of the bytes
  bool HashKnown = true;   // false: only what stat tells is known

  bool operator==(const TFileIdentity&) const = default;
  // The same file, untouched as far as the file system tells.
  bool SameStat(const TFileIdentity& other) const {
    return Device == other.Device && Inode == other.Inode && Size == other.Size && ModifiedNs == other.ModifiedNs;
  }
};

// The hash a file's identity keeps of its bytes. Its value depends on the
// bytes alone, not on how they are cut into the pieces given to Add, so that
// a file hashed as it is read and one hashed record by record as it is
// written compare. Word-wise, in four independent lanes, so that hashing
// keeps pace with reading the file from memory.
class TContentHash {
 public:
  void Add(const uint8_t* data, size_t n);
  uint64_t Value() const;

  static constexpr size_t StripeSize = 32;

 private:
  void AddStripes(const uint8_t*& data, size_t& n);

  uint64_t Lanes[4] = {0x60ea27eeadc0b5d6ull, 0xbf58476d1ce4e5b9ull, 0ull, 0x61c8864680b583ebull};
  uint8_t Pending[StripeSize] = {};
  size_t PendingSize = 0;
  uint64_t Total = 0;
};

namespace base {

// The file's identity with its hash; nothing when it is missing, no regular
// file or cannot be read.
[[nodiscard]] std::optional<TFileIdentity> IdentifyFile(const std::string& path);
// The same without reading the bytes (HashKnown false).
[[nodiscard]] std::optional<TFileIdentity> StatFile(const std::string& path);
// What stat told, without the hash.
[[nodiscard]] TFileIdentity IdentityOfStat(const struct stat& info);

}  // namespace base
