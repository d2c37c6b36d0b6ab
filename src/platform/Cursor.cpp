/*
 * Keeps one cursor state for the whole program and mirrors it in Qt's override cursor, which
 * applies over every window.
 */
#include "platform/Cursor.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>

#include "platform/qt/QtBridge.h"

namespace platform {

namespace {
TCursor gCurrent = TCursor::Arrow;

QCursor BusyCursor() {
  // Built at first use, since a pixmap needs the application object; SetCursor gets here only
  // after its qApp check.
  static const QCursor busy = [] {
    const QPixmap picture = QPixmap::fromImage(DecodePicture(QStringLiteral(":/cursors/Busy.png"), "PNG"));
    return picture.isNull() ? QCursor(Qt::WaitCursor) : QCursor(picture, 15, 15);
  }();
  return busy;
}
}  // namespace

void SetCursor(TCursor cursor) {
  if (cursor == gCurrent) return;
  gCurrent = cursor;
  if (!qApp) return;
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (cursor == TCursor::Busy) QApplication::setOverrideCursor(BusyCursor());
}

TCursor CurrentCursor() { return gCurrent; }

}  // namespace platform
