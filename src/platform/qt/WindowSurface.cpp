// The one canvas of a window's client area (TWindowSurface, WindowSurface.h).

#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QScopedValueRollback>
#include <QWidget>
#include <qpa/qplatformbackingstore.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/qt/WindowSurface.h"

namespace {

bool IsRgb32(const QImage& image) {
  const QImage::Format f = image.format();
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

void FillImage(QImage& image, const QRect& rect, QRgb colour) {
  const QRect clipped = rect & image.rect();
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(line + clipped.left(), line + clipped.right() + 1, colour);
  }
}

// The one colour of the rectangle, or nothing when it has more.
std::optional<QRgb> OneColour(const QImage& image, const QRect& rect) {
  const QRect clipped = rect & image.rect();
  if (clipped.isEmpty()) return std::nullopt;
  const QRgb first = image.pixel(clipped.topLeft());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = clipped.left(); x <= clipped.right(); ++x)
      if (line[x] != first) return std::nullopt;
  }
  return first;
}

// The logical rectangle whose device pixels are the given ones, exactly.
QRectF LogicalOf(const QRect& device, qreal scale) {
  return QRectF(device.x() / scale, device.y() / scale, device.width() / scale, device.height() / scale);
}

// The backing store's own image, in device pixels, when it holds one.
QImage* BackingImage(QBackingStore* store) {
  QPlatformBackingStore* platform = store ? store->handle() : nullptr;
  QPaintDevice* device = platform ? platform->paintDevice() : nullptr;
  return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

}  // namespace

// The backing store is made with the native window when first needed, even
// before the window is shown. It takes the window's new size before the
// program draws, not only when the window system next repaints the window
// (in full, after a resize): the program's paint that the resize brings
// would else go into the old store and be lost with it. A new scale (a move
// to a screen of another scale) asks for that paint itself.
//
// Only the X and offscreen backing stores hold one image from the start; on
// Wayland the image exists only between the begin and end of a paint, so
// the window keeps an image of its own there.
QImage* TWindowSurface::Canvas() {
  if (!Alive || !Screen) return nullptr;
  static const bool storeHoldsImage =
      QGuiApplication::platformName() == QLatin1String("xcb") || QGuiApplication::platformName() == QLatin1String("offscreen");
  QWidget* frame = Screen->window();
  QBackingStore* store = nullptr;
  if (storeHoldsImage) {
    if (!frame->backingStore()) frame->winId();
    store = frame->backingStore();
  }
  QImage* backing = nullptr;
  if (store) {
    if (store->size() != frame->size() && !Showing) store->resize(frame->size());
    backing = BackingImage(store);
  }
  const qreal scale = Screen->devicePixelRatio();
  if (scale != ViewScale) Rescaled(scale);
  const QSize logical = Screen->size().expandedTo(QSize(1, 1));
  const QSize size(platform::DeviceEdge(logical.width(), scale), platform::DeviceEdge(logical.height(), scale));
  if (backing && IsRgb32(*backing)) {
    const QSize shown = size.boundedTo(backing->size());
    // A backing store that keeps its memory for a new size lays its lines
    // out anew in it.
    const bool moved = backing->constBits() != ViewBits || backing->bytesPerLine() != View.bytesPerLine();
    if (moved || View.size() != shown || OwnImage) {
      if (moved && !OwnImage) Pending = true;
      // Written in place: the backing store's image must not be detached.
      View = QImage(const_cast<uchar*>(backing->constBits()), shown.width(), shown.height(), backing->bytesPerLine(),
                    backing->format());
      ViewBits = backing->constBits();
      OwnImage = false;
    }
  } else if (!OwnImage || View.size() != size) {
    View = QImage(size, QImage::Format_RGB32);
    ViewBits = nullptr;
    OwnImage = true;
    Pending = true;
  }
  FillPending();
  return &View;
}

// A new scale: the controls' places move among the device pixels, and what
// was drawn must be drawn again at the new size.
void TWindowSurface::Rescaled(qreal scale) {
  const bool drawn = !Pending;
  ViewScale = scale;
  Pending = true;
  ViewBits = nullptr;
  for (TUnderlay& underlay : Underlays) {
    underlay.Place = platform::CoveringRect(underlay.LogicalPlace, scale);
    underlay.Colour = PendingColour.rgb();
    underlay.Pixels = QImage();
  }
  if (drawn && Lost) Lost();
}

void TWindowSurface::FillPending() {
  if (!Pending) return;
  View.fill(PendingColour);
  Pending = false;
}

QImage* TWindowSurface::Image() { return Canvas(); }

qreal TWindowSurface::Scale() { return ViewScale; }

QSize TWindowSurface::Size() { return Alive && Screen ? Screen->size() : QSize(); }

void TWindowSurface::CopiesIn(const QRect& bounds, std::vector<TCopy>& copies) {
  if (OwnImage) return;
  for (TUnderlay& underlay : Underlays) {
    if (!underlay.Place.intersects(bounds)) continue;
    if (underlay.Pixels.isNull()) {
      underlay.Pixels = QImage(underlay.Place.size(), QImage::Format_RGB32);
      underlay.Pixels.fill(underlay.Colour);
    }
    copies.push_back({&underlay.Pixels, underlay.Place.topLeft()});
  }
}

