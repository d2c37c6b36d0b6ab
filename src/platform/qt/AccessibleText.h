#pragma once
// Inside the platform layer only: a canvas that paints a page of a longer
// text, as read-only text for a screen reader: the whole text, its caret at
// the start of the first line shown.

#include <QAccessibleWidget>
#include <QPointer>

#include "platform/Accessible.h"

class TCanvas;

class TTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TTextAccessible(TCanvas* canvas);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;

  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override;
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  void Changed(TAccessibleChange change);

 private:
  const TAccessibleView* View() const;
  QString Whole() const;
  int LineStart(int line) const;  // offset of its first character
  QPointer<TCanvas> Owner;
};
