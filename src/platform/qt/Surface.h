#pragma once
// Inside the platform layer only: what a device context draws into, and
// where logical pixels fall among a display's device pixels.

#include <QImage>
#include <QRect>

#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

// Where the logical edge c lies among the device pixels of a display of the
// given scale (device pixels per logical pixel): where Qt's own aliased fills
// put it, so that what the program draws meets the controls at every scale
// and rectangles that meet at scale 1 meet at every scale.
inline int DeviceEdge(int c, qreal scale) {
  return scale == 1 ? c : static_cast<int>(std::floor(c * scale + 0.5));
}
// Every device pixel that the logical rectangle touches at all.
inline QRect CoveringRect(const QRect& logical, qreal scale) {
  if (scale == 1) return logical;
  const int left = static_cast<int>(std::floor(logical.left() * scale));
  const int top = static_cast<int>(std::floor(logical.top() * scale));
  return QRect(QPoint(left, top), QPoint(static_cast<int>(std::ceil((logical.left() + logical.width()) * scale)) - 1,
                                         static_cast<int>(std::ceil((logical.top() + logical.height()) * scale)) - 1));
}

}  // namespace platform

// What a device context draws into: an image of device pixels, Scale() of
// them to a logical pixel each way. A context takes logical coordinates.
struct TSurface {
  virtual ~TSurface() = default;
  virtual QImage* Image() = 0;  // null when the target is gone
  virtual qreal Scale() { return 1; }  // as of the last Image()
  // In logical pixels.
  virtual QSize Size() {
    const QImage* image = Image();
    return image ? image->size() : QSize();
  }
  // Images that keep copies of some of the surface's pixels, and where each
  // begins in the surface's image: every drawing that may touch bounds (in
  // device pixels) is drawn on those within it too.
  struct TCopy {
    QImage* Image;
    QPoint Origin;
  };
  virtual void CopiesIn(const QRect& bounds, std::vector<TCopy>& copies) {
    (void)bounds;
    (void)copies;
  }
  // 0xRRGGBB of what was drawn at the logical pixel (x, y); 0 outside.
  virtual uint32_t PixelAt(int x, int y) {
    const QImage* image = Image();
    const int dx = platform::DeviceEdge(x, Scale()), dy = platform::DeviceEdge(y, Scale());
    return image && image->valid(dx, dy) ? image->pixel(dx, dy) & 0xFFFFFFu : 0;
  }
  // Logical pixels.
  virtual void Changed(const QRect& bounds) { (void)bounds; }
};
