/*
 * Tells files apart by what stat reports and by a streaming 64-bit hash of their bytes.
 * IdentifyFile opens the file through OpenFileForReading, feeds the descriptor to TContentHash
 * piece by piece and joins the result to the stat fields taken from that same descriptor. Add
 * holds bytes short of a stripe in Pending, so stripes fall at the same offsets however the input
 * is cut; Value changes nothing, so more Add calls may follow it.
 */
#include "base/FileIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/FileSystem.h"

namespace {

constexpr uint64_t Prime1 = 0x9e3779b97f4a7c15ull;
constexpr uint64_t Prime2 = 0xbf58476d1ce4e5b9ull;
constexpr uint64_t Prime3 = 0x94d049bb133111ebull;

// Little-endian, so that the hash a file keeps is the same on every host.
uint64_t WordAt(const uint8_t* bytes) {
  // Copied rather than read through a cast pointer, since a stripe may start at any address once
  // Add has used up part of a piece.
  uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

uint64_t Round(uint64_t lane, uint64_t word) { return std::rotl(lane + word * Prime2, 31) * Prime1; }

// The non-blocking descriptor of a regular file has its bytes at hand; a
// short read only ends at the end of the file or on an error.
std::optional<uint64_t> HashOfFile(int fd) {
  std::vector<uint8_t> buffer(64 * 1024);
  TContentHash hash;
  for (;;) {
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n == 0) return hash.Value();
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    hash.Add(buffer.data(), static_cast<size_t>(n));
  }
}

}  // namespace

// Takes every whole stripe at data, leaving the rest of n.
void TContentHash::AddStripes(const uint8_t*& data, size_t& n) {
  uint64_t l0 = Lanes[0], l1 = Lanes[1], l2 = Lanes[2], l3 = Lanes[3];
  for (; n >= StripeSize; data += StripeSize, n -= StripeSize) {
    l0 = Round(l0, WordAt(data));
    l1 = Round(l1, WordAt(data + 8));
    l2 = Round(l2, WordAt(data + 16));
    l3 = Round(l3, WordAt(data + 24));
  }
  Lanes[0] = l0, Lanes[1] = l1, Lanes[2] = l2, Lanes[3] = l3;
}

void TContentHash::Add(const uint8_t* data, size_t n) {
  Total += n;
  // Adding 20 bytes and then 50 takes 12 to fill Pending, runs that stripe, takes one more
  // straight from data and keeps 6: the same two stripes and rest as 70 bytes at once.
  if (PendingSize > 0) {
    const size_t taken = std::min(n, StripeSize - PendingSize);
    std::memcpy(Pending + PendingSize, data, taken);
    PendingSize += taken;
    data += taken;
    n -= taken;
    // Still short of a stripe: going on would set PendingSize to n, now 0, and lose the bytes
    // held.
    if (PendingSize < StripeSize) return;
    const uint8_t* stripe = Pending;
    size_t whole = StripeSize;
    AddStripes(stripe, whole);
    PendingSize = 0;
  }
  AddStripes(data, n);
  if (n > 0) std::memcpy(Pending, data, n);
  PendingSize = n;
}

uint64_t TContentHash::Value() const {
  uint64_t hash = std::rotl(Lanes[0], 1) + std::rotl(Lanes[1], 7) + std::rotl(Lanes[2], 12) + std::rotl(Lanes[3], 18);
  for (const uint64_t lane : Lanes) hash = (hash ^ Round(0, lane)) * Prime1 + Prime3;
  hash += Total;
  size_t at = 0;
  // With 13 bytes pending, one word of 8 goes in here and the last 5 singly below.
  for (; at + 8 <= PendingSize; at += 8) hash = std::rotl(hash ^ Round(0, WordAt(Pending + at)), 27) * Prime1 + Prime3;
  for (; at < PendingSize; ++at) hash = std::rotl(hash ^ (Pending[at] * Prime3), 11) * Prime1;
  hash ^= hash >> 30;
  hash *= Prime2;
  hash ^= hash >> 27;
  hash *= Prime3;
  return hash ^ (hash >> 31);
}

namespace base {

std::optional<TFileIdentity> StatFile(const std::string& path) {
  struct stat info{};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return IdentityOfStat(info);
}

TFileIdentity IdentityOfStat(const struct stat& info) {
  TFileIdentity identity;
  identity.Device = info.st_dev;
  identity.Inode = info.st_ino;
  identity.Size = static_cast<uint64_t>(info.st_size);
  identity.ModifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  // Cleared because the default is true. operator== compares this flag too, so such an identity
  // equals none that has a hash; SameStat compares the two kinds.
  identity.HashKnown = false;
  return identity;
}

std::optional<TFileIdentity> IdentifyFile(const std::string& path) {
  const TReadableFile file = OpenFileForReading(path);
  if (file.Status != TReadOpen::Opened) return std::nullopt;
  const std::optional<uint64_t> hash = HashOfFile(file.Fd);
  close(file.Fd);
  if (!hash) return std::nullopt;
  TFileIdentity identity = file.Identity;
  identity.Hash = *hash;
  identity.HashKnown = true;
  return identity;
}

}  // namespace base
