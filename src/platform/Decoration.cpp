/*
 * Builds controls that only decorate: MakeDecoration, passed to the base constructor, stores an
 * icon label for the Icon kind and a black frame for any other.
 */
#include "platform/Decoration.h"

#include <QFrame>
#include <QLabel>

#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"

namespace {

QWidget* BlackFrame(QWidget* area) {
  auto* frame = new QFrame(area);
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame->setLineWidth(1);
  QPalette palette = frame->palette();
  // A Plain frame is drawn in the palette's WindowText colour.
  palette.setColor(QPalette::WindowText, Qt::black);
  frame->setPalette(palette);
  // Goes beneath the siblings that already exist, so it does not cover them.
  frame->lower();
  return frame;
}

QWidget* Icon(QWidget* area, std::string_view name) {
  auto* label = new QLabel(area);
  const QImage icon = platform::IconImage(name);
  // A null image leaves the label empty; a 64x32 one becomes 32x16.
  if (!icon.isNull())
    label->setPixmap(QPixmap::fromImage(icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  return label;
}

void MakeDecoration(TControl::TImpl& impl, const TControlSite& site, std::string_view text) {
  QWidget* widget = impl.Kind == TControlKind::Icon ? Icon(site.Area, text) : BlackFrame(site.Area);
  // Clicks pass through to whatever lies beneath.
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  impl.Widget = widget;
}

}  // namespace

TDecoration::TDecoration(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y,
                         int w, int h, unsigned style)
    : TControl(site, MakeDecoration, kind, id, text, x, y, w, h, style) {}
