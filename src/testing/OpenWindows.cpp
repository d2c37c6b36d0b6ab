/*
 * Collects the titles of Qt's visible top-level widgets, or none when no application object
 * exists.
 */
#include "testing/OpenWindows.h"

#include <QApplication>
#include <QWidget>

std::vector<std::string> OpenWindowCaptions() {
  std::vector<std::string> captions;
  if (!QApplication::instance()) return captions;
  // Widgets given to deleteLater live until this event runs and could otherwise still be listed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) captions.push_back(widget->windowTitle().toStdString());
  return captions;
}
