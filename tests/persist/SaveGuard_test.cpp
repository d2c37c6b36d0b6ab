// A save never replaces what it would lose without asking: changes another
// process made to the loaded file since, or the records of a file that was
// read only in part. A second instance is told when it loads a held file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "persist/LoadCollection.h"
#include "persist/LoadedFile.h"
#include "persist/PersistFixture.h"
#include "persist/RunningInstances.h"
#include "persist/SaveCollection.h"
#include "platform/MessageBox.h"
#include "support/RowName.h"

namespace {

using Bytes = std::vector<uint8_t>;

// These texts are compared with the boxes the save and the load show, including the \r that
// separates their lines.
const char* const SaveCaption = "..Datenbestand speichern..";
const char* const KeepQuestion = "Soll der bisherige Dateiname für die zu\rspeichernde Datei beibehalten werden?";
// The three answers lead to three ends: replace the file, go on to the file dialog, or give up
// with the records still marked as modified.
const char* const ChangedQuestion =
    "Die Datei wurde seit dem letzten Laden\roder Speichern von einem anderen\rProgramm geändert.\r\r"
    "Ja: trotzdem ersetzen\rNein: unter anderem Namen speichern\rAbbrechen: nicht speichern";
const char* const ReadInPartMessage =
    "Die Datei wurde nicht vollständig geladen\rund wird daher nicht ersetzt.\rBitte wählen Sie einen anderen Namen.";

class SaveGuardTest : public PersistTest {
 protected:
  // The dialog's answer is queued before the call because LoadCollection opens the dialog and
  // finishes before it returns.
  void Load(const std::string& name) {
    User.OnDialog(TypeAndConfirm(name));
    Session.LoadCollection();
  }

  // One more record typed after the load; into the last one when full.
  void AddTyped(std::string_view text) {
    TRecordStore& store = State.Store;
    // With 2 records the new one gets number 3. With a full store Count + 1 exceeds MaxRecords, so
    // the number stays at MaxRecords and field 1 of the last record is overwritten. The template
    // argument is needed because Count + 1 is an int.
    const auto i = std::min<uint16_t>(store.Count(FullSet) + 1, MaxRecords);
    // The record is allocated and filled before the full set grows to include it, so the set does
    // not count an entry that has no record yet.
    store.AllocateRecordAt(i)->SetField(1, text);
    store.ResizeFullSet(i);
    store.SetModified(true);
  }

