#include "persist/FileDialogs.h"

#include <algorithm>
#include <vector>

#include "base/Charset.h"
#include "base/FileSystem.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

namespace persist {

namespace {

using enum TControlKind;

constexpr unsigned ListStyle = LBS_SORT | LBS_NOTIFY | LBS_FILENAMES;
constexpr unsigned DirectoryStyle = SS_CUTATSTART | SS_FILENAME;
constexpr unsigned NameFieldStyle = ES_BORDER | ES_AUTOHSCROLL;
// Counts the dot, so ".zbz" just fits.
constexpr size_t DefaultExtensionLimit = 4;

constexpr TControlTemplate OpenControls[] = {
    {Static, -1, "Datei&name:", 7, 9, 36, 10},
    {Edit, FileNameField, "", 49, 7, 98, 12, NameFieldStyle},
    {Static, -1, "Verzeichnis:", 7, 21, 40, 10},
    {Static, DirectoryText, "", 49, 21, 98, 10, DirectoryStyle},
    {Static, -1, "&Dateien:", 7, 34, 64, 9},
    {ListBox, FileList, "", 7, 45, 64, 82, ListStyle},
    {Static, -1, "&Verzeichnisse:", 82, 34, 64, 9},
    {ListBox, DirectoryList, "", 82, 45, 64, 82, ListStyle},
    {DefPushButton, IDOK, "&Laden", 153, 6, 50, 14},
    {PushButton, IDCANCEL, "&Abbrechen", 153, 24, 50, 14},
    {Icon, 104, "QZ_ICON", 171, 78, 16, 16},
    {CheckBox, IncludeStateBox, "&Zustand", 160, 47, 40, 12, 0, "Zustand laden"},
    {Static, -1, "laden", 170, 59, 25, 8},
};

constexpr TControlTemplate SaveControls[] = {
    {Static, -1, "Datei&name:", 7, 9, 36, 10},
    {Edit, FileNameField, "", 49, 7, 98, 12, NameFieldStyle},
    {Static, -1, "Verzeichnis:", 7, 21, 40, 10},
    {Static, DirectoryText, "", 49, 21, 98, 10, DirectoryStyle},
    {Static, -1, "&Dateien:", 7, 34, 64, 9},
    {ListBox, FileList, "", 7, 45, 64, 82, ListStyle},
    {Static, -1, "&Verzeichnisse:", 82, 34, 64, 9},
    {ListBox, DirectoryList, "", 82, 45, 64, 82, ListStyle},
    {DefPushButton, IDOK, "&Speichern", 153, 6, 50, 14},
    {PushButton, IDCANCEL, "&Abbrechen", 153, 24, 50, 14},
    {Icon, 104, "QZ_ICON", 170, 79, 16, 16},
    {CheckBox, IncludeStateBox, "&Zustand", 159, 47, 40, 12, 0, "Zustand sichern"},
    {Static, -1, "sichern", 168, 60, 29, 8},
};

const TDialogTemplate OpenTemplate{"FileOpen", "Datei laden", 54, 42, 209, 133, DS_SYSMENU, OpenControls};
const TDialogTemplate SaveTemplate{"FileSave", "Datei speichern als", 54, 42, 209, 133, DS_SYSMENU, SaveControls};

// A path that ends in '/' gives an empty name, which ListAndShow refuses as a pattern.
std::string NamePart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// From the first '.' of the name part on; empty when it has none.
std::string ExtensionOf(const std::string& path) {
  // Looking only at the name keeps a dot in a directory out of it: "a.b/c" has no extension, and
  // "a.b/c.d.e" has ".d.e".
  const std::string name = NamePart(path);
  const size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool HasWildcard(const std::string& path) { return path.find_first_of("*?") != std::string::npos; }

// The lists and the directory show the file system's names as they are; the
// name field holds ANSI, where a character that code page 1252 lacks is
// shown as '?' and the real name is kept aside.
std::string Shown(const std::string& name) { return base::Ansi(name); }

// "~" and "~/..." name the home directory, as in a shell.
std::string WithHome(const std::string& path) {
  if (path != "~" && !path.starts_with("~/")) return path;
  const std::string home = base::HomeDirectory();
  return home.empty() ? path : home + path.substr(1);
}

// The captions of the messages that the dialogs show themselves.
constexpr std::string_view OpenMessageCaption = "..Datei laden..";
constexpr std::string_view SaveMessageCaption = "..Datei speichern..";

// The state of one run of either dialog. Files and Directories run parallel to the list boxes, and
// FieldShows and FieldMeans belong together, so each pair is to be changed in one place only:
// FillLists and ShowInNameField.
class TFileDialog : public TDialog {
 public:
  TFileDialog(TWindow* owner, const TDialogTemplate& dialogTemplate, std::string_view messageCaption,
              std::string start, bool includeState)
      : TDialog(owner, dialogTemplate), IncludeState(includeState), MessageCaption(messageCaption),
        Start(std::move(start)) {}

  // Filled by Ok just before the dialog ends with IDOK; after any other end it is still empty.
  std::string Chosen;
  bool IncludeState;

  void SetupDialog() override;
  void Notify(int id, uint16_t code) override;
  void Ok() override;

 private:
  bool Refresh(const std::string& path);
  bool ListAndShow(const std::string& path);
  void ShowInNameField(const std::string& path);
  std::string NameFieldPath() const;
  void Refuse();
  void RefuseTooLong();
  void FillLists(const std::vector<std::string>& files, const std::vector<std::string>& directories);

  std::string_view MessageCaption;  // UTF-8
  std::string Start;
  std::string DefaultExtension;
  // The pattern listed last. It is added to a directory that comes without one, so moving about
  // keeps the filter.
  std::string FilePattern;
  std::vector<std::string> Files;        // real names, in the order of list 102
  std::vector<std::string> Directories;  // real names ("..", "sub"), in the order of list 103
  std::string FieldShows;                // the name field's text as last set here
  std::string FieldMeans;                // the real path behind it
};

void TFileDialog::SetupDialog() {
  CheckBox(IncludeStateBox)->SetCheck(IncludeState);
  Edit(FileNameField)->SetTextLength(MaxPathBytes + 1);
  // "*.zbz" gives ".zbz"; an extension such as ".html" would be cut to ".htm".
  DefaultExtension = ExtensionOf(Start).substr(0, DefaultExtensionLimit);
  // When neither the starting text nor all files can be listed, the dialog still opens with a
  // pattern, since later moves append FilePattern and an empty one would be refused.
  if (!Refresh(Start) && !Refresh("*.*")) {
    FilePattern = "*.*";
    ShowInNameField(FilePattern);
  }
  FocusControl(FileNameField);
  Edit(FileNameField)->SelectAll();
}

// Lists the files of path's directory that match its name part and the
// subdirectories, and moves there; false, changing nothing, when it cannot.
// A current directory that was removed meanwhile gives way to its nearest
// parent that is left, listed with path's pattern, so that the dialog always
// shows a directory to go on from.
bool TFileDialog::Refresh(const std::string& path) {
  if (ListAndShow(path)) return true;
  return base::LeaveVanishedDirectory() && ListAndShow(NamePart(path));
}

bool TFileDialog::ListAndShow(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string pattern = NamePart(path);
  if (pattern.empty()) return false;
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::optional<std::string> full = base::ExpandPath(directory);
  if (!full) return false;
  const auto files = base::ListFiles(*full, pattern);
  if (!files || !base::SetCurrentDirectory(*full)) return false;
  FillLists(*files, base::ListSubdirectories(*full).value_or(std::vector<std::string>{}));
  Control(DirectoryText)->SetText(*full);
  FilePattern = pattern;
  ShowInNameField(pattern);
  return true;
}

void TFileDialog::FillLists(const std::vector<std::string>& files, const std::vector<std::string>& directories) {
  TListBox* fileList = ListBox(FileList);
  fileList->ClearList();
  Files.clear();
  for (const std::string& name : files) {
    const int at = fileList->AddString(name);
    if (at >= 0) Files.insert(Files.begin() + std::min<size_t>(at, Files.size()), name);
  }
  TListBox* directoryList = ListBox(DirectoryList);
  directoryList->ClearList();
  Directories.clear();
  for (const std::string& entry : directories) {
    const std::string name = entry.size() >= 2 ? entry.substr(1, entry.size() - 2) : entry;  // without brackets
    const int at = directoryList->AddString("[" + name + "]");
    if (at >= 0) Directories.insert(Directories.begin() + std::min<size_t>(at, Directories.size()), name);
  }
}

void TFileDialog::ShowInNameField(const std::string& path) {
  TEdit* field = Edit(FileNameField);
  field->SetText(Shown(path));
  // Read back from the control, so that the later comparison is with what it really holds, even if
  // it altered the text.
  FieldShows = field->GetText();
  FieldMeans = path;
  field->SelectAll();
}

// What the user typed is ANSI; what came from a list keeps its real bytes.
std::string TFileDialog::NameFieldPath() const {
  const std::string text = Edit(FileNameField)->GetText();
  return text == FieldShows ? FieldMeans : base::AnsiToUtf8(text);
}

void TFileDialog::Refuse() {
  platform::MessageBeep();
  FocusControl(FileNameField);
  Edit(FileNameField)->SelectAll();
}

// No file of a longer path can be opened; it is never cut, the user chooses
// another.
void TFileDialog::RefuseTooLong() {
  platform::MessageBox(Owner(), base::Ansi("Der vollständige Dateiname\r(Verzeichnis und Name) ist zu lang!"),
                       base::Ansi(MessageCaption), MB_ICONINFORMATION);
  if (!IsOpen()) return;
  FocusControl(FileNameField);
  Edit(FileNameField)->SelectAll();
}

void TFileDialog::Notify(int id, uint16_t code) {
  if (id == FileNameField && code == EN_CHANGE) {
    Button(IDOK)->Enable(!Edit(FileNameField)->GetText().empty());
    return;
  }
  if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
  if (id == FileList) {
    const int index = ListBox(FileList)->GetSelIndex();
    if (index < 0 || static_cast<size_t>(index) >= Files.size()) return;
    ShowInNameField(Files[index]);
    if (code == LBN_DBLCLK) Ok();
  } else if (id == DirectoryList) {
    const int index = ListBox(DirectoryList)->GetSelIndex();
    if (index < 0 || static_cast<size_t>(index) >= Directories.size()) return;
    const std::string path = Directories[index] + "/" + FilePattern;
    if (code == LBN_SELCHANGE) ShowInNameField(path);
    else if (!Refresh(path)) platform::MessageBeep();
  }
}

void TFileDialog::Ok() {
  const std::string typed = WithHome(NameFieldPath());
  const std::optional<std::string> expanded = typed.empty() ? std::nullopt : base::ExpandPath(typed);
  if (!expanded) {
    Refuse();
    return;
  }
  std::string path = *expanded;
  const bool closingSlash = path.back() == '/';
  if (!closingSlash && !HasWildcard(path) && FocusedId() != DirectoryList) {
    if (Refresh(path + "/" + FilePattern)) return;  // the name was a directory
    if (ExtensionOf(path).empty()) path += DefaultExtension;
    if (path.size() > MaxPathBytes) {
      RefuseTooLong();
      return;
    }
    Chosen = path;
    IncludeState = CheckBox(IncludeStateBox)->GetCheck();
    EndDialog(IDOK);
    return;
  }
  if (closingSlash) path += FilePattern;
  if (!Refresh(path)) Refuse();
}

bool RunFileDialog(const TDialogTemplate& dialogTemplate, std::string_view messageCaption, TWindow* owner,
                   std::string& path, bool& includeState, std::string_view caption) {
  TFileDialog dialog(owner, dialogTemplate, messageCaption, path, includeState);
  if (!caption.empty()) dialog.SetCaption(caption);
  if (dialog.Execute() != IDOK) return false;
  // Reached only after IDOK, so cancelling leaves both of the caller's values as they were.
  path = dialog.Chosen;
  includeState = dialog.IncludeState;
  return true;
}

}  // namespace

bool FileOpen(TWindow* owner, std::string& path, bool& includeState, std::string_view caption) {
  return RunFileDialog(OpenTemplate, OpenMessageCaption, owner, path, includeState, caption);
}

bool FileSave(TWindow* owner, std::string& path, bool& includeState, std::string_view caption) {
  return RunFileDialog(SaveTemplate, SaveMessageCaption, owner, path, includeState, caption);
}

}  // namespace persist
