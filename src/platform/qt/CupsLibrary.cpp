#include "platform/qt/CupsLibrary.h"

#include <dlfcn.h>

namespace platform {

namespace {

// The soname of libcups 2, as every distribution installs it.
constexpr const char* LibraryFile = "libcups.so.2";

struct TLoaded {
  TCupsLibrary Library;
  bool Complete = false;
  std::string Why;
};

TLoaded Load() {
  TLoaded loaded;
  void* handle = dlopen(LibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    loaded.Why = error ? error : LibraryFile;
    return loaded;
  }
  TCupsLibrary& l = loaded.Library;
  bool complete = true;
#define ZB_CUPS_RESOLVE(name)                                                                  \
  l.name = reinterpret_cast<decltype(l.name)>(dlsym(handle, #name));                           \
  if (!l.name && complete) {                                                                   \
    complete = false;                                                                          \
    loaded.Why = std::string(LibraryFile) + " lacks " #name;                                   \
  }
  ZB_CUPS_FUNCTIONS(ZB_CUPS_RESOLVE)
#undef ZB_CUPS_RESOLVE
  // Kept loaded for the rest of the run: its state (the last error, the
  // server's name) lives in it.
  loaded.Complete = complete;
  return loaded;
}

}  // namespace

const TCupsLibrary* Cups(std::string* why) {
  static const TLoaded loaded = Load();
  if (!loaded.Complete && why) *why = loaded.Why;
  return loaded.Complete ? &loaded.Library : nullptr;
}

}  // namespace platform
