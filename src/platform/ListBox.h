#pragma once
// A list of texts with one selected entry.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Control.h"

// List box styles.
constexpr unsigned LBS_SORT = 0x0002;
constexpr unsigned LBS_NOTIFY = 0x0001;
constexpr unsigned LBS_STANDARD = LBS_SORT | LBS_NOTIFY;
// Entries are file names, the file system's own bytes, shown as SS_FILENAME
// shows them and sorted by CompareFileNames.
constexpr unsigned LBS_FILENAMES = 0x0004;

// A sorted list inserts by lstrcmpi (the language's order, ignoring case).
// Entries keep their bytes exactly. LBN_SELCHANGE comes when the user changes
// the selection, LBN_DBLCLK on a double click; never when the program
// selects. Its text is that of the selected entry.
class TListBox : public TControl {
 public:
  TListBox(TWindow* parent, int id, int x, int y, int w, int h, unsigned style = LBS_STANDARD);
  TListBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
           unsigned style);

  int AddString(std::string_view ansi);  // the index where it went
  [[nodiscard]] bool DeleteString(int index);
  void ClearList();
  int GetCount() const;
  std::string GetString(int index) const;  // empty when out of range
  std::vector<std::string> Strings() const;
  int GetSelIndex() const;  // -1: none
  [[nodiscard]] bool SetSelIndex(int index);  // -1 clears; false when out of range
  // The selected text, at most bufferSize - 1 characters; empty when none.
  std::string GetSelString(size_t bufferSize = 256) const;
  // Selects the first entry that begins with prefix, ignoring case; its index
  // or -1 (the selection is then unchanged).
  int SelectString(std::string_view prefix);
  // The user's selection and double click, for tests and scripts.
  void UserSelect(int index);
  void UserDoubleClick(int index);
  // A press and release of the left mouse button on the entry.
  void UserClick(int index);

 private:
  std::string CurrentText() const override;
};
