#include "platform/qt/AccessibleControls.h"

#include <QLabel>
#include <QWidget>

#include <cstdlib>

#include "platform/Charset.h"
#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"

namespace {

bool IsText(const TControlTemplate& t) {
  return (t.Kind == TControlKind::Static || t.Kind == TControlKind::CenteredStatic ||
          t.Kind == TControlKind::RightStatic) &&
         !t.Text.empty();
}

bool OverlapsVertically(const TControlTemplate& a, const TControlTemplate& b) {
  return a.Y < b.Y + b.H && b.Y < a.Y + a.H;
}

bool OverlapsHorizontally(const TControlTemplate& a, const TControlTemplate& b) {
  return a.X < b.X + b.W && b.X < a.X + a.W;
}

using TTemplates = std::span<const TControlTemplate>;
using TControls = std::vector<std::unique_ptr<TControl>>;

int BuddyLabel(const TControls& controls, const QWidget* field) {
  for (size_t k = 0; k < controls.size(); ++k)
    if (auto* label = qobject_cast<QLabel*>(controls[k]->Impl().Widget.data()); label && label->buddy() == field)
      return static_cast<int>(k);
  return -1;
}

// The nearest text that ends at most 10 units before the field on its row,
// else the nearest that ends at most 4 units above it.
int NearLabel(TTemplates templates, size_t field) {
  const TControlTemplate& f = templates[field];
  int best = -1;
  int bestGap = 11;
  for (size_t k = 0; k < templates.size(); ++k) {
    const TControlTemplate& t = templates[k];
    const int gap = f.X - (t.X + t.W);
    if (IsText(t) && OverlapsVertically(t, f) && gap >= -1 && gap < bestGap) {
      best = static_cast<int>(k);
      bestGap = gap;
    }
  }
  if (best >= 0) return best;
  bestGap = 5;
  for (size_t k = 0; k < templates.size(); ++k) {
    const TControlTemplate& t = templates[k];
    const int gap = f.Y - (t.Y + t.H);
    if (IsText(t) && OverlapsHorizontally(t, f) && gap >= -1 && gap < bestGap) {
      best = static_cast<int>(k);
      bestGap = gap;
    }
  }
  return best;
}

// The label's text, after the lines of one text set in lines of the same
// width right above it.
QString StackedText(TTemplates templates, size_t label) {
  QString text = WithoutMnemonic(Ansi(templates[label].Text)).trimmed();
  for (bool found = true; found;) {
    found = false;
    const TControlTemplate& below = templates[label];
    for (size_t k = 0; k < templates.size(); ++k) {
      const TControlTemplate& t = templates[k];
      if (IsText(t) && t.X == below.X && t.W == below.W && std::abs(below.Y - (t.Y + t.H)) <= 1) {
        text = WithoutMnemonic(Ansi(t.Text)).trimmed() + QLatin1Char(' ') + text;
        label = k;
        found = true;
        break;
      }
    }
  }
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

}  // namespace

void NameDialogControls(const TControls& controls, TTemplates templates) {
  for (size_t k = 0; k < controls.size() && k < templates.size(); ++k) {
    const TControlTemplate& t = templates[k];
    QWidget* widget = controls[k]->Impl().Widget;
    if (!widget) continue;
    if (!t.Name.empty()) {
      widget->setAccessibleName(QString::fromUtf8(t.Name.data(), static_cast<qsizetype>(t.Name.size())));
      continue;
    }
    if (t.Kind != TControlKind::Edit && t.Kind != TControlKind::ListBox) continue;
    int label = BuddyLabel(controls, widget);
    if (label < 0) label = NearLabel(templates, k);
    if (label >= 0) widget->setAccessibleName(StackedText(templates, static_cast<size_t>(label)));
  }
}

void TControl::SetAccessibleName(std::string_view ansi) {
  if (QWidget* widget = Impl().Widget) widget->setAccessibleName(ToQString(ansi));
}

void TControl::SetAccessibleDescription(std::string_view ansi) {
  if (QWidget* widget = Impl().Widget) widget->setAccessibleDescription(ToQString(ansi));
}
