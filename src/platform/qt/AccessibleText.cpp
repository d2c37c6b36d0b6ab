/*
 * Presents the lines of a canvas's accessible view to a screen reader as one continuous string,
 * with a line break after each line. Nothing is cached: each query rebuilds the text or its line
 * lengths from the view, so offsets always belong to the view's present content. Offsets, caret
 * and screen rows are converted through LineStart and the view's CurrentLine, the first line
 * shown. Changed then tells Qt that the caret or the text is different.
 */
#include "platform/qt/AccessibleText.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>

#include "platform/qt/AccessibleCanvas.h"
#include "platform/qt/WindowImpl.h"

TTextAccessible::TTextAccessible(TCanvas* canvas)
    : QAccessibleWidget(canvas, QAccessible::EditableText), Owner(canvas) {}

const TAccessibleView* TTextAccessible::View() const { return platform::ViewOf(Owner); }

void* TTextAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TTextAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // The role given in the constructor is EditableText, so this flag has to say that the text takes
  // no input.
  state.readOnly = true;
  state.multiLine = true;
  state.focusable = true;
  return state;
}

QString TTextAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return Owner ? Owner->window()->windowTitle() : QString();
  if (t == QAccessible::Value) return Whole();
  return QAccessibleWidget::text(t);
}

// The lines each end with a line break.
QString TTextAccessible::Whole() const {
  const TAccessibleView* view = View();
  QString whole;
  if (!view) return whole;
  for (int line = 0; line < view->Lines(); ++line) {
    whole += platform::AccessibleText(view->Line(line));
    whole += QLatin1Char('\n');
  }
  return whole;
}

int TTextAccessible::LineStart(int line) const {
  const TAccessibleView* view = View();
  int offset = 0;
  if (!view) return 0;
  line = std::clamp(line, 0, view->Lines());
  for (int k = 0; k < line; ++k) offset += static_cast<int>(platform::AccessibleText(view->Line(k)).size()) + 1;
  return offset;
}

int TTextAccessible::cursorPosition() const { return View() ? LineStart(View()->CurrentLine()) : 0; }

// Offsets outside the text are clamped, and a negative endOffset means the end of the text. An end
// before the start gives an empty string.
QString TTextAccessible::text(int startOffset, int endOffset) const {
  const QString whole = Whole();
  startOffset = std::clamp(startOffset, 0, static_cast<int>(whole.size()));
  endOffset = endOffset < 0 ? static_cast<int>(whole.size())
                            : std::clamp(endOffset, startOffset, static_cast<int>(whole.size()));
  return whole.mid(startOffset, endOffset - startOffset);
}

int TTextAccessible::characterCount() const { return static_cast<int>(Whole().size()); }

// Lines shown have their place in the window's rows; others have none.
QRect TTextAccessible::characterRect(int offset) const {
  const TAccessibleView* view = View();
  if (!view || !Owner) return {};
  int line = 0;
  int start = 0;
  while (line < view->Lines()) {
    const int length = static_cast<int>(platform::AccessibleText(view->Line(line)).size()) + 1;
    if (offset < start + length) break;
    start += length;
    ++line;
  }
  const int shown = line - view->CurrentLine();
  if (shown < 0 || shown >= view->ShownLines()) return {};
  const QRect area = Owner->rect();
  const int height = area.height() / std::max(1, view->ShownLines());
  // Rows share the height equally: 400 pixels for 20 lines give 20 each, so the third line shown
  // begins at y 40. The rectangle spans the whole row, not the single character.
  const QPoint top = Owner->mapToGlobal(QPoint(0, shown * height));
  return QRect(top, QSize(area.width(), height));
}

int TTextAccessible::offsetAtPoint(const QPoint& point) const {
  const TAccessibleView* view = View();
  if (!view || !Owner || view->ShownLines() == 0) return -1;
  const QPoint local = Owner->mapFromGlobal(point);
  if (!Owner->rect().contains(local)) return -1;
  const int height = std::max(1, Owner->height() / view->ShownLines());
  // Gives the start of the line under the point, not the character. Pixels left over below the
  // last row can lead past the last line, which LineStart clamps to the end of the text.
  return LineStart(view->CurrentLine() + local.y() / height);
}

QString TTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = std::max(0, offset);
  *endOffset = characterCount();
  return {};
}

// A move of the first line shown moves the caret there; a reader reads the
// line at the caret.
void TTextAccessible::Changed(TAccessibleChange change) {
  if (!Owner) return;
  if (change == TAccessibleChange::Moved) {
    QAccessibleTextCursorEvent event(Owner.data(), cursorPosition());
    QAccessible::updateAccessibility(&event);
  } else if (change == TAccessibleChange::Reset) {
    QAccessibleEvent event(Owner.data(), QAccessible::TextUpdated);
    QAccessible::updateAccessibility(&event);
  }
}
