#pragma once
// Inside the platform layer only: the accessible interfaces of a window's
// canvas that has a view (Accessible.h), as Qt's AT-SPI bridge reads them.

#include <QAccessibleWidget>
#include <QPointer>
#include <QRect>
#include <QString>

#include <string>

#include "platform/Accessible.h"

class TCanvas;

namespace platform {

// Makes the canvas of every window with a view answer through its view.
void InstallAccessibleFactory();

// The canvas's interface, asked again after its window's view changed.
void ForgetAccessibleCanvas(TCanvas* canvas);

// The view behind a canvas; null when none or the window is gone.
const TAccessibleView* ViewOf(const TCanvas* canvas);

QString AccessibleText(const std::string& ansi);
// A rectangle of client pixels on the screen.
QRect ScreenRect(const TCanvas* canvas, const TRect& place);

}  // namespace platform

// The canvas of a window with parts: its controls, then its painted parts.
class TPartsAccessible : public QAccessibleWidget {
 public:
  explicit TPartsAccessible(TCanvas* canvas);
  ~TPartsAccessible() override;

  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* Part(int index) const;  // created on first use

 private:
  int ControlCount() const;
  QPointer<TCanvas> Canvas;
  mutable std::vector<QAccessible::Id> PartIds;
};
