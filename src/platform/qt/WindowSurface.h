#pragma once
// Inside the platform layer only: the canvas of a window's client area.

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

#include "platform/qt/Surface.h"

class QPainter;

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
