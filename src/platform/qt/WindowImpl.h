#pragma once
// Inside the platform layer only: the Qt side of TWindow.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/DeviceContext.h"
#include "platform/Window.h"

class QScrollBar;

// What a device context draws into.
struct TSurface {
  virtual ~TSurface() = default;
  virtual QImage* Image() = 0;  // null when the target is gone
  // Images that keep copies of some of the surface's pixels, and where each
  // begins in the surface: every drawing that may touch bounds is drawn on
  // those within it too.
  struct TCopy {
    QImage* Image;
    QPoint Origin;
  };
  virtual void CopiesIn(const QRect& bounds, std::vector<TCopy>& copies) {
    (void)bounds;
    (void)copies;
  }
  // 0xRRGGBB of what was drawn at (x, y); 0 outside.
  virtual uint32_t PixelAt(int x, int y) {
    const QImage* image = Image();
    return image && image->valid(x, y) ? image->pixel(x, y) & 0xFFFFFFu : 0;
  }
  virtual void Changed(const QRect& bounds) { (void)bounds; }
};

// A window's client area has one canvas: its part of the window system's
// backing store of the window, which the canvas widget shows and the child
// controls are drawn over. What the program drew beneath a control is kept
// aside while the control covers it, as one colour (the rule) or as the
// pixels themselves once a drawing reaches there, and goes back to the
// canvas wherever the window system repaints beneath the control. Where
// the backing store is no 32-bit image, an image of its own stands in.
struct TWindowSurface : TSurface {
  QPointer<QWidget> Screen;  // the canvas widget
  bool Alive = true;
  bool Grabbing = false;  // a capture paints the canvas widget elsewhere

  QImage* Image() override;
  void CopiesIn(const QRect& bounds, std::vector<TCopy>& copies) override;
  uint32_t PixelAt(int x, int y) override;
  void Changed(const QRect& bounds) override;

  // All of it one colour, filled when first drawn on or shown.
  void Blank(QColor color);
  // The canvas's size changed: what lies beyond the old size is the colour.
  void Resized(QSize old, QColor color);
  // A child control is put over the canvas or taken from it.
  void Cover(const QObject* control, const QRect& place);
  void Uncover(const QObject* control);
  // The canvas as drawn, without the controls.
  QImage Drawn();
  // Paints what the canvas widget shows in dirty.
  void Show(QPainter& painter, const QRect& dirty);

 private:
  struct TUnderlay {
    const QObject* Control = nullptr;
    QRect Place;
    QRgb Colour = 0;
    QImage Pixels;  // null while it is all Colour
  };
  QImage* Canvas();
  void FillPending();
  void PutBack(const TUnderlay& underlay, QPainter& painter) const;

  QImage View;  // over the backing store, or an image of its own
  bool OwnImage = false;
  const uchar* ViewBits = nullptr;  // the backing store's memory that View covers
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
  TColor Background = RGB(255, 255, 255);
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

// Deletes a window that the application owns (after its destruction).
void DeleteOwnedWindow(TWindow* window);

// Posted to the canvas: run a pending paint or deliver a Size.
int PaintEventType();
int SizeEventType();
