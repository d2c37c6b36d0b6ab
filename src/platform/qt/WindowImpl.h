#pragma once
// Inside the platform layer only: the Qt side of TWindow.

#include <QImage>
#include <QPointer>
#include <QWidget>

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
  virtual void Changed() {}
};

struct TWindowSurface : TSurface {
  QImage Pixels;
  QPointer<QWidget> Screen;  // repainted after each change
  bool Alive = true;
  // A new image is left unfilled until it is read, so that the paint which
  // fills it anyway is the only pass over its memory.
  bool FillPending = false;
  QColor PendingColor;
  QImage& Ready() {
    if (FillPending) Pixels.fill(PendingColor);
    FillPending = false;
    return Pixels;
  }
  QImage* Image() override { return Alive ? &Ready() : nullptr; }
  void Changed() override;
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

// The client area: shows the backing image; the controls are its children.
class TCanvas : public QWidget {
 public:
  TCanvas(TWindow* owner, QWidget* parent);
  TWindow* Owner;
  int WheelRest = 0;  // the part of a notch that a fine wheel has turned
  // The wheel turned by delta (120 a notch, up positive).
  void Wheel(int delta);

 protected:
  bool event(QEvent* event) override;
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
