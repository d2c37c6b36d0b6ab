// What a save keeps of the file it replaces: its ACL, its extended
// attributes, its hard links, its owner when another user saves it, and the
// file itself when its folder takes no new file; and what a crash during a
// write in place leaves.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/ReplacingFileFixture.h"
#include "support/FuseFat.h"
#include "support/OtherUser.h"
#include "support/ScopedEnvironment.h"

namespace fs = std::filesystem;

namespace {

class ReplacingFileKeepsTest : public ReplacingFileFixture {
 protected:
  void SetUp() override {
    ReplacingFileFixture::SetUp();
    State = Dir + "/state";
    Environment.Set("XDG_STATE_HOME", State.c_str());
  }

  static struct stat StatusOf(const std::string& path) {
    struct stat info{};
    stat(path.c_str(), &info);
    return info;
  }
  // The copies of old contents in the state folder.
  std::vector<std::string> Copies() const { return Entries(State + "/zettlbox"); }
  // The text a command prints, and whether it ran and succeeded.
  static bool Command(const std::string& line, std::string* out = nullptr) {
    FILE* pipe = popen((line + " 2>/dev/null").c_str(), "r");
    if (!pipe) return false;
    std::string text;
    char chunk[512];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, got);
    const bool ok = pclose(pipe) == 0;
    if (out) *out = text;
    return ok;
  }

  // Gives the ACL entries to the file; its ACL as getfacl shows it, or
  // nothing where setfacl is missing or the file system has no ACLs.
  static std::optional<std::string> WithAccessControlList(const std::string& path, const std::string& entries) {
    std::string acl;
    if (!Command("setfacl -m " + entries + " " + path) || !Command("getfacl -cpn " + path, &acl)) return std::nullopt;
    return acl;
  }
  static std::string AccessControlListOf(const std::string& path) {
    std::string acl;
    Command("getfacl -cpn " + path, &acl);
    return acl;
  }

  std::string State;
  TScopedEnvironment Environment;
};

#define SKIP_WITHOUT_ACL(acl) \
  if (!(acl)) GTEST_SKIP() << "no ACL here: setfacl is missing or the file system has no ACLs"


TEST_F(ReplacingFileKeepsTest, TheAccessControlListIsKept) {
  const std::string target = PathOf("geteilt.zbz");
  Put(target, "alt");
  chmod(target.c_str(), 0640);
  const std::optional<std::string> before = WithAccessControlList(target, "u:65534:rw,g::r");
  SKIP_WITHOUT_ACL(before);
  ASSERT_NE(before->find("user:65534:rw-"), std::string::npos) << *before;
  ASSERT_TRUE(Save(target, "neu"));
  EXPECT_EQ(AccessControlListOf(target), *before);
  EXPECT_EQ(StatusOf(target).st_mode & 0777, 0660u);  // the group class shows the ACL's mask
  EXPECT_EQ(Get(target), "neu");
}

TEST_F(ReplacingFileKeepsTest, AFolderDefaultDoesNotWidenAFileWithoutAnAccessControlList) {
  const std::string target = PathOf("privat.zbz");
  Put(target, "alt");
  chmod(target.c_str(), 0600);
  SKIP_WITHOUT_ACL(WithAccessControlList(Dir, "d:u:65534:rw"));
  ASSERT_TRUE(Save(target, "neu"));
  const std::string acl = AccessControlListOf(target);
  EXPECT_EQ(acl.find("65534"), std::string::npos) << acl;
  EXPECT_EQ(StatusOf(target).st_mode & 0777, 0600u);
}

TEST_F(ReplacingFileKeepsTest, ExtendedAttributesAreKept) {
  const std::string target = PathOf("markiert.zbz");
  Put(target, "alt");
  const std::string value = "Zeitungsarchiv";
  if (setxattr(target.c_str(), "user.zettlbox.probe", value.data(), value.size(), 0) != 0)
    GTEST_SKIP() << "no user extended attributes on this file system (" << std::strerror(errno) << ")";
  ASSERT_TRUE(Save(target, "neu"));
  char read[64] = {};
  const ssize_t got = getxattr(target.c_str(), "user.zettlbox.probe", read, sizeof read);
  ASSERT_GT(got, 0);
  EXPECT_EQ(std::string(read, static_cast<size_t>(got)), value);
  EXPECT_EQ(Get(target), "neu");
}

TEST_F(ReplacingFileKeepsTest, HardLinksStayOneFileAndNoCopyRemains) {
  const std::string target = PathOf("a.zbz");
  Put(target, "alt und lang");
  if (link(target.c_str(), PathOf("b.zbz").c_str()) != 0) GTEST_SKIP() << "no hard links on this file system";
  const ino_t inode = StatusOf(target).st_ino;
  ASSERT_TRUE(Save(target, "neu"));
  EXPECT_EQ(Get(PathOf("b.zbz")), "neu");
  EXPECT_EQ(StatusOf(target).st_ino, inode);
  EXPECT_EQ(StatusOf(target).st_nlink, 2u);
  EXPECT_TRUE(Copies().empty());
  // Nothing but the two names in the folder: no hidden file is left.
  EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"a.zbz", "b.zbz", "state"}));
}

