#include "platform/QtBridge.h"

#include "platform/Charset.h"

namespace {
int gModalDepth = 0;
}

QString ToQString(std::string_view ansi) {
  QString out;
  out.reserve(static_cast<qsizetype>(ansi.size()));
  for (char c : ansi) out.append(QChar(static_cast<char16_t>(AnsiToUnicode(static_cast<unsigned char>(c)))));
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar ch : text) {
    const int ansi = UnicodeToAnsi(ch.unicode());
    out += ansi >= 0 ? static_cast<char>(ansi) : '?';
  }
  return out;
}

void BeginModal() { ++gModalDepth; }

void EndModal(TWindow*) {
  if (gModalDepth > 0) --gModalDepth;
}

bool InModal() { return gModalDepth > 0; }

// Until the window layer exists no window has a widget; message boxes are then
// owned by nobody.
QWidget* WidgetOf(TWindow*) { return nullptr; }
