#include "platform/qt/AccessibleControls.h"

#include <QLabel>
#include <QWidget>

#include <cstdlib>

#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"

namespace {

using TTemplates = std::span<const TControlTemplate>;
using TControls = std::vector<std::unique_ptr<TControl>>;

// A static text that shows words, as the dialog shows it now.
bool IsText(const TControl& control) {
  return platform::IsStaticText(control.Kind()) && !control.Impl().Text.empty();
}

QString Words(const TControl& control) { return platform::WithoutMnemonic(control.Impl().Text).trimmed(); }

bool OverlapsVertically(const TControlTemplate& a, const TControlTemplate& b) {
  return a.Y < b.Y + b.H && b.Y < a.Y + a.H;
}

bool OverlapsHorizontally(const TControlTemplate& a, const TControlTemplate& b) {
  return a.X < b.X + b.W && b.X < a.X + a.W;
}

int BuddyLabel(const TControls& controls, const QWidget* field) {
  for (size_t k = 0; k < controls.size(); ++k)
    if (auto* label = qobject_cast<QLabel*>(controls[k]->Impl().Widget.data()); label && label->buddy() == field)
      return static_cast<int>(k);
  return -1;
}

// The text nearest to the field among those that lie beside it and end at
// most maxGap units from it (a unit of overlap allowed).
template <typename TBeside, typename TGap>
int NearestText(const TControls& controls, TTemplates templates, const TControlTemplate& field, int maxGap,
                TBeside beside, TGap gapTo) {
  int best = -1;
  int bestGap = maxGap + 1;
  for (size_t k = 0; k < templates.size(); ++k) {
    const TControlTemplate& t = templates[k];
    const int gap = gapTo(t);
    if (IsText(*controls[k]) && beside(t, field) && gap >= -1 && gap < bestGap) {
      best = static_cast<int>(k);
      bestGap = gap;
    }
  }
  return best;
}

// The nearest text that ends at most 10 units before the field on its row,
// else the nearest that ends at most 4 units above it.
int NearLabel(const TControls& controls, TTemplates templates, size_t field) {
  const TControlTemplate& f = templates[field];
  const int before = NearestText(controls, templates, f, 10, OverlapsVertically,
                                 [&f](const TControlTemplate& t) { return f.X - (t.X + t.W); });
  if (before >= 0) return before;
  return NearestText(controls, templates, f, 4, OverlapsHorizontally,
                     [&f](const TControlTemplate& t) { return f.Y - (t.Y + t.H); });
}

// The label's text, after the lines of one text set in lines of the same
// width right above it.
QString StackedText(const TControls& controls, TTemplates templates, size_t label) {
  QString text = Words(*controls[label]);
  for (bool found = true; found;) {
    found = false;
    const TControlTemplate& below = templates[label];
    for (size_t k = 0; k < templates.size(); ++k) {
      const TControlTemplate& t = templates[k];
      if (IsText(*controls[k]) && t.X == below.X && t.W == below.W && std::abs(below.Y - (t.Y + t.H)) <= 1) {
        text = Words(*controls[k]) + QLatin1Char(' ') + text;
        label = k;
        found = true;
        break;
      }
    }
  }
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

bool Inside(const TControlTemplate& inner, const TControlTemplate& outer) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.W <= outer.X + outer.W &&
         inner.Y + inner.H <= outer.Y + outer.H;
}

int Area(const TControlTemplate& t) { return t.W * t.H; }

// The smallest group box around control k; -1 when none.
int GroupOf(TTemplates templates, size_t k) {
  int best = -1;
  for (size_t g = 0; g < templates.size(); ++g) {
    if (g == k || templates[g].Kind != TControlKind::GroupBox || !Inside(templates[k], templates[g])) continue;
    if (Area(templates[k]) >= Area(templates[g])) continue;
    if (best < 0 || Area(templates[g]) < Area(templates[static_cast<size_t>(best)])) best = static_cast<int>(g);
  }
  return best;
}

}  // namespace

namespace platform {

void GroupDialogControls(const TControls& controls, TTemplates templates) {
  if (controls.size() != templates.size()) return;
  for (size_t k = 0; k < controls.size(); ++k) {
    const int g = GroupOf(templates, k);
    QWidget* widget = controls[k]->Impl().Widget;
    QWidget* box = g < 0 ? nullptr : controls[static_cast<size_t>(g)]->Impl().Widget.data();
    if (!widget || !box) continue;
    // A box that holds controls lets their clicks through to them.
    box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    const QRect place = widget->geometry().translated(-box->mapTo(widget->parentWidget(), QPoint(0, 0)));
    const bool shown = !widget->isHidden();
    widget->setParent(box);
    widget->setGeometry(place);
    widget->setVisible(shown);
  }
}

void NameDialogControls(const TControls& controls, TTemplates templates) {
  if (controls.size() != templates.size()) return;
  for (size_t k = 0; k < controls.size(); ++k) {
    const TControlTemplate& t = templates[k];
    QWidget* widget = controls[k]->Impl().Widget;
    if (!widget) continue;
    if (!t.Name.empty()) {
      widget->setAccessibleName(QString::fromUtf8(t.Name.data(), static_cast<qsizetype>(t.Name.size())));
      continue;
    }
    if (t.Kind != TControlKind::Edit && t.Kind != TControlKind::ListBox) continue;
    int label = BuddyLabel(controls, widget);
    if (label < 0) label = NearLabel(controls, templates, k);
    if (label >= 0) widget->setAccessibleName(StackedText(controls, templates, static_cast<size_t>(label)));
  }
}

}  // namespace platform

void TControl::SetAccessibleName(std::string_view ansi) {
  if (QWidget* widget = Impl().Widget) widget->setAccessibleName(platform::ToQString(ansi));
}

void TControl::SetAccessibleDescription(std::string_view ansi) {
  if (QWidget* widget = Impl().Widget) widget->setAccessibleDescription(platform::ToQString(ansi));
}
