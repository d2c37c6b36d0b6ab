/*
 * Translates between the program's own terms and Qt's: text in ANSI or OEM bytes, virtual keys,
 * windows, fonts and pictures. It also keeps the count of open modal loops, which BeginModal and
 * EndModal must change in pairs, because the owner is activated again and held keys are released
 * only when the count returns to zero. Fonts and icons are made at first use and kept.
 */
#include "platform/qt/QtBridge.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <utility>

#include "base/Charset.h"
#include "platform/Keys.h"
#include "platform/qt/KeysInTransit.h"
#include "platform/qt/ShortcutKeys.h"
#include "platform/Window.h"
#include "platform/qt/WindowImpl.h"

namespace platform {

namespace {
int gModalDepth = 0;
// Set by BeginModal and cleared only by TakeModalMark, so it still tells of a loop that has
// already ended.
bool gModalMark = false;

QFont MakeFont(const char* family, int pixels, bool bold, bool antialias) {
  QFont font(QString::fromLatin1(family));
  // Sized in pixels, not points, so the screen's resolution setting does not alter the text size.
  // The style hint matters only when the family is not installed.
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setStyleHint(bold ? QFont::SansSerif : QFont::TypeWriter);
  font.setHintingPreference(QFont::PreferFullHinting);
  if (!antialias) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}
}  // namespace

QString ToQString(std::string_view ansi) {
  QString out;
  out.reserve(static_cast<qsizetype>(ansi.size()));
  for (char c : ansi) out.append(QChar(static_cast<char16_t>(base::AnsiToUnicode(static_cast<unsigned char>(c)))));
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar ch : text) {
    // A negative result means the character has no ANSI byte. The text is taken in UTF-16 units,
    // so a character beyond the first 65536 comes out as two bytes.
    const int ansi = base::UnicodeToAnsi(ch.unicode());
    out += ansi >= 0 ? static_cast<char>(ansi) : '?';
  }
  return out;
}

QString FileNameToQString(std::string_view name) {
  const QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
  const QString decoded = QString::fromUtf8(bytes);
  // Invalid UTF-8 decodes to replacement characters, which do not encode back to the same bytes. A
  // lone byte E4 returns as EF BF BD, differs, and is read as ANSI; C3 A4 returns unchanged and
  // stays UTF-8.
  return decoded.toUtf8() == bytes ? decoded : ToQString(name);
}

QString OemToQString(std::string_view oem) {
  QString out;
  out.reserve(static_cast<qsizetype>(oem.size()));
  for (char c : oem) out.append(QChar(static_cast<char16_t>(base::OemToUnicode(static_cast<unsigned char>(c)))));
  return out;
}

QString MnemonicText(std::string_view ansi) { return ToQString(ansi); }

QWidget* WidgetOf(TWindow* window) {
  if (!window) return nullptr;
  return window->Impl().Frame.data();
}

TWindow* WindowOfWidget(const QWidget* widget) {
  if (!widget) return nullptr;
  // window() climbs to the top-level widget, so a control nested at any depth finds its frame. A
  // top level of another type fails the cast and gives null.
  const auto* frame = dynamic_cast<const TFrame*>(widget->window());
  return frame ? frame->Owner : nullptr;
}

void BeginModal() {
  ++gModalDepth;
  gModalMark = true;
}

bool TakeModalMark() { return std::exchange(gModalMark, false); }

void EndModal(TWindow* owner) {
  // Lowered first, so that InModal is already false when the owner's activation runs. For a box
  // over a dialog the count goes from 2 to 1 and nothing more happens; closing the dialog brings
  // it to 0. Held keys are then released even without an owner.
  if (gModalDepth > 0) --gModalDepth;
  if (gModalDepth == 0 && owner && owner->IsCreated()) owner->Impl().DeliverActivate(true, false);
  if (gModalDepth == 0) ReleaseHeldKeys();
}

bool InModal() { return gModalDepth > 0; }

namespace {
class TRestoreFilter : public QObject {
 public:
  using QObject::QObject;
  // Always returns false, so the window still handles the event itself. The timer is tied to the
  // window, and its call is dropped if the window is destroyed first.
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(object);
    if (!window || event->type() != QEvent::WindowStateChange || !window->isMinimized()) return false;
    // Not inside the state change itself, which the window manager started.
    QTimer::singleShot(0, window, [window] {
      // Clears the minimised bit alone, so a maximised window comes back maximised.
      window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
      window->show();
      if (!NoInteractiveDisplay()) window->raise();
      window->activateWindow();
    });
    return false;
  }
};
}  // namespace

void KeepFromMinimising(QWidget* window) {
  // The filter is a child of the window and is deleted with it. Each call adds another one, so one
  // call per window is enough.
  if (window) window->installEventFilter(new TRestoreFilter(window));
}