uint32_t TWindowSurface::PixelAt(int x, int y) {
  const QImage* canvas = Canvas();
  const QPoint at(platform::DeviceEdge(x, ViewScale), platform::DeviceEdge(y, ViewScale));
  if (!canvas || !canvas->valid(at)) return 0;
  if (!OwnImage)
    for (const TUnderlay& underlay : Underlays) {
      if (!underlay.Place.contains(at)) continue;
      return (underlay.Pixels.isNull() ? underlay.Colour : underlay.Pixels.pixel(at - underlay.Place.topLeft())) &
             0xFFFFFFu;
    }
  return canvas->pixel(at) & 0xFFFFFFu;
}

void TWindowSurface::Changed(const QRect& bounds) {
  if (Screen) Screen->update(bounds);
}

void TWindowSurface::Blank(QColor colour) {
  Pending = true;
  PendingColour = colour;
  for (TUnderlay& underlay : Underlays) {
    underlay.Colour = colour.rgb();
    underlay.Pixels = QImage();
  }
}

void TWindowSurface::Resized(QSize old, QColor colour) {
  if (Pending || !Canvas()) return;
  const int oldWidth = platform::DeviceEdge(old.width(), ViewScale),
            oldHeight = platform::DeviceEdge(old.height(), ViewScale);
  FillImage(View, QRect(oldWidth, 0, View.width(), View.height()), colour.rgb());
  FillImage(View, QRect(0, oldHeight, View.width(), View.height()), colour.rgb());
}

void TWindowSurface::Cover(const QObject* control, const QRect& place) {
  Uncover(control);
  const QRect logical = place & QRect(QPoint(), Screen ? Screen->size() : QSize());
  if (logical.isEmpty()) return;
  Canvas();
  TUnderlay underlay;
  underlay.Control = control;
  underlay.LogicalPlace = logical;
  underlay.Place = platform::CoveringRect(logical, ViewScale);
  if (Pending || !Canvas()) {
    underlay.Colour = PendingColour.rgb();
  } else if (const std::optional<QRgb> colour = OneColour(View, underlay.Place)) {
    underlay.Colour = *colour;
  } else {
    underlay.Pixels = View.copy(underlay.Place).convertToFormat(QImage::Format_RGB32);
  }
  Underlays.push_back(std::move(underlay));
}

void TWindowSurface::Uncover(const QObject* control) {
  const auto found = std::find_if(Underlays.begin(), Underlays.end(),
                                  [control](const TUnderlay& underlay) { return underlay.Control == control; });
  if (found == Underlays.end()) return;
  const TUnderlay underlay = std::move(*found);
  Underlays.erase(found);
  if (Pending || OwnImage || !Canvas()) return;
  QPainter painter(&View);
  PutBack(underlay, painter);
  painter.end();
  Changed(underlay.LogicalPlace);
}

// On the canvas widget's painter a logical rectangle covers exactly the
// device pixels given here, as its edges fall on whole device pixels.
void TWindowSurface::PutBack(const TUnderlay& underlay, QPainter& painter, qreal scale) const {
  const QRectF target = LogicalOf(underlay.Place, scale);
  if (underlay.Pixels.isNull()) painter.fillRect(target, QColor::fromRgb(underlay.Colour));
  else painter.drawImage(target, underlay.Pixels);
}

QImage TWindowSurface::Drawn() {
  if (!Canvas()) return QImage();
  QImage drawn = View.copy().convertToFormat(QImage::Format_RGB32);
  if (OwnImage) return drawn;
  QPainter painter(&drawn);
  for (const TUnderlay& underlay : Underlays) PutBack(underlay, painter);
  return drawn;
}

// Into the backing store, which holds the canvas already, only what lies
// beneath the controls goes back, for them to be drawn over it; anywhere
// else the canvas is copied, white where it does not reach. The painter
// clips to what is repainted, so the whole image is given, which falls on
// the device pixels one to one.
void TWindowSurface::Show(QPainter& painter, const QRect& dirty) {
  const QScopedValueRollback showing(Showing, true);
  if (!Canvas()) return;
  const QRect deviceDirty = platform::CoveringRect(dirty, ViewScale);
  if (!OwnImage && !Grabbing) {
    for (const TUnderlay& underlay : Underlays)
      if (underlay.Place.intersects(deviceDirty)) PutBack(underlay, painter, ViewScale);
    return;
  }
  const QImage shown = OwnImage ? View : Drawn();
  const QRectF whole = LogicalOf(shown.rect(), ViewScale);
  painter.drawImage(whole, shown);
  const QRegion bare = QRegion(dirty).subtracted(QRegion(whole.toAlignedRect()));
  for (const QRect& rect : bare) painter.fillRect(rect, Qt::white);
}
