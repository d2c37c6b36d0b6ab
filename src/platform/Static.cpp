#include "platform/Static.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"

namespace {

QString ShownLabelText(const TControl::TImpl& impl) {
  return impl.Style & SS_FILENAME ? platform::FileNameToQString(impl.Text) : platform::WithoutMnemonic(impl.Text);
}

bool FitsOneLine(const TControl::TImpl& impl) { return impl.Style & (SS_CUTATSTART | SS_NARROWTOFIT); }

// A one-line static text that does not fit its control: a path loses its
// beginning, a name is drawn narrower, never wrapped onto a line that the
// control has no room for.
void FitOneLine(const TControl::TImpl& impl) {
  auto* label = qobject_cast<QLabel*>(impl.Widget.data());
  if (!label) return;
  const QString text = ShownLabelText(impl);
  QFont font = impl.Font ? *impl.Font : label->parentWidget() ? label->parentWidget()->font() : label->font();
  if (impl.Style & SS_CUTATSTART) {
    label->setFont(font);
    label->setText(QFontMetrics(font).elidedText(text, Qt::ElideLeft, label->contentsRect().width()));
    return;
  }
  // The widest that fits, a blank's width away from what stands beside it.
  // Widths hinted to whole pixels do not shrink in proportion; hinted only
  // vertically they do.
  const int width = QFontMetrics(font).horizontalAdvance(text);
  const int room = label->contentsRect().width();
  if (width > room) {
    const int narrower = room - QFontMetrics(font).horizontalAdvance(QLatin1Char(' '));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    for (int stretch = std::min(99, narrower * 100 / std::max(1, width) + 5); stretch > 1; --stretch) {
      font.setStretch(stretch);
      if (QFontMetrics(font).horizontalAdvance(text) <= narrower) break;
    }
  }
  label->setFont(font);
  label->setText(text);
}

void MakeLabel(TControl::TImpl& impl, const TControlSite& site, std::string_view) {
  auto* label = new QLabel(ShownLabelText(impl), site.Area);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(!FitsOneLine(impl));
  const Qt::Alignment horizontal = impl.Kind == TControlKind::CenteredStatic ? Qt::AlignHCenter
                                   : impl.Kind == TControlKind::RightStatic  ? Qt::AlignRight
                                                                             : Qt::AlignLeft;
  label->setAlignment(horizontal | Qt::AlignTop);
  impl.Widget = label;
}

TControlKind KindOf(TTextAlign align) {
  switch (align) {
    case TTextAlign::Center: return TControlKind::CenteredStatic;
    case TTextAlign::Right: return TControlKind::RightStatic;
    case TTextAlign::Left: break;
  }
  return TControlKind::Static;
}

}  // namespace

TStatic::TStatic(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h, TTextAlign align,
                 unsigned style)
    : TStatic(platform::WindowSite(parent), KindOf(align), id, text, x, y, w, h, style) {}

// The fitting needs the control's width, known once it is placed.
TStatic::TStatic(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w,
                 int h, unsigned style)
    : TControl(site, MakeLabel, kind, id, text, x, y, w, h, style) {
  if (FitsOneLine(Impl())) FitOneLine(Impl());
}

void TStatic::ShowText(std::string_view ansi) {
  auto* label = qobject_cast<QLabel*>(Impl().Widget.data());
  if (!label) return;
  if (FitsOneLine(Impl()))
    FitOneLine(Impl());
  else
    label->setText(label->buddy() ? platform::MnemonicText(ansi) : ShownLabelText(Impl()));
}