bool NoInteractiveDisplay() {
  const QString name = QGuiApplication::platformName();
  return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

const QFont& SystemFont() {
  // Made at the first call, which must come after the application object exists, as Qt's fonts
  // depend on it. The same holds for the three fonts below.
  static const QFont font = MakeFont("DejaVu Sans", 14, true, false);
  return font;
}

const QFont& OemFixedFont() {
  static const QFont font = MakeFont("DejaVu Sans Mono", 13, false, false);
  return font;
}

const QFont& WindowControlFont() {
  static const QFont font = MakeFont("DejaVu Sans", 12, true, true);
  return font;
}

const QFont& DialogControlFont() {
  static const QFont font = MakeFont("DejaVu Sans", 11, true, true);
  return font;
}

// Tries letters, digits and function keys first, then shortcuts on other character keys, then the
// named keys. On false vk is left untouched, but modifiers has already been set.
bool VirtualKeyOf(const QKeyEvent& event, uint16_t& vk, uint8_t& modifiers) {
  const int key = event.key();
  modifiers = 0;
  const Qt::KeyboardModifiers mods = event.modifiers();
  if (mods & Qt::ShiftModifier) modifiers |= FSHIFT;
  if (mods & Qt::ControlModifier) modifiers |= FCONTROL;
  if (mods & Qt::AltModifier) modifiers |= FALT;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    // Qt reports a letter key by its capital whether or not Shift is down, so Ctrl+Shift+C gives
    // 'C' with FSHIFT and FCONTROL.
    vk = static_cast<uint16_t>('A' + (key - Qt::Key_A));
    return true;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    vk = static_cast<uint16_t>('0' + (key - Qt::Key_0));
    return true;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
    vk = static_cast<uint16_t>(VK_F1 + (key - Qt::Key_F1));
    return true;
  }
  // A character key held with Alt or Ctrl is a shortcut, whatever the layout
  // types there; without them it is text.
  const bool character = key > Qt::Key_Space && key < Qt::Key_Escape;
  if (character && (modifiers & (FALT | FCONTROL))) {
    // Zero means no shortcut belongs to the key; it then falls through to the switch, which does
    // not know it and returns false.
    if (const uint16_t shortcut = ShortcutKeyOf(static_cast<char32_t>(key), event.nativeScanCode())) {
      vk = shortcut;
      return true;
    }
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: vk = VK_RETURN; return true;
    case Qt::Key_Escape: vk = VK_ESCAPE; return true;
    case Qt::Key_Tab: vk = VK_TAB; return true;
    // Qt reports Shift+Tab as a key of its own; here it becomes Tab with FSHIFT again.
    case Qt::Key_Backtab: vk = VK_TAB; modifiers |= FSHIFT; return true;
    case Qt::Key_Backspace: vk = VK_BACK; return true;
    case Qt::Key_Space: vk = VK_SPACE; return true;
    case Qt::Key_PageUp: vk = VK_PRIOR; return true;
    case Qt::Key_PageDown: vk = VK_NEXT; return true;
    case Qt::Key_End: vk = VK_END; return true;
    case Qt::Key_Home: vk = VK_HOME; return true;
    case Qt::Key_Left: vk = VK_LEFT; return true;
    case Qt::Key_Up: vk = VK_UP; return true;
    case Qt::Key_Right: vk = VK_RIGHT; return true;
    case Qt::Key_Down: vk = VK_DOWN; return true;
    case Qt::Key_Insert: vk = VK_INSERT; return true;
    case Qt::Key_Delete: vk = VK_DELETE; return true;
    default: return false;
  }
}

// The reverse of VirtualKeyOf, without modifiers. Where two Qt keys share a virtual key, only one
// comes back: VK_RETURN gives Key_Return, not the keypad's Key_Enter, and VK_TAB gives Key_Tab
// even for Shift+Tab.
int QtKeyOf(uint16_t vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    default: return 0;
  }
}

// Told the format and not to guess it from the contents, the reader takes
// Qt's own decoder at once; guessing would load every image-format plugin
// installed to ask each of them first.
QImage DecodePicture(const QString& path, const char* format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

QImage DecodeResource(const QString& folder, const QString& name, const QString& suffix, const char* format) {
  // The exact path is tried first, which spares listing the folder in the usual case.
  QImage image = DecodePicture(folder + QLatin1Char('/') + name + suffix, format);
  if (!image.isNull()) return image;
  const QDir files(folder);
  // Compares the part before the first dot, so "logo" finds "LOGO.PNG". The first match decides,
  // whatever its suffix, and is decoded as the given format; if that fails, the result is a null
  // image.
  for (const QString& file : files.entryList(QDir::Files))
    if (file.section(QLatin1Char('.'), 0, 0).compare(name, Qt::CaseInsensitive) == 0)
      return DecodePicture(files.filePath(file), format);
  return image;
}

QImage IconImage(std::string_view name) {
  QString exact = ToQString(name);
  if (exact.startsWith(QLatin1Char('#'))) exact.remove(0, 1);
  // The lower-case name is the cache key, so "#Save" and "save" share one entry, while the folder
  // is first asked for the spelling given.
  const QString wanted = exact.toLower();
  static QHash<QString, QImage> cache;
  if (auto it = cache.constFind(wanted); it != cache.constEnd()) return *it;
  const QImage image = DecodeResource(QStringLiteral(":/icons"), exact, QStringLiteral(".png"), "PNG");
  // A missing icon is stored too, as a null image, so the folder is not searched again for it.
  cache.insert(wanted, image);
  return image;
}

// The text is passed as an argument, not as the format, so a percent sign in it prints as it
// stands.
void ReportProblem(const std::string& text) { std::fprintf(stderr, "zettlbox: %s\n", text.c_str()); }

}  // namespace platform
