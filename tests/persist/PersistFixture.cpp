/*
 * Sets up and tears down the directories, state and recording window the persistence tests share,
 * and supplies the records and file contents they work on. Fixture files are assembled field by
 * field instead of by the program's writer, so that writer can be checked against them. Session
 * and window look at one state: the session passes its address to the window, which reads the
 * field names through it. A test fills the store, runs the program's code and compares bytes,
 * directory entries or recorded calls; a table test calls ResetState between rows.
 */
#include "persist/PersistFixture.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "format/ReplacingFileWriter.h"
// The base class holds State, so it exists by the time its address is handed over. The host must
// be constructed first and outlive the session; PersistTest declares them in that order.
TFakeSession::TFakeSession(TFakeHost& host) : TSession(host), Host(host) { host.State = &State; }

bool TFakeSession::UpdateCategory(int previous, TCategoryReason reason, TDC* dc) {
  // Recorded before the real update runs, so this entry stands ahead of whatever the update itself
  // records on the host.
  Host.Record("UpdateCategory " + std::to_string(previous) + " " + std::to_string(static_cast<int>(reason)));
  return TSession::UpdateCategory(previous, reason, dc);
}

void TFakeHost::ShowFieldNames() {
  for (int k = 1; k <= 6; ++k) Labels[k - 1] = std::string(State->FieldNames.Get(State->Category, k));
}

TFixtureState SampleFixtureState(uint16_t position) {
  TFixtureState state;
  state.Position = position;
  std::snprintf(state.Search.Text, sizeof state.Search.Text, "Bonn");
  state.Search.WholeWords = 1;
  state.Sort.UseQuicksort = 0;
  state.Sort.UseHeapsort = 1;
  state.Sort.Keys[0] = 3;
  std::snprintf(state.Print.Title, sizeof state.Print.Title, "Meine Liste #D!");
  state.Print.Copies = 2;
  state.Table.ToRecord = 9;
  state.Table.LineNumbers = 0;
  return state;
}

std::vector<uint8_t> CollectionBytes(std::string_view code, const std::vector<TArticle>& records,
                                     const TFixtureState* state, std::optional<uint16_t> countField) {
  TFileBytes file;
  file.Text("Zettlbox").Text("_01.30_").Text(code).Byte(0x1A).Byte(state ? 1 : 0);
  // The flag byte above and this block depend on the same pointer, so they agree.
  if (state) {
    file.Word(state->Position).SettingsRecords(*state).Byte(20);
    for (const std::string& name : state->Names) file.Slot(name, 21);
  }
  file.Byte(6).Byte(80).Byte(80).Byte(40).Byte(60).Byte(60).Byte(60);
  // A countField lets the count contradict the content: 5 with three records gives a file that
  // promises two more than it holds.
  file.Word(countField.value_or(static_cast<uint16_t>(records.size())));
  for (const TArticle& record : records) file.Block(record.Bytes, 386);
  return file.Bytes;
}

std::vector<TArticle> NumberedRecords(std::string_view prefix, int count) {
  std::vector<TArticle> records;
  for (int n = 1; n <= count; ++n) {
    const std::string first = std::string(prefix) + " " + std::to_string(n);
    const std::string second = "Thema " + std::to_string(n);
    records.push_back(ArticleOf({first, second}));
  }
  return records;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, the same as an empty file.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

std::vector<std::string> DirectoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  // The iterator's order is unspecified; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

void FillStore(TRecordStore& store, const std::vector<TArticle>& records) {
  store.DiscardAll();
  for (size_t i = 0; i < records.size(); ++i) {
    // Store positions count from 1, the vector from 0.
    TArticle* record = store.AllocateRecordAt(static_cast<uint16_t>(i + 1));
    ASSERT_NE(record, nullptr);
    *record = records[i];
  }
  store.ResizeFullSet(static_cast<uint16_t>(records.size()));
  // Position 0 stands for no current record in an empty set.
  store.MoveTo(FullSet, records.empty() ? 0 : 1);
}

std::function<void(TDialogDriver&)> TypeAndConfirm(std::string name) {
  // The name is captured by value because the step runs after this function has returned.
  return [name](TDialogDriver& dialog) {
    dialog.Type(100, name);
    dialog.Click(1);
  };
}

void PersistTest::ResetState() {
  State.Store.DiscardAll();
  State.Store.SetModified(false);
  State.Category = 1;
  State.FieldNames = TFieldNames();
  State.FieldNamesChanged = false;
  State.CurrentFileName.clear();
  State.IncludeState = true;
  State.OwnCategoryOnly = false;
  State.Search = TSearchSettings::Defaults();
  State.Sort = TSortSettings::Defaults();
  State.Print = TPrintSettings::Defaults();
  State.Table = TTableSettings::Defaults();
  State.RebuildDialogData();
  // Cleared last, so nothing the steps above may have recorded shows up in the next row.
  Host.Calls.clear();
  Host.Caption.clear();
  Host.Labels = {};
}

void TakeSettings(TClippingState& state, const TFixtureState& sample) {
  state.Search = sample.Search;
  state.Sort = sample.Sort;
  state.Print = sample.Print;
  state.Table = sample.Table;
}

void PersistTest::SetUp() {
  char pattern[] = "/tmp/zb_persist_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  Dir = pattern;
  PreviousDirectory = std::filesystem::current_path().string();
  std::filesystem::current_path(Dir);
  Environment.Set("XDG_CONFIG_HOME", (Dir + "/config").c_str());
  // A second directory keeps state files out of listings of Dir.
  char state[] = "/tmp/zb_persist_state_XXXXXX";
  ASSERT_NE(mkdtemp(state), nullptr);
  StateDir = state;
  Environment.Set("XDG_STATE_HOME", StateDir.c_str());
}

void PersistTest::TearDown() {
  ScriptedTest::TearDown();
  for (const std::string& problem : TakeScriptProblems()) ADD_FAILURE() << problem;
  // Both switches are static and would otherwise carry over into the next test.
  TRecordStore::SimulateLowMemory(false);
  TReplacingFileWriter::SimulateDiskFullAfter(std::nullopt);
  // Leave Dir before it is deleted.
  std::filesystem::current_path(PreviousDirectory);
  std::error_code ignored;
  // A test may have taken write permission from Dir, which would keep its entries from being
  // removed.
  std::filesystem::permissions(Dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(Dir, ignored);
  std::filesystem::remove_all(StateDir, ignored);
}
