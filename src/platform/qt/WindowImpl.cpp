/*
 * Carries traffic both ways between Qt and the program's window object. A frame layout places the
 * canvas beside its scroll bars, and a changed canvas size goes to the surface and then posts a
 * paint and a Size. Both are posted to the canvas rather than run at once, with a flag for each
 * that holds back a second event while one is pending. Activation, scrolling and the system menu
 * call the program directly, and nothing is delivered once the window is Gone.
 */
#include "platform/qt/WindowImpl.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/qt/QtBridge.h"

namespace platform {

// Kept in a static because every registration takes a new number, and poster and receiver must
// agree on one.
int PaintEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

int SizeEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

}  // namespace platform

// The wish is noted even when nothing can be posted yet, so a request made before creation is
// still there for a later RunPaint.
void TWindow::TImpl::RequestPaint() {
  PaintRequested = true;
  if (!Created || Gone || PaintPosted || !Canvas) return;
  PaintPosted = true;
  QCoreApplication::postEvent(Canvas, new QEvent(static_cast<QEvent::Type>(platform::PaintEventType())));
}

void TWindow::TImpl::RunPaint() {
  if (!PaintRequested || !Created || Gone || Painting) return;
  // Cleared before the program paints, so that a request made during Paint counts as a new one.
  PaintRequested = false;
  Surface->Blank(QColor(Background.R, Background.G, Background.B));
  TDC dc(Surface);
  Painting = true;
  Self->Paint(dc);
  Painting = false;
  // The program's Paint may have taken the canvas away, hence the second look at it.
  if (Canvas) Canvas->update();
}

// The offscreen platform knows no stacking order; activation is enough there.
void TWindow::TImpl::Raise() {
  if (!Frame) return;
  if (!platform::NoInteractiveDisplay()) Frame->raise();
  Frame->activateWindow();
}

void TWindow::TImpl::LayoutFrame() {
  if (!Frame || !Canvas) return;
  // isHidden rather than isVisible: a bar also counts while the frame itself is not on screen yet.
  const bool vertical = Bars[SB_VERT] && !Bars[SB_VERT]->isHidden();
  const bool horizontal = Bars[SB_HORZ] && !Bars[SB_HORZ]->isHidden();
  const int w = Frame->width(), h = Frame->height();
  const int vw = vertical ? kScrollBarWidth : 0, hh = horizontal ? kScrollBarWidth : 0;
  Canvas->setGeometry(0, 0, std::max(0, w - vw), std::max(0, h - hh));
  if (vertical) Bars[SB_VERT]->setGeometry(w - vw, 0, vw, std::max(0, h - hh));
  if (horizontal) Bars[SB_HORZ]->setGeometry(0, h - hh, std::max(0, w - vw), hh);
  ClientResized();
}

void TWindow::TImpl::ClientResized() {
  if (!Canvas) return;
  const QSize size = Canvas->size();
  if (ClientSizeSeen == size) return;
  // The exchange stores the new size and hands over the old one, which tells the surface where the
  // fresh area begins.
  Surface->Resized(std::exchange(ClientSizeSeen, size), QColor(Background.R, Background.G, Background.B));
  if (!Created || Gone) return;
  RequestPaint();
  PostSize();
}

void TWindow::TImpl::PostSize() {
  if (SizePosted || !Canvas || Gone) return;
  SizePosted = true;
  QCoreApplication::postEvent(Canvas, new QEvent(static_cast<QEvent::Type>(platform::SizeEventType())));
}

// The size is read now and not when it was posted, so several quick resizes arrive as one Size
// with the last measures. A minimized window reports none.
void TWindow::TImpl::DeliverSize() {
  if (!Created || Gone || !Frame || !Canvas) return;
  if (Frame->isMinimized()) return;
  Self->Size(Frame->isMaximized() ? SIZEFULLSCREEN : SIZENORMAL, Canvas->width(), Canvas->height());
}

namespace {
const TWindow* gLastActive = nullptr;  // the window whose activation came last
}  // namespace

// The window system reports activation once more after a modal loop whose end
// already did; the second report is dropped.
void TWindow::TImpl::DeliverActivate(bool active, bool fromWindowSystem) {
  if (!Created || Gone) return;
  if (fromWindowSystem && active == ReportedActive) return;
  ReportedActive = active;
  if (active) {
    const bool modalMeanwhile = platform::TakeModalMark();
    // True only when the window system brings back the window that was already the last active
    // one, with no modal loop in between; it holds just for the Activate call below.
    FromOutside = fromWindowSystem && gLastActive == Self && !modalMeanwhile;
    gLastActive = Self;
  }
  Self->Activate(active, Frame && Frame->isMinimized());
  FromOutside = false;
}

void TWindow::TImpl::ForgetActivation() {
  if (gLastActive == Self) gLastActive = nullptr;
}

void TWindow::TImpl::ScrollAction(int bar, int action) {
  QScrollBar* scrollBar = Bars[bar];
  if (!scrollBar || Gone) return;
  int code = -1;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;
  }
  // While the thumb is dragged the program gets the slider's place; for the other codes it gets
  // its own stored position. With Pos at 40, a line down arrives as SB_LINEDOWN with 40, and the
  // program works out the new place.
  const int pos = code == SB_THUMBTRACK ? scrollBar->sliderPosition() : BarState[bar].Pos;
  if (bar == SB_VERT) Self->VScroll(code, pos);
  else Self->HScroll(code, pos);
  // As with the classic scroll bar, the thumb goes where the program puts it.
  if (code != SB_THUMBTRACK && Bars[bar]) Bars[bar]->setSliderPosition(BarState[bar].Pos);
}

void TWindow::TImpl::ScrollReleased(int bar) {
  QScrollBar* scrollBar = Bars[bar];
  if (!scrollBar || Gone) return;
  const int pos = scrollBar->sliderPosition();
  if (bar == SB_VERT) Self->VScroll(SB_THUMBPOSITION, pos);
  else Self->HScroll(SB_THUMBPOSITION, pos);
  if (Bars[bar]) {
    // Putting the thumb at the program's position must not come back as another scroll through the
    // bar's signals.
    const QSignalBlocker block(Bars[bar]);
    Bars[bar]->setValue(BarState[bar].Pos);
  }
}

void TWindow::TImpl::ShowSystemMenu(const QPoint& globalPos) {
  if (platform::NoInteractiveDisplay() || platform::InModal()) return;
  QMenu menu;
  menu.setFont(platform::WindowControlFont());
  QAction* close = menu.addAction(QString::fromUtf8("Schlie\u00dfen\tAlt+F4"));
  std::vector<std::pair<QAction*, uint16_t>> entries;
  for (const TSystemMenuEntry& entry : SystemMenu) {
    if (entry.Id == 0) menu.addSeparator();
    else entries.emplace_back(menu.addAction(platform::ToQString(entry.Text)), entry.Id);
  }
  platform::BeginModal();
  QAction* chosen = menu.exec(globalPos);
  platform::EndModal(nullptr);
  // The menu runs its own event loop, so the window may have been destroyed meanwhile.
  if (!chosen || Gone) return;
  if (chosen == close) {
    Self->Close();
    return;
  }
  for (const auto& [action, id] : entries)
    if (action == chosen) Self->SysCommand(id);
}