  // Queues the first question alone, for saves that must not ask whether to replace a changed
  // file.
  void SaveKeepingTheName() {
    User.Expect(TMessageBoxExpectation{KeepQuestion, SaveCaption, MB_YESNOCANCEL | MB_ICONQUESTION, IDYES});
    persist::SaveCollection(State, Host);
  }
};

// Takes the records by value, so the caller's list stays as it was. The added record has only
// field 1 set, like the one AddTyped puts into a store with room left.
std::vector<TArticle> Plus(std::vector<TArticle> records, std::string_view text) {
  TArticle record;
  record.SetField(1, text);
  records.push_back(record);
  return records;
}

// OriginalReplaced and OtherNameWritten describe the disk after the save. With both false nothing
// was saved, and the store must still be marked as modified.
struct TChangesMadeElsewhereAreReplacedOnlyWhenTheUserSaysSoCase {
  const char* Name;
  bool ChangedElsewhere;  // else rewritten with the same bytes, as a synced folder does
  int Answer;             // to the question, when it comes
  bool OriginalReplaced;
  bool OtherNameWritten;
};

void PrintTo(const TChangesMadeElsewhereAreReplacedOnlyWhenTheUserSaysSoCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TChangesMadeElsewhereAreReplacedOnlyWhenTheUserSaysSoCase>
ChangesMadeElsewhereAreReplacedOnlyWhenTheUserSaysSoRows() {
  return {
      {"rewritten with the same bytes, as a synced folder may", false, 0, true, false},
      {"changed elsewhere, Ja replaces it", true, IDYES, true, false},
      {"changed elsewhere, Nein saves under another name", true, IDNO, false, true},
      {"changed elsewhere, Abbrechen saves nothing", true, IDCANCEL, false, false},
  };
}

class ChangesMadeElsewhereAreReplacedOnlyWhenTheUserSaysSo
    : public SaveGuardTest,
      public ::testing::WithParamInterface<TChangesMadeElsewhereAreReplacedOnlyWhenTheUserSaysSoCase> {};

TEST_P(ChangesMadeElsewhereAreReplacedOnlyWhenTheUserSaysSo, Row) {
  const TChangesMadeElsewhereAreReplacedOnlyWhenTheUserSaysSoCase& c = GetParam();
  const std::vector<TArticle> original = NumberedRecords("Satz", 2);
  // Clears a file that would make the FileExists check below pass or fail for the wrong reason.
  // Removing a missing file is no error.
  std::filesystem::remove(PathOf("anders.zbz"));
  // Without the state block the file depends on the records alone, so it can be compared with
  // CollectionBytes without settings.
  State.IncludeState = false;
  WriteFileBytes(PathOf("a.zbz"), CollectionBytes("ZT", original));
  Load("a.zbz");
  AddTyped("Hier getippt");
  // The other process writes a new file in the old one's place.
  const Bytes elsewhere = c.ChangedElsewhere ? CollectionBytes("ZT", Plus(original, "Dort getippt"))
                                             : CollectionBytes("ZT", original);
  std::filesystem::remove(PathOf("a.zbz"));
  WriteFileBytes(PathOf("a.zbz"), elsewhere);

  // The question about the name comes first and the one about the change second. In the row with
  // equal bytes the second is not queued: a new file with the same contents must not count as a
  // change.
  if (c.ChangedElsewhere)
    User.Expect(TMessageBoxExpectation{KeepQuestion, SaveCaption, MB_YESNOCANCEL | MB_ICONQUESTION, IDYES})
        .Expect(TMessageBoxExpectation{ChangedQuestion, SaveCaption, MB_YESNOCANCEL | MB_ICONQUESTION, c.Answer});
  else
    User.Expect(TMessageBoxExpectation{KeepQuestion, SaveCaption, MB_YESNOCANCEL | MB_ICONQUESTION, IDYES});
  if (c.Answer == IDNO) User.OnDialog(TypeAndConfirm("anders"));
  persist::SaveCollection(State, Host);

  const Bytes ours = CollectionBytes("ZT", Plus(original, "Hier getippt"));
  // Unless the user said Ja, a.zbz must hold exactly what the other process wrote, including "Dort
  // getippt". Under Nein, the records typed here go to anders.zbz only.
  EXPECT_EQ(ReadFileBytes(PathOf("a.zbz")), c.OriginalReplaced ? ours : elsewhere);
  EXPECT_EQ(FileExists(PathOf("anders.zbz")), c.OtherNameWritten);
  if (c.OtherNameWritten) {
    EXPECT_EQ(ReadFileBytes(PathOf("anders.zbz")), ours);
  }
  EXPECT_EQ(State.Store.Modified(), !c.OriginalReplaced && !c.OtherNameWritten);
}

INSTANTIATE_TEST_SUITE_P(SaveGuard, ChangesMadeElsewhereAreReplacedOnlyWhenTheUserSaysSo,
                         ::testing::ValuesIn(ChangesMadeElsewhereAreReplacedOnlyWhenTheUserSaysSoRows()), TRowName());

TEST_F(SaveGuardTest, ItsOwnSaveIsNoChangeElsewhere) {
  State.IncludeState = false;
  WriteFileBytes(PathOf("a.zbz"), CollectionBytes("ZT", NumberedRecords("Satz", 2)));
  Load("a.zbz");
  // The first save changes the file that was loaded. The second would take that for a foreign
  // change unless the first had renewed the remembered identity. The file grows from 2 records to
  // 3 and then 4.
  for (const char* typed : {"Erster Nachtrag", "Zweiter Nachtrag"}) {
    AddTyped(typed);
    SaveKeepingTheName();  // no second question
  }
  EXPECT_EQ(ReadFileBytes(PathOf("a.zbz")),
            CollectionBytes("ZT", Plus(Plus(NumberedRecords("Satz", 2), "Erster Nachtrag"), "Zweiter Nachtrag")));
}

// A recovery file of an older build kept the loaded file's identity with a
// hash of another kind: what stat tells still holds, a rewrite counts as a
// change.
TEST_F(SaveGuardTest, AnIdentityWithoutItsHashTakesARewrittenFileAsChanged) {
  const Bytes bytes = CollectionBytes("ZT", NumberedRecords("Satz", 2));
  WriteFileBytes(PathOf("a.zbz"), bytes);
  const TLoadedFile hashed{PathOf("a.zbz"), base::IdentifyFile(PathOf("a.zbz")), true};
  ASSERT_TRUE(hashed.Identity);
  TLoadedFile statOnly = hashed;
  // A copy that differs in this flag alone, so any different verdict below comes from the hash
  // being unusable.
  statOnly.Identity->HashKnown = false;
  EXPECT_EQ(persist::CheckSaveTarget(hashed, PathOf("a.zbz")), TSaveTarget::Free);
  EXPECT_EQ(persist::CheckSaveTarget(statOnly, PathOf("a.zbz")), TSaveTarget::Free);

  // Same bytes, but a new file, so what stat tells no longer matches. With a hash the contents
  // decide and the target is free; without one the rewrite has to count as a change.
  std::filesystem::remove(PathOf("a.zbz"));
  WriteFileBytes(PathOf("a.zbz"), bytes);
  EXPECT_EQ(persist::CheckSaveTarget(hashed, PathOf("a.zbz")), TSaveTarget::Free);
  EXPECT_EQ(persist::CheckSaveTarget(statOnly, PathOf("a.zbz")), TSaveTarget::ChangedOutside);
}

// LoadMessage is the box that ends the partial load. AbortFromCall is 0 in the row that stops at
// the record limit instead of at an abort.
struct TAFileReadInPartIsNeverReplacedCase {
  const char* Name;
  int Records;
  int AbortFromCall;
  TMessageBoxExpectation LoadMessage;
};

void PrintTo(const TAFileReadInPartIsNeverReplacedCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TAFileReadInPartIsNeverReplacedCase> AFileReadInPartIsNeverReplacedRows() {
  return {
      {"load stopped by the abort key", 20, 2,
       {"Manueller Abbruch des Ladevorgangs!", "..Datensätze laden..", MB_ICONINFORMATION, IDOK}},
      {"records beyond the 500th left unread", 600, 0,
       {"Sie haben die Obergrenze an \rDatensätzen (500) erreicht.\rKeine weitere Aufnahme von\rneuen Daten "
        "möglich!",
        "..Datei laden..", MB_ICONINFORMATION, IDOK}},
  };
}

class AFileReadInPartIsNeverReplaced
    : public SaveGuardTest,
      public ::testing::WithParamInterface<TAFileReadInPartIsNeverReplacedCase> {};

TEST_P(AFileReadInPartIsNeverReplaced, Row) {
  const TAFileReadInPartIsNeverReplacedCase& c = GetParam();
  std::filesystem::remove(PathOf("teil.zbz"));
  State.IncludeState = false;
  const Bytes original = CollectionBytes("ZT", NumberedRecords("Satz", c.Records));
  WriteFileBytes(PathOf("gross.zbz"), original);
  User.OnDialog(TypeAndConfirm("gross.zbz")).Expect(c.LoadMessage);
  if (c.AbortFromCall) User.AbortFromCall(User.AbortCalls() + c.AbortFromCall);
  Session.LoadCollection();
  // The abort ends here, before the saves, which would otherwise be stopped by it as well and
  // never reach the refusal.
  User.SetAbort(nullptr);
  // The precondition of the test: the store holds fewer records than the file, for instance 500 of
  // 600. Otherwise nothing could be lost and the rest would be pointless.
  ASSERT_LT(State.Store.Count(FullSet), c.Records);
  AddTyped("Neu");

  // Yes to the old name leads to the refusal and then to the file dialog. Cancelling there must
  // leave the file of all the original records untouched.
  User.Expect(TMessageBoxExpectation{KeepQuestion, SaveCaption, MB_YESNOCANCEL | MB_ICONQUESTION, IDYES})
      .Expect(TMessageBoxExpectation{ReadInPartMessage, SaveCaption, MB_ICONINFORMATION, IDOK})
      .OnDialog([](TDialogDriver& d) { d.Click(IDCANCEL); });
  persist::SaveCollection(State, Host);
  EXPECT_EQ(ReadFileBytes(PathOf("gross.zbz")), original);
  // Chosen again in the dialog, it is refused again; another name is taken.
  User.Expect(TMessageBoxExpectation{KeepQuestion, SaveCaption, MB_YESNOCANCEL | MB_ICONQUESTION, IDNO})
      .OnDialog(TypeAndConfirm("gross"))
      .Expect(TMessageBoxExpectation{ReadInPartMessage, SaveCaption, MB_ICONINFORMATION, IDOK})
      .OnDialog(TypeAndConfirm("teil"));
  // Four steps in one call: No, the same name typed again, the refusal, and a new name. The dialog
  // has to come back after the refusal, and only teil.zbz is written and becomes the current name.
  persist::SaveCollection(State, Host);
  EXPECT_EQ(ReadFileBytes(PathOf("gross.zbz")), original);
  EXPECT_TRUE(FileExists(PathOf("teil.zbz")));
  EXPECT_EQ(State.CurrentFileName, PathOf("teil.zbz"));
}

INSTANTIATE_TEST_SUITE_P(SaveGuard, AFileReadInPartIsNeverReplaced,
                         ::testing::ValuesIn(AFileReadInPartIsNeverReplacedRows()), TRowName());

// A process of this machine that has ended and been reaped.
int32_t GoneProcess() {
  // The child leaves through _exit, which skips the exit handlers and buffered output it inherited
  // from the test program. waitpid is needed because an ended child keeps its process entry until
  // its parent has collected it.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

void WriteRunningRecord(const std::string& dir, const THeldFile& held) {
  std::filesystem::create_directories(dir);
  const std::string bytes = persist::EncodeRunningRecord(held);
  // dir must end in a slash, as what base::StateDirectory returns does here, because the file name
  // is appended directly.
  WriteFileBytes(dir + "running-" + std::to_string(held.Holder.Pid), Bytes(bytes.begin(), bytes.end()));
}

TEST_F(SaveGuardTest, ALoadIsToldWhenARunningInstanceHoldsTheFile) {
  WriteFileBytes(PathOf("a.zbz"), CollectionBytes("ZT", NumberedRecords("Satz", 2)));
  const std::string dir = base::StateDirectory();
  const int32_t gone = GoneProcess();
  WriteRunningRecord(dir, {base::MarkOfProcess(gone), 0, 0, PathOf("a.zbz")});
  // The parent is a process certain to differ from this one and to be running, so it can play the
  // other instance. Both records name the same file; only the parent's may be reported.
  const int32_t parent = static_cast<int32_t>(getppid());
  WriteRunningRecord(dir, {base::MarkOfProcess(parent), 0, 0, PathOf("a.zbz")});

  // The text contains the parent's process number, so a load that reported the ended process
  // instead would not match.
  User.OnDialog(TypeAndConfirm("a.zbz"))
      .Expect(TMessageBoxExpectation{"Diese Datei ist bereits in einem anderen\rZettlbox-Fenster geöffnet (Prozess " +
                                         std::to_string(parent) +
                                         ").\rÄnderungen, die dort gespeichert werden,\rersetzt ein Speichern hier "
                                         "nur nach Rückfrage.",
                                     "..Datei laden..", MB_ICONINFORMATION, IDOK});
  Session.LoadCollection();
  EXPECT_EQ(State.Store.Count(FullSet), 2);
  EXPECT_FALSE(FileExists(dir + "running-" + std::to_string(gone))) << "the gone instance's record stays";
  // This instance's own record names the file now.
  const std::optional<THeldFile> own =
      persist::DecodeRunningRecord([&] {
        const Bytes b = ReadFileBytes(dir + "running-" + std::to_string(getpid()));
        return std::string(b.begin(), b.end());
      }());
  ASSERT_TRUE(own);
  EXPECT_EQ(own->Path, PathOf("a.zbz"));
  // The holder is compared as a whole mark and not by its process number alone.
  EXPECT_EQ(own->Holder, base::OwnProcessMark());
  persist::ForgetHeldFile();
}

// Reads the file anew on each call, so it shows what is on disk now and not what this process
// remembers.
std::optional<THeldFile> OwnRecord() {
  const Bytes b = ReadFileBytes(base::StateDirectory() + "running-" + std::to_string(getpid()));
  return persist::DecodeRunningRecord(std::string(b.begin(), b.end()));
}

TEST_F(SaveGuardTest, AfterASaveTheOwnRecordNamesTheFileAsSaved) {
  State.IncludeState = false;
  WriteFileBytes(PathOf("a.zbz"), CollectionBytes("ZT", NumberedRecords("Satz", 2)));
  Load("a.zbz");
  AddTyped("Hier getippt");
  SaveKeepingTheName();
  struct stat saved{};
  // Asked after the save, since the record must describe the file as it is now. A record still
  // carrying the values from the load would point to the file that was replaced.
  ASSERT_EQ(stat(PathOf("a.zbz").c_str(), &saved), 0);
  const std::optional<THeldFile> own = OwnRecord();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->Path, PathOf("a.zbz"));
  EXPECT_EQ(own->Device, saved.st_dev);
  EXPECT_EQ(own->Inode, saved.st_ino) << "the save gave the file a new inode";
  // The held file belongs to the process and not to the fixture, so it is given up here before the
  // next test runs.
  persist::ForgetHeldFile();
}

struct TRemovedFromOutsideCase {
  const char* Name;
  bool WholeFolder;  // else the record alone
};

void PrintTo(const TRemovedFromOutsideCase& c, std::ostream* out) { *out << c.Name; }

class AnOwnRecordRemovedFromOutside : public SaveGuardTest,
                                      public ::testing::WithParamInterface<TRemovedFromOutsideCase> {};

// The same file is loaded twice with its record deleted in between. A load that skipped the
// writing because it already holds this path would fail here.
TEST_P(AnOwnRecordRemovedFromOutside, IsWrittenAgainByTheNextLoadOfTheSameFile) {
  State.IncludeState = false;
  WriteFileBytes(PathOf("a.zbz"), CollectionBytes("ZT", NumberedRecords("Satz", 2)));
  Load("a.zbz");
  const std::string own = base::StateDirectory() + "running-" + std::to_string(getpid());
  ASSERT_TRUE(FileExists(own));
  // remove_all deletes a single file as well as a folder with its contents, so one call serves
  // both rows. In the second row the folder has to be created again too.
  std::filesystem::remove_all(GetParam().WholeFolder ? base::StateDirectory() : own);
  // The store already holds records at the second load, hence the question whether to append. No
  // replaces them with those of the file.
  User.OnDialog(TypeAndConfirm("a.zbz"))
      .Expect(TMessageBoxExpectation{"Sollen die zu ladenden Daten an den\rbestehenden Datenbestand angehängt werden?",
                                     "..Datei laden..", MB_YESNOCANCEL | MB_ICONQUESTION, IDNO});
  Session.LoadCollection();
  // Must be an ASSERT, since the next line dereferences the optional.
  ASSERT_TRUE(OwnRecord());
  EXPECT_EQ(OwnRecord()->Path, PathOf("a.zbz"));
  persist::ForgetHeldFile();
}

INSTANTIATE_TEST_SUITE_P(SaveGuard, AnOwnRecordRemovedFromOutside,
                         ::testing::Values(TRemovedFromOutsideCase{"the_record", false},
                                           TRemovedFromOutsideCase{"the_whole_state_folder", true}),
                         TRowName());

}  // namespace
