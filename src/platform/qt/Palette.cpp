/*
 * Fills a palette from one table that gives each colour role a colour for enabled and for disabled
 * controls. ProgramPalette runs that fill once, on its first call, and hands out the same palette
 * from then on.
 */
#include "platform/qt/Palette.h"

namespace platform {

namespace {

struct TRoleColors {
  QPalette::ColorRole Role;
  QColor Enabled;  // active and inactive windows alike
  QColor Disabled;
};

}  // namespace

// A light grey desktop: black text on white fields and grey buttons.
void SetProgramColours(QPalette& palette) {
  const QColor black(0, 0, 0), white(255, 255, 255), face(239, 239, 239), greyed(190, 190, 190);
  const QColor highlight(48, 140, 198);
  // A role left out of this table would keep whatever colour the caller's palette already had.
  // Where only the enabled colour is black, the disabled one is greyed, so text dims with its
  // control. Accent is guarded because the role exists only from Qt 6.6 on.
  const TRoleColors colours[] = {
      {QPalette::WindowText, black, greyed},
      {QPalette::Button, face, face},
      {QPalette::Light, white, white},
      {QPalette::Midlight, QColor(202, 202, 202), QColor(202, 202, 202)},
      {QPalette::Dark, QColor(159, 159, 159), greyed},
      {QPalette::Mid, QColor(184, 184, 184), QColor(184, 184, 184)},
      {QPalette::Text, black, greyed},
      {QPalette::BrightText, white, white},
      {QPalette::ButtonText, black, greyed},
      {QPalette::Base, white, face},
      {QPalette::Window, face, face},
      {QPalette::Shadow, QColor(118, 118, 118), QColor(177, 177, 177)},
      {QPalette::Highlight, highlight, QColor(145, 145, 145)},
      {QPalette::HighlightedText, white, white},
      {QPalette::Link, QColor(0, 0, 255), QColor(0, 0, 255)},
      {QPalette::LinkVisited, QColor(255, 0, 255), QColor(255, 0, 255)},
      {QPalette::AlternateBase, QColor(247, 247, 247), QColor(247, 247, 247)},
      {QPalette::ToolTipBase, QColor(255, 255, 220), QColor(255, 255, 220)},
      {QPalette::ToolTipText, black, black},
      {QPalette::PlaceholderText, QColor(0, 0, 0, 128), QColor(0, 0, 0, 128)},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
      {QPalette::Accent, highlight, QColor(145, 145, 145)},
#endif
  };
  for (const TRoleColors& c : colours) {
    // Qt keeps a separate colour for each group, so a window that loses the focus looks the same
    // only because Inactive gets the Active colour.
    palette.setColor(QPalette::Active, c.Role, c.Enabled);
    palette.setColor(QPalette::Inactive, c.Role, c.Enabled);
    palette.setColor(QPalette::Disabled, c.Role, c.Disabled);
  }
}

const QPalette& ProgramPalette() {
  // Built at the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const QPalette palette = [] {
    QPalette colours;
    SetProgramColours(colours);
    return colours;
  }();
  return palette;
}

QColor EditTint() { return QColor(255, 236, 160); }

}  // namespace platform
