#pragma once
// Inside the platform layer only: a window's client area widget.

#include <QWidget>

class TWindow;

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
