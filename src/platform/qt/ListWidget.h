#pragma once
// Inside the platform layer only: the list box's widget. The keys pick the
// current entry as a click does, also where they cannot move it (a list of
// one entry): an arrow then selects it, and Space selects it and tells.
// With the focus, the ring of the look (FocusStyle.h) runs on along the
// inside of the list's frame, which alone is too thin for it.

#include <QListWidget>

#include <functional>

class TListWidget : public QListWidget {
 public:
  TListWidget(QWidget* parent, std::function<void()> picked) : QListWidget(parent), Picked(std::move(picked)) {}
  // While the program changes the selection, which it does silently.
  bool Quiet = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  std::function<void()> Picked;
};
