#include "base/FileAttributes.h"

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string_view>
#include <vector>

namespace base {

namespace {

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool InGroup(gid_t group) {
  if (getegid() == group) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int got = getgroups(count, groups.data());
  for (int i = 0; i < got; ++i)
    if (groups[static_cast<size_t>(i)] == group) return true;
  return false;
}

// The old file's owner and group where this user may give them; when the
// group cannot be kept, the group the file now has gets no more than others.
// True when the group was kept.
[[nodiscard]] bool CopyOwnerAndMode(const struct stat& old, int newFd) {
  mode_t mode = old.st_mode & 0777;
  struct stat now{};
  bool groupKept = true;
  if (fstat(newFd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
    groupKept = fchown(newFd, old.st_uid, old.st_gid) == 0 || fchown(newFd, static_cast<uid_t>(-1), old.st_gid) == 0;
    if (!groupKept) mode = (mode & ~S_IRWXG) | (mode & S_IRWXG & ((mode & S_IRWXO) << 3));
  }
  fchmod(newFd, mode);
  return groupKept;
}

// The group entry gets no more than others, as the mode bits do.
void WithoutGroupRights(acl_t acl) {
  acl_permset_t others = nullptr;
  acl_entry_t entry = nullptr;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag{};
    if (acl_get_tag_type(entry, &tag) == 0 && tag == ACL_OTHER) acl_get_permset(entry, &others);
  }
  for (int which = ACL_FIRST_ENTRY; others && acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag{};
    if (acl_get_tag_type(entry, &tag) != 0 || tag != ACL_GROUP_OBJ) continue;
    acl_permset_t group = nullptr;
    if (acl_get_permset(entry, &group) != 0) continue;
    for (acl_perm_t perm : {ACL_READ, ACL_WRITE, ACL_EXECUTE})
      if (acl_get_perm(others, perm) != 1) acl_delete_perm(group, perm);
    acl_set_permset(entry, group);
  }
}

// The old file's ACL, or none when it has only what its mode says: an ACL
// that the new file took from its folder's default goes then.
void CopyAccessControlList(const std::string& oldPath, int newFd, bool groupKept) {
  acl_t acl = acl_get_file(oldPath.c_str(), ACL_TYPE_ACCESS);
  if (!acl) return;
  mode_t mode = 0;
  if (acl_equiv_mode(acl, &mode) == 0) {
    acl_free(acl);
    struct stat now{};
    if (fstat(newFd, &now) != 0) return;
    acl = acl_from_mode(now.st_mode);
    if (!acl) return;
  } else if (!groupKept) {
    WithoutGroupRights(acl);
  }
  acl_set_fd(newFd, acl);
  acl_free(acl);
}

void CopyExtendedAttributes(const std::string& oldPath, int newFd) {
  const ssize_t size = listxattr(oldPath.c_str(), nullptr, 0);
  if (size <= 0) return;
  std::vector<char> names(static_cast<size_t>(size));
  const ssize_t listed = listxattr(oldPath.c_str(), names.data(), names.size());
  if (listed <= 0) return;
  std::vector<char> value;
  for (size_t at = 0; at < static_cast<size_t>(listed);) {
    const std::string_view name(names.data() + at);
    at += name.size() + 1;
    if (!name.starts_with("user.") && !name.starts_with("security.")) continue;
    const std::string key(name);
    const ssize_t length = getxattr(oldPath.c_str(), key.c_str(), nullptr, 0);
    if (length < 0) continue;
    value.resize(static_cast<size_t>(length));
    const ssize_t got = getxattr(oldPath.c_str(), key.c_str(), value.data(), value.size());
    if (got >= 0) fsetxattr(newFd, key.c_str(), value.data(), static_cast<size_t>(got), 0);
  }
}

}  // namespace

bool MayGiveOwnerAndGroup(const struct stat& old) {
  return geteuid() == 0 || (old.st_uid == geteuid() && InGroup(old.st_gid));
}

void CopyFileAttributes(const struct stat* old, const std::string& oldPath, int newFd) {
  if (!old) {
    fchmod(newFd, NewFileMode());
    return;
  }
  const bool groupKept = CopyOwnerAndMode(*old, newFd);
  if (oldPath.empty()) return;
  CopyAccessControlList(oldPath, newFd, groupKept);
  CopyExtendedAttributes(oldPath, newFd);
}

}  // namespace base
