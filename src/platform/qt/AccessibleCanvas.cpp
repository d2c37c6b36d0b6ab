/*
 * Lets a screen reader see what a window paints on its canvas, by answering Qt's accessibility
 * queries from the view set on the window. SetAccessibleView installs the factory, stores the view
 * and drops the canvas's old interface, so that the next query makes one that suits the view's
 * kind. A view of parts is served here: the canvas lists its real controls first and then one
 * object per painted part. These objects keep an index and no content, and read the view anew
 * through ViewOf. Changes go the other way, from AccessibleChanged to events for the reader.
 */
#include "platform/qt/AccessibleCanvas.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include "platform/Window.h"
#include "platform/qt/AccessiblePart.h"
#include "platform/qt/AccessibleTable.h"
#include "platform/qt/AccessibleText.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowImpl.h"

namespace {

QAccessibleInterface* CanvasFactory(const QString& className, QObject* object) {
  // Qt offers an object under the class names of its meta-object chain, so answering to QWidget
  // alone is enough, and the casts below tell the kinds apart. A null result leaves the object to
  // Qt's own interface.
  if (className != QLatin1String("QWidget")) return nullptr;
  // A program window is a frame, not a filler, for a reader to name it.
  if (auto* frame = dynamic_cast<TFrame*>(object)) return new QAccessibleWidget(frame, QAccessible::Window);
  auto* canvas = dynamic_cast<TCanvas*>(object);
  const TAccessibleView* view = canvas ? platform::ViewOf(canvas) : nullptr;
  if (!view) return nullptr;
  switch (view->Kind()) {
    case TAccessibleKind::Parts: return new TPartsAccessible(canvas);
    case TAccessibleKind::Table: return new TTableAccessible(canvas);
    case TAccessibleKind::Text: return new TTextAccessible(canvas);
  }
  return nullptr;
}

QAccessibleInterface* CanvasInterface(TWindow& window) {
  TCanvas* canvas = window.Impl().Canvas;
  return canvas ? QAccessible::queryAccessibleInterface(canvas) : nullptr;
}

void RaisePartEvent(TWindow& window, TAccessibleChange change, int index) {
  // The cast also covers a null interface, and an index outside the present parts gives a null
  // part, so neither raises an event.
  auto* parts = dynamic_cast<TPartsAccessible*>(CanvasInterface(window));
  QAccessibleInterface* part = parts ? parts->Part(index) : nullptr;
  if (!part) return;
  if (change == TAccessibleChange::Selected) {
    QAccessible::State selected;
    selected.selected = true;
    // The event carries the flags that changed, not their new values; the reader then asks the
    // part's state(), which tells whether it is selected now.
    QAccessibleStateChangeEvent event(part, selected);
    QAccessible::updateAccessibility(&event);
    return;
  }
  QAccessibleEvent event(part, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
  // The area's name follows, for a reader whose focus is on the area.
  QAccessibleEvent area(CanvasInterface(window), QAccessible::NameChanged);
  QAccessible::updateAccessibility(&area);
}

}  // namespace

namespace platform {

void InstallAccessibleFactory() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(CanvasFactory);
}

// Null also for a canvas that is no longer its window's current one, so an interface left on an
// old canvas reads nothing. The view is a bare pointer that nothing here deletes: it must live
// until another view or null is set.
const TAccessibleView* ViewOf(const TCanvas* canvas) {
  if (!canvas || !canvas->Owner) return nullptr;
  const TWindow::TImpl& impl = canvas->Owner->Impl();
  return impl.Gone || impl.Canvas != canvas ? nullptr : impl.Access;
}

// Qt keeps one interface per object, and its class was chosen by the kind of the old view, so it
// has to go when the view changes. Without an application there is nothing to ask.
void ForgetAccessibleCanvas(TCanvas* canvas) {
  if (!canvas || !qApp) return;
  // Asking creates the interface when there was none; it goes at once.
  if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(canvas))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

QString AccessibleText(const std::string& ansi) { return ToQString(ansi); }

QRect ScreenRect(const TCanvas* canvas, const TRect& place) {
  if (!canvas || place.IsEmpty()) return {};
  // Built from corner and size, because QRect counts its right and bottom edges as inside. With
  // the canvas's origin at (100, 50) on the screen, a place at (10, 5) starts at (110, 55).
  return QRect(canvas->mapToGlobal(QPoint(place.Left, place.Top)), QSize(place.Width(), place.Height()));
}

}  // namespace platform

// ---- TWindow ----

void TWindow::SetAccessibleView(const TAccessibleView* view) {
  platform::InstallAccessibleFactory();
  // Setting the same view again keeps the interface and the part objects a reader may hold.
  if (Impl().Access == view) return;
  Impl().Access = view;
  platform::ForgetAccessibleCanvas(Impl().Canvas);
}

void TWindow::AccessibleChanged(TAccessibleChange change, int index) {
  // With no reader listening the work is skipped, and no interface is created just to raise an
  // event.
  if (!Impl().Access || !QAccessible::isActive() || !Impl().Canvas) return;
  switch (Impl().Access->Kind()) {
    case TAccessibleKind::Parts: RaisePartEvent(*this, change, index); break;
    case TAccessibleKind::Table:
      if (auto* table = dynamic_cast<TTableAccessible*>(CanvasInterface(*this))) table->Changed(change);
      break;
    case TAccessibleKind::Text:
      if (auto* text = dynamic_cast<TTextAccessible*>(CanvasInterface(*this))) text->Changed(change);
      break;
  }
}

