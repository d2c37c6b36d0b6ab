// Feeds arbitrary patterns and typed paths to what the file dialogs match
// and expand with: the input is a pattern, a NUL and a typed path. The
// pattern is also matched against the names of a folder of the run's own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "base/FileSystem.h"

namespace {

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

const TFuzzFolder& Folder() {
  static const TFuzzFolder folder = [] {
    TFuzzFolder made("file-dialog");
    for (const char* name : {"zeitung.zbz", "ZEITUNG.ZBI", "\xC3\x84rzte.zbc", "notizen", ".versteckt.zbz", "a.b.c",
                             "\xFF\xFE.zbl", "liste.asc"})
      made.Put(name, "", 0);
    std::filesystem::create_directories(made.PathOf("unter.zbz"));
    return made;
  }();
  return folder;
}

void CheckExpanded(std::string_view typed) {
  const std::optional<std::string> full = base::ExpandPath(typed);
  if (!full) return;
  const std::string& path = *full;
  Require(!path.empty() && path.front() == '/');
  Require(path.find("//") == std::string::npos);
  Require(path.find("/./") == std::string::npos && path.find("/../") == std::string::npos);
  Require(!path.ends_with("/.") && !path.ends_with("/.."));
  Require(path == "/" || path.ends_with('/') == (!typed.empty() && typed.back() == '/'));
  Require(base::ExpandPath(path) == path);
}

void CheckMatching(std::string_view name, std::string_view pattern) {
  const bool matches = base::MatchesPattern(name, pattern);
  Require(base::MatchesPattern(name, "*"));
  if (!HasWildcard(name)) Require(base::MatchesPattern(name, name));
  if (pattern == "*" || pattern == "*.*") Require(matches);
  // Without wildcards only letter case may differ, and À to Þ take as many bytes as à to þ.
  if (!HasWildcard(pattern) && matches) Require(name.size() == pattern.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string_view pattern = input.substr(0, nul);
  const std::string_view typed = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);

  CheckExpanded(typed);
  CheckExpanded(pattern);
  CheckMatching(typed, pattern);
  if (pattern.find('/') == std::string_view::npos) {
    const auto files = base::ListFiles(Folder().Path, pattern);
    Require(files.has_value());
    for (const std::string& name : *files) Require(base::MatchesPattern(name, pattern) && name.front() != '.');
  }
  return 0;
}
