#pragma once
// Inside the platform layer only: the Qt side of TWindow.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/DeviceContext.h"
#include "platform/Window.h"

class QScrollBar;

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

// A window's client area has one canvas: its part of the window system's
// backing store of the window, which the canvas widget shows and the child
// controls are drawn over. What the program drew beneath a control is kept
// aside while the control covers it, as one colour (the rule) or as the
// pixels themselves once a drawing reaches there, and goes back to the
// canvas wherever the window system repaints beneath the control. Where
// the backing store is no 32-bit image, an image of its own stands in.
//
// The canvas holds the display's device pixels: at a scale other than 1 the
// program's logical drawing is enlarged onto them (DeviceContext.cpp), and
// the controls' places are kept in device pixels as well.
struct TWindowSurface : TSurface {
  QPointer<QWidget> Screen;  // the canvas widget
  bool Alive = true;
  bool Grabbing = false;  // a capture paints the canvas widget elsewhere
  // Called when a new scale makes what was drawn lost: the window must
  // paint again.
  std::function<void()> Lost;

  QImage* Image() override;
  qreal Scale() override;
  QSize Size() override;
  void CopiesIn(const QRect& bounds, std::vector<TCopy>& copies) override;
  uint32_t PixelAt(int x, int y) override;
  void Changed(const QRect& bounds) override;

  // All of it one colour, filled when first drawn on or shown.
  void Blank(QColor color);
  // The canvas's size changed: what lies beyond the old size is the colour.
  void Resized(QSize old, QColor color);
  // A child control is put over the canvas (place in logical pixels) or
  // taken from it.
  void Cover(const QObject* control, const QRect& place);
  void Uncover(const QObject* control);
  // The canvas as drawn, without the controls, in device pixels.
  QImage Drawn();
  // Paints what the canvas widget shows in dirty (logical pixels) with the
  // canvas widget's painter.
  void Show(QPainter& painter, const QRect& dirty);

 private:
  struct TUnderlay {
    const QObject* Control = nullptr;
    QRect LogicalPlace;
    QRect Place;  // device pixels
    QRgb Colour = 0;
    QImage Pixels;  // null while it is all Colour
  };
  QImage* Canvas();
  void FillPending();
  void Rescaled(qreal scale);
  // Paints the underlay on a painter of device pixels (over View) or, given
  // the scale, on one of logical pixels (the canvas widget's).
  void PutBack(const TUnderlay& underlay, QPainter& painter, qreal scale = 1) const;

  QImage View;  // over the backing store, or an image of its own
  bool OwnImage = false;
  const uchar* ViewBits = nullptr;  // the backing store's memory that View covers
  qreal ViewScale = 1;
  bool Showing = false;             // inside the window system's paint of the canvas
  bool Pending = true;              // all PendingColour, not filled in yet
  QColor PendingColour = Qt::white;
  std::vector<TUnderlay> Underlays;
};

class TCanvas;

// The top-level widget: the client canvas and the scroll bars.
class TFrame : public QWidget {
 public:
  TFrame(TWindow* owner, QWidget* parent);
  TWindow* Owner;
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The client area: shows the canvas; the controls are its children.
class TCanvas : public QWidget {
 public:
  TCanvas(TWindow* owner, QWidget* parent);
  TWindow* Owner;
  int WheelRest = 0;  // the part of a notch that a fine wheel has turned
  // The wheel turned by delta (120 a notch, up positive).
  void Wheel(int delta);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool focusNextPrevChild(bool next) override;
};

struct TWindow::TImpl {
  TWindow* Self = nullptr;
  TWindow* Parent = nullptr;
  std::string Caption;
  QPointer<TFrame> Frame;
  QPointer<TCanvas> Canvas;
  QPointer<QScrollBar> Bars[2];  // SB_HORZ, SB_VERT
  struct TBar {
    int Min = 0;
    int Max = 0;
    int Pos = 0;
  } BarState[2];
  QSize ClientSizeSeen;  // of the canvas at the last ClientResized
  std::shared_ptr<TWindowSurface> Surface = std::make_shared<TWindowSurface>();
  std::vector<TControl*> Children;  // owned
  std::vector<TSystemMenuEntry> SystemMenu;
  TColor Background = platform::RGB(255, 255, 255);
  const TAccessibleView* Access = nullptr;
  bool Created = false;
  bool Gone = false;  // destroyed
  bool PaintRequested = false;
  bool PaintPosted = false;
  bool SizePosted = false;
  bool Painting = false;
  bool ReportedActive = false;
  bool FromOutside = false;  // of the activation being delivered
  bool DeleteAfterDestroy = false;  // owned by the application

  void RequestPaint();
  void Raise();
  void RunPaint();
  void LayoutFrame();
  void ClientResized();
  void DeliverSize();
  void PostSize();
  void DeliverActivate(bool active, bool fromWindowSystem);
  void ScrollAction(int bar, int action);
  void ScrollReleased(int bar);
  void ShowSystemMenu(const QPoint& globalPos);
};

namespace platform {

// Deletes a window that the application owns (after its destruction).
void DeleteOwnedWindow(TWindow* window);

// Posted to the canvas: run a pending paint or deliver a Size.
int PaintEventType();
int SizeEventType();

}  // namespace platform