// ---- TPartsAccessible ----

TPartsAccessible::TPartsAccessible(TCanvas* canvas) : QAccessibleWidget(canvas, QAccessible::Client), Canvas(canvas) {}

TPartsAccessible::~TPartsAccessible() {
  // Slots still 0 belong to parts that were not asked for.
  for (QAccessible::Id id : PartIds)
    if (id) QAccessible::deleteAccessibleInterface(id);
}

// The base class is named on purpose: a plain childCount() would reach the override below, which
// calls this method again without end.
int TPartsAccessible::ControlCount() const { return QAccessibleWidget::childCount(); }

QString TPartsAccessible::text(QAccessible::Text t) const {
  const TAccessibleView* view = platform::ViewOf(Canvas);
  if (t == QAccessible::Name && view && !view->Name().empty()) return platform::AccessibleText(view->Name());
  return QAccessibleWidget::text(t);
}

int TPartsAccessible::childCount() const {
  const TAccessibleView* view = platform::ViewOf(Canvas);
  // With 2 controls and 3 parts the count is 5, and child(3) is part 1.
  return ControlCount() + (view ? static_cast<int>(view->Parts().size()) : 0);
}

QAccessibleInterface* TPartsAccessible::Part(int index) const {
  const TAccessibleView* view = platform::ViewOf(Canvas);
  if (!view || index < 0 || index >= static_cast<int>(view->Parts().size())) return nullptr;
  // New slots start as 0, meaning not made yet. The resize must come before the reference to the
  // slot is taken, since it can move the ids.
  if (PartIds.size() <= static_cast<size_t>(index)) PartIds.resize(index + 1, 0);
  QAccessible::Id& id = PartIds[index];
  if (!id) id = QAccessible::registerAccessibleInterface(new TPartAccessible(Canvas, index));
  return QAccessible::accessibleInterface(id);
}

QAccessibleInterface* TPartsAccessible::child(int index) const {
  const int controls = ControlCount();
  return index < controls ? QAccessibleWidget::child(index) : Part(index - controls);
}

int TPartsAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // The reverse of child(): part 1 behind 2 controls is child 3.
  if (const auto* part = dynamic_cast<const TPartAccessible*>(child)) return ControlCount() + part->Index;
  return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* TPartsAccessible::childAt(int x, int y) const {
  // A control wins over a part painted beneath it; among overlapping parts the first in the view's
  // order is taken.
  if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y)) return control;
  const TAccessibleView* view = platform::ViewOf(Canvas);
  if (!view) return nullptr;
  const auto parts = view->Parts();
  for (size_t k = 0; k < parts.size(); ++k)
    if (platform::ScreenRect(Canvas, parts[k].Place).contains(x, y)) return Part(static_cast<int>(k));
  return nullptr;
}

// ---- TPartAccessible ----

bool TPartAccessible::Read(TAccessiblePart& part) const {
  const TAccessibleView* view = platform::ViewOf(Canvas);
  if (!view) return false;
  const auto parts = view->Parts();
  // The list may have become shorter since this object was made; it then reports itself as invalid
  // until the index exists again.
  if (Index < 0 || Index >= static_cast<int>(parts.size())) return false;
  part = parts[Index];
  return true;
}

bool TPartAccessible::isValid() const {
  TAccessiblePart part;
  return Read(part);
}

QWindow* TPartAccessible::window() const { return Canvas ? Canvas->window()->windowHandle() : nullptr; }

QAccessibleInterface* TPartAccessible::parent() const {
  return Canvas ? QAccessible::queryAccessibleInterface(Canvas.data()) : nullptr;
}

QString TPartAccessible::text(QAccessible::Text t) const {
  TAccessiblePart part;
  if (!Read(part)) return {};
  if (t == QAccessible::Name) return platform::AccessibleText(part.Name);
  if (t == QAccessible::Description) return platform::AccessibleText(part.Description);
  return {};
}

QRect TPartAccessible::rect() const {
  TAccessiblePart part;
  return Read(part) ? platform::ScreenRect(Canvas, part.Place) : QRect();
}

QAccessible::Role TPartAccessible::role() const {
  TAccessiblePart part;
  if (!Read(part)) return QAccessible::NoRole;
  switch (part.Role) {
    case TAccessibleRole::Label: return QAccessible::StaticText;
    case TAccessibleRole::Button: return QAccessible::Button;
    case TAccessibleRole::PageTab: return QAccessible::PageTab;
  }
  return QAccessible::NoRole;
}

QAccessible::State TPartAccessible::state() const {
  QAccessible::State state;
  TAccessiblePart part;
  if (!Read(part)) {
    state.invalid = true;
    return state;
  }
  state.readOnly = part.Role == TAccessibleRole::Label;
  state.selectable = part.Role == TAccessibleRole::PageTab;
  state.selected = part.Selected;
  // Visibility is that of the whole canvas; a part has none of its own.
  state.invisible = !Canvas || !Canvas->isVisible();
  return state;
}
