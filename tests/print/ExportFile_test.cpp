// Export files go through the program's one writer: a link at the chosen
// name is written through where it is safe, the permissions stay, and
// nothing but the file is left beside it.
#include "PrintFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/MessageBox.h"

namespace {

namespace fs = std::filesystem;

// The tests judge a run by what lies on disk afterwards and by the messages expected of User,
// since Export itself reports nothing back.
class ExportFileTest : public PrintTest {
 protected:
  // The first three articles as a list, into path.
  void Export(const std::string& path) {
    TPrintSettings s = PlainSettings(TPrintFormat::List, TPrintTarget::AnsiFile);
    s.Fields[0] = 1;
    s.RangeEnd = 3;
    const std::optional<TPrintJob> job = print::PreparePrintJob(s, Records, DefaultNames());
    ASSERT_TRUE(job);
    TPrintOutput output;
    output.ChooseExportFile = [path](std::string& chosen) {
      chosen = path;
      return true;
    };
    static_cast<void>(print::RunPrintJob(s, *job, Records, DefaultNames(), output));  // the file and the messages tell
  }
  std::vector<std::string> Entries(const std::string& folder) const {
    std::vector<std::string> names;
    // A link counts as an entry under its own name. The iterator gives no fixed order, so the
    // names are sorted before they are compared.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static const std::string& ThreeArticles() {
    // ANSI bytes. The literals break after \xFC and \xF6 because the letters c and f behind them
    // would be read as further hex digits.
    static const std::string text = "Stadtrat beschlie\xDFt Haushalt\r\nNeue Br\xFC" "cke er\xF6" "ffnet\r\nStreik im Hafen\r\n";
    return text;
  }
};

TEST_F(ExportFileTest, ALinkStaysAndItsFileTakesTheTextWithItsPermissions) {
  fs::create_directory(Dir + "/echt");
  std::ofstream(Dir + "/echt/liste.ans") << "alt";
  // 04640 is 0640 plus the set-user-id bit, so the check for 0640 below shows that the ordinary
  // bits stay and this one goes.
  ASSERT_EQ(chmod((Dir + "/echt/liste.ans").c_str(), 04640), 0);
  // The target is relative and resolves from the folder of the link, not from the working
  // directory.
  fs::create_symlink("echt/liste.ans", Dir + "/liste.ans");
  Export(Dir + "/liste.ans");
  EXPECT_TRUE(fs::is_symlink(Dir + "/liste.ans"));
  EXPECT_EQ(ReadFileBytes(Dir + "/echt/liste.ans"), ThreeArticles());
  struct stat info{};
  ASSERT_EQ(stat((Dir + "/echt/liste.ans").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "without the set-user-id bit";
  EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"echt", "liste.ans"}));
  EXPECT_EQ(Entries(Dir + "/echt"), std::vector<std::string>{"liste.ans"});
}

TEST_F(ExportFileTest, ALinkPlantedInASharedFolderIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "a link of another user needs root";
  const std::string shared = Dir + "/geteilt";
  fs::create_directory(shared);
  // The folder is writable for all with the sticky bit, and its owner 4401 is neither the running
  // user nor the owner of the link, 4402.
  ASSERT_EQ(chown(shared.c_str(), 4401, 4401), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  std::ofstream(Dir + "/fremd.ans") << "alt";
  fs::create_symlink(Dir + "/fremd.ans", shared + "/liste.ans");
  // lchown changes the link itself; chown would follow it to fremd.ans.
  ASSERT_EQ(lchown((shared + "/liste.ans").c_str(), 4402, 4402), 0);
  User.Expect("Angegebene Datei kann nicht\rgeschrieben werden!");
  Export(shared + "/liste.ans");
  EXPECT_EQ(ReadFileBytes(Dir + "/fremd.ans"), "alt");
  EXPECT_EQ(Entries(shared), std::vector<std::string>{"liste.ans"});
}

}  // namespace
