#pragma once
// What the file system attaches to a file besides its bytes, carried from an
// old file to the new one that takes its place: owner and group where this
// user may give them, the permission bits (without set-user-id, set-group-id
// and sticky bit), the POSIX ACL, and the extended attributes of the user and
// security namespaces. A file system without one of them has none to keep,
// so none of this can fail a save.

#include <sys/stat.h>

#include <string>

namespace base {

// old: the old file's status; oldPath: a name that reaches it (a /proc path
// of a descriptor will do), or empty when there was none, in which case the
// new file gets 0666 less the umask.
void CopyFileAttributes(const struct stat* old, const std::string& oldPath, int newFd);

// Whether this user may give a new file the owner and group of old.
bool MayGiveOwnerAndGroup(const struct stat& old);

}  // namespace base