TEST_F(ReplacingFileKeepsTest, ACrashWhileWritingInPlaceLeavesTheOldContentsInTheStateFolder) {
  const std::string target = PathOf("a.zbz");
  Put(target, "die alte Fassung, lang");
  if (link(target.c_str(), PathOf("b.zbz").c_str()) != 0) GTEST_SKIP() << "no hard links on this file system";
  const pid_t child = fork();
  if (child == 0) {
    TReplacingFile::OnInPlaceWrite([] { _exit(9); });
    Save(target, "neu");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
  EXPECT_EQ(Get(target), "neu alte Fassung, lang");  // cut short between the new bytes and the cut
  const std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(copies[0].starts_with("a.zbz.~zb")) << copies[0];
  EXPECT_EQ(Get(State + "/zettlbox/" + copies[0]), "die alte Fassung, lang");
}

// Root may write anywhere, so the saver is the user nobody, in a child.
TEST_F(ReplacingFileKeepsTest, AFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "the test makes a user of its own, which needs root";
  const std::string folder = PathOf("geteilt");
  fs::create_directories(folder);
  fs::create_directories(State);
  chmod(Dir.c_str(), 0755);
  chmod(folder.c_str(), 0755);
  ASSERT_EQ(chown(State.c_str(), NobodyUser, NobodyUser), 0);
  const std::string target = folder + "/sammlung.zbz";
  Put(target, "alt");
  ASSERT_EQ(chown(target.c_str(), NobodyUser, NobodyUser), 0);
  chmod(target.c_str(), 0644);
  EXPECT_EQ(RunAsNobody([&] { return access(folder.c_str(), W_OK) != 0 && Save(target, "neu"); }), 0);
  EXPECT_EQ(Get(target), "neu");
  EXPECT_EQ(StatusOf(target).st_uid, NobodyUser);
  EXPECT_TRUE(Copies().empty());
  // A new file there stays refused, and says why.
  EXPECT_EQ(RunAsNobody([&] {
              TReplacingFile file;
              return !file.Open(folder + "/neu.zbz") && file.Failure().Fault == TWriteFault::NoPermission;
            }),
            0);
}

// The shared file of the owner root, saved by the user it is shared with:
// owner, group, mode and ACL stay as they were.
TEST_F(ReplacingFileKeepsTest, AnotherUsersSaveKeepsOwnerGroupAndAccessControlList) {
  if (geteuid() != 0) GTEST_SKIP() << "the test makes a user of its own, which needs root";
  fs::create_directories(State);
  chmod(Dir.c_str(), 01777);
  ASSERT_EQ(chown(State.c_str(), NobodyUser, NobodyUser), 0);
  const std::string target = PathOf("geteilt.zbz");
  Put(target, "alt");
  chmod(target.c_str(), 0640);
  const std::optional<std::string> before = WithAccessControlList(target, "u:65534:rw");
  SKIP_WITHOUT_ACL(before);
  EXPECT_EQ(RunAsNobody([&] { return Save(target, "neu"); }), 0);
  EXPECT_EQ(AccessControlListOf(target), *before);
  EXPECT_EQ(StatusOf(target).st_uid, 0u);
  EXPECT_EQ(StatusOf(target).st_gid, 0u);
  EXPECT_EQ(Get(target), "neu");
}

// A rename refused at the last step (here: the name is a mount point, as a
// file held busy by a server) still ends in the new contents, in place.
TEST_F(ReplacingFileKeepsTest, ARefusedRenameEndsInAWriteInPlace) {
  const std::string target = PathOf("gebunden.zbz"), source = PathOf("quelle.zbz");
  Put(target, "");
  Put(source, "alt, und länger als das neue");
  if (geteuid() != 0 || mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "binding a file over another needs root";
  const bool saved = Save(target, "neu");
  umount(target.c_str());
  EXPECT_TRUE(saved);
  EXPECT_EQ(Get(source), "neu");
  EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"gebunden.zbz", "quelle.zbz", "state"}));
  EXPECT_TRUE(Copies().empty());
}

TEST_F(ReplacingFileKeepsTest, SavesWorkOnFatThroughFuse) {
  TFuseFat fat(PathOf("stick"));
  ZB_SKIP_WITHOUT_FUSE_FAT(fat);
  const std::string target = fat.Path + "/ZEITUNG.ZBZ";
  ASSERT_TRUE(Save(target, "erste Fassung"));
  ASSERT_TRUE(Save(target, "zweite"));
  EXPECT_EQ(Get(target), "zweite");
  EXPECT_EQ(Entries(fat.Path), std::vector<std::string>{"ZEITUNG.ZBZ"});
}

}  // namespace
