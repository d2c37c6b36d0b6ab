#pragma once
// Inside the platform layer only: a window's top-level widget.

#include <QWidget>

class TWindow;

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
