/*
 * Adds keyboard picking and a visible focus ring to a list widget. A key press goes through
 * QListWidget first, and the row before and after tells whether the key moved the current entry;
 * if not, the entry may be selected here and Picked called. The focus handlers repaint the
 * viewport, where paintEvent draws the ring over the entries.
 */
#include "platform/qt/ListWidget.h"

#include <QKeyEvent>
#include <QPainter>

#include "platform/qt/FocusStyle.h"

namespace {

bool MovesTheSelection(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
  }
}

}  // namespace

void TListWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Keys on the number pad carry KeypadModifier, which must not count as a held modifier.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // Without a current entry (no focus event came yet), Space takes the first.
  if (plain && key == Qt::Key_Space && !currentItem() && count() > 0) {
    event->accept();
    setCurrentRow(0);
    return;
  }
  // Both values are taken before the base class handles the key, which may change them.
  const int before = currentRow();
  const bool wasSelected = currentItem() && currentItem()->isSelected();
  QListWidget::keyPressEvent(event);
  if (!plain || !currentItem() || currentRow() != before) return;
  const bool space = key == Qt::Key_Space;
  // Space tells even when the entry was selected already; a movement key, only when it was not.
  if (space || (MovesTheSelection(key) && !wasSelected)) {
    currentItem()->setSelected(true);
    event->accept();
    if (Picked) Picked();
  }
}

void TListWidget::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (!hasFocus()) return;
  // The part of the ring the frame does not cover: with a ring of 2 and a frame of 1, 1 pixel is
  // drawn here.
  const int inside = FocusRingWidth - frameWidth();
  if (inside <= 0) return;
  QPainter painter(viewport());
  const QRect area = viewport()->rect();
  const QColor colour = platform::FocusRingColour();
  painter.fillRect(QRect(area.left(), area.top(), area.width(), inside), colour);
  painter.fillRect(QRect(area.left(), area.bottom() - inside + 1, area.width(), inside), colour);
  painter.fillRect(QRect(area.left(), area.top(), inside, area.height()), colour);
  painter.fillRect(QRect(area.right() - inside + 1, area.top(), inside, area.height()), colour);
}

void TListWidget::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  viewport()->update();
}

void TListWidget::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  viewport()->update();
}
