#pragma once
// Inside the platform layer only: the Qt side of TWindow.

#include <QPointer>
#include <QSize>

#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Window.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Frame.h"
#include "platform/qt/WindowSurface.h"

class QScrollBar;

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
  // The window is going: it is no longer the one activated last.
  void ForgetActivation();
};

namespace platform {

// Deletes a window that the application owns (after its destruction).
void DeleteOwnedWindow(TWindow* window);

// Posted to the canvas: run a pending paint or deliver a Size.
int PaintEventType();
int SizeEventType();

}  // namespace platform
