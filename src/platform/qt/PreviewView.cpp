#include "platform/qt/PreviewView.h"

#include <QCoreApplication>

#include <dlfcn.h>

namespace platform {

namespace {

struct TModule {
  decltype(&ZbMakePreviewView) Make = nullptr;
  std::string Why;
};

// As installed, the module lies in the library folder beside the program's
// folder; the build folder's programs sit a folder deeper, so theirs is one
// further up. Kept open for the rest of the run.
TModule Open() {
  TModule module;
  const std::string folder = QCoreApplication::applicationDirPath().toStdString();
  for (const char* up : {"/", "/../"}) {
    const std::string path = folder + up + ZB_PREVIEW_MODULE;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      if (module.Why.empty()) module.Why = error ? error : path;
      continue;
    }
    module.Make = reinterpret_cast<decltype(&ZbMakePreviewView)>(dlsym(handle, "ZbMakePreviewView"));
    if (module.Make) return module;
    module.Why = path + " lacks ZbMakePreviewView";
    return module;
  }
  return module;
}

}  // namespace

std::unique_ptr<TPreviewView> MakePreviewView(QWidget* parent, const TPaintPages& paint, std::string* why) {
  static const TModule module = Open();
  if (!module.Make) {
    if (why) *why = module.Why;
    return nullptr;
  }
  return std::unique_ptr<TPreviewView>(module.Make(parent, paint));
}

}  // namespace platform
