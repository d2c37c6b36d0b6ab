#pragma once
// The world the load, save and settings tests run in: a fresh directory that
// is the current one and holds the configuration directory, a state with a
// recording host, and collection files built byte by byte.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Dialog.h"
#include "session/Session.h"
#include "support/FileBytes.h"
#include "support/RecordingHost.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedTest.h"
#include "support/StoreFixture.h"

// The main window as the commands see it: the calls, the labels and the
// title are recorded.
class TFakeHost : public TRecordingHost {
 public:
  void ShowFieldNames() override;

  const TClippingState* State = nullptr;  // whose names the labels show
  std::array<std::string, 6> Labels;
};

// The program's own session on the fake window: its save question answered
// by the scripted user and Yes running the real save. Its category updates
// ("UpdateCategory <previous> <reason>") and its table calls are recorded on
// the window with the window's own calls; the update is the real one.
class TFakeSession : public TSession {
 public:
  explicit TFakeSession(TFakeHost& host);

  bool UpdateCategory(int previous, TCategoryReason reason, TDC* dc) override;
  bool TableOpen() override { return Host.TableOpen(); }
  void ShortenTable() override { Host.ShortenTable(); }
  void CloseTableWindow() override { Host.CloseTableWindow(); }

  TFakeHost& Host;
};

// The state block of a fixture file.
struct TFixtureState {
  uint16_t Position = 1;
  TSearchSettings Search;
  TSortSettings Sort;
  TPrintSettings Print;
  TTableSettings Table;
  std::array<std::string, 6> Names = {"Beitrag", "Thema", "Autor", "Quelle", "Stichworte", "Notiz"};
};

// Settings that differ from the defaults in every record.
TFixtureState SampleFixtureState(uint16_t position);
// Puts the four settings records of the sample into the state.
void TakeSettings(TClippingState& state, const TFixtureState& sample);

// A collection file as this program writes it: code, optional state block,
// the field table, the count (countField when given, else the records') and
// the records.
std::vector<uint8_t> CollectionBytes(std::string_view code, const std::vector<TArticle>& records,
                                     const TFixtureState* state = nullptr,
                                     std::optional<uint16_t> countField = std::nullopt);

// Records whose field 1 reads prefix + " " + n for n = 1..count, field 2 "Thema n".
std::vector<TArticle> NumberedRecords(std::string_view prefix, int count);

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);
// Every entry of a directory, hidden ones included, sorted.
std::vector<std::string> DirectoryEntries(const std::string& directory);

// Puts the records into the full set, current at position 1.
void FillStore(TRecordStore& store, const std::vector<TArticle>& records);

// Driver steps for the file dialogs.
std::function<void(TDialogDriver&)> TypeAndConfirm(std::string name);

class PersistTest : public ScriptedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The state as the program starts, for the next row of a table.
  void ResetState();
  // A path inside the test's directory.
  std::string PathOf(std::string_view name) const { return Dir + "/" + std::string(name); }

  std::string Dir;
  std::string StateDir;  // XDG_STATE_HOME, apart from Dir
  TFakeHost Host;
  TFakeSession Session{Host};
  TClippingState& State = Session.State;
  TScopedEnvironment Environment;  // XDG_CONFIG_HOME and XDG_STATE_HOME inside Dir

 private:
  std::string PreviousDirectory;
};
