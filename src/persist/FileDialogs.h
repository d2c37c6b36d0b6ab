#pragma once
// The program's own dialogs for choosing a file: "FileOpen" (Datei laden) and
// "FileSave" (Datei speichern als). Both list the files of the current
// directory that match a pattern and its subdirectories, let the user move
// through directories by typing a path or a pattern or by double-clicking,
// and carry the check box "&Zustand" (includeState).
//
// path holds the starting text, a pattern such as "*.zb*" or "*.zbz", whose
// extension becomes the default one for a name typed without. True when the
// user confirmed a name: path then holds its full path, as the file system's
// bytes, at most MaxPathBytes of them (a longer one is refused in the dialog
// with a message, never cut), and includeState the check box. False on
// "Abbrechen"; both are then unchanged. Every listing makes its directory the
// process's current one, so the next dialog starts where the user left; when
// that directory is gone, in its nearest parent that is left.

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

class TWindow;

// The longest path the system takes, its NUL not counted.
constexpr size_t MaxPathBytes = PATH_MAX - 1;

// Control ids of both dialogs.
constexpr int FileNameField = 100;
constexpr int DirectoryText = 101;
constexpr int FileList = 102;
constexpr int DirectoryList = 103;
constexpr int IncludeStateBox = 200;

namespace persist {
// caption: ANSI; empty keeps the dialog's own.
[[nodiscard]] bool FileOpen(TWindow* owner, std::string& path, bool& includeState, std::string_view caption = {});
[[nodiscard]] bool FileSave(TWindow* owner, std::string& path, bool& includeState, std::string_view caption = {});
}  // namespace persist
