#pragma once
// What tells whether a file is still the one this program read or wrote:
// which file it is, its size and time, and a hash of its bytes for file
// systems (network and synced folders) that change identity or time
// without changing the contents.

#include <cstdint>
#include <optional>
#include <string>

struct TFileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Size = 0;
  int64_t ModifiedNs = 0;  // modification time, nanoseconds since 1970
  uint64_t Hash = 0;       // FNV-1a over the bytes

  bool operator==(const TFileIdentity&) const = default;
  // The same file, untouched as far as the file system tells.
  bool SameStat(const TFileIdentity& other) const {
    return Device == other.Device && Inode == other.Inode && Size == other.Size && ModifiedNs == other.ModifiedNs;
  }
};

// The file's identity with its hash; nothing when it is missing, no regular
// file or cannot be read.
[[nodiscard]] std::optional<TFileIdentity> IdentifyFile(const std::string& path);
// The same without reading the bytes (Hash 0).
[[nodiscard]] std::optional<TFileIdentity> StatFile(const std::string& path);

// The hash IdentifyFile gives for these bytes.
uint64_t HashBytes(const uint8_t* data, size_t n, uint64_t hash = 14695981039346656037ull);
