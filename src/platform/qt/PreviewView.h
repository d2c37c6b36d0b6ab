#pragma once
// Platform-internal: the part of the print preview that needs Qt's print
// support. It is a module of its own (zettlbox-preview.so), opened when a
// preview first shows, so that a start maps none of that library; the
// dialog around it stays in the platform.

#include <functional>
#include <memory>
#include <string>

class QPagedPaintDevice;
class QWidget;

// The sheets as a printer of the view's own (PDF, high resolution) would get
// them, painted whenever the view asks.
class TPreviewView {
 public:
  virtual ~TPreviewView() = default;
  // A child of the parent it was made for.
  virtual QWidget* Widget() const = 0;
  virtual int PageCount() const = 0;
  virtual void Update() = 0;
  virtual void ShowAllPages() = 0;
  virtual void ShowOnePage() = 0;
};

using TPaintPages = std::function<void(QPagedPaintDevice&)>;

// The module's one entry, looked up by its name.
extern "C" TPreviewView* ZbMakePreviewView(QWidget* parent, const TPaintPages& paint);

namespace platform {

// The view from the module, opened on the first call; null when the module
// cannot be opened, and then *why names the file and the cause.
std::unique_ptr<TPreviewView> MakePreviewView(QWidget* parent, const TPaintPages& paint, std::string* why);

}  // namespace platform
