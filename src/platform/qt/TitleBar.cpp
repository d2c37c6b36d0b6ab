/*
 * Finds out which window manager is running and builds the font of its window titles.
 * WindowManagerTitleFont gets the manager's name and the resolution from XDesktop, picks the
 * function for that manager, and passes the result to TitleQFont, which turns points into pixels.
 * Those functions read a configuration file and give its text to a parser that knows only text; an
 * empty result from the parser leads to a built-in default. Without an X connection, only an
 * environment variable is consulted.
 */
#include "platform/qt/TitleBar.h"

#include <QFile>
#include <QGuiApplication>
#include <QXmlStreamReader>

#include <xcb/xcb.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/FileSystem.h"
#include "platform/qt/WindowSystem.h"

namespace platform {

namespace {

// A title font is either bold or not, so semi-bold and all heavier weights count as bold. The
// entries must be lower case, as the word is lowered before the search.
bool IsBoldWord(const QString& word) {
  static const QStringList bold = {"bold", "semi-bold", "semibold", "demi-bold", "demibold", "ultra-bold",
                                   "ultrabold", "extra-bold", "extrabold", "heavy", "black", "ultra-heavy"};
  return bold.contains(word.toLower());
}

// PangoTitleFont strips these words from the end of a description; a word missing here stays part
// of the family name.
bool IsStyleWord(const QString& word) {
  static const QStringList styles = {"normal", "regular", "book", "medium", "light", "thin", "ultra-light",
                                     "italic", "oblique", "condensed", "semi-condensed", "expanded", "small-caps"};
  return IsBoldWord(word) || styles.contains(word.toLower());
}

// A file that cannot be opened reads as empty text, in which the parsers find no font, so callers
// need no separate check.
QString ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// A window manager's file in the user's configuration directory; empty, and
// so never read, when there is no such directory.
QString InConfigHome(const char* name) {
  const std::string home = base::UserConfigDirectory();
  // The name is appended as it stands, so the directory has to end in a slash.
  return home.empty() ? QString() : QFile::decodeName(QByteArray::fromStdString(home + name));
}

// What openbox itself takes where its configuration names no font.
TTitleFont OpenboxDefaultFont() { return {{QStringLiteral("arial"), QStringLiteral("sans")}, 8, false}; }

// ---- what the X server tells ----

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // The argument 1 asks only for an atom that exists already, so a name nobody has used gives
  // XCB_ATOM_NONE and is not created on the server. Waiting for the reply costs a round trip on
  // each call.
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(strlen(name)), name),
                            nullptr),
      &free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The bytes of a window's property, empty when it has none.
QByteArray Property(xcb_connection_t* connection, xcb_window_t window, const char* name) {
  const xcb_atom_t atom = Atom(connection, name);
  if (atom == XCB_ATOM_NONE) return {};
  // The length is counted in units of four bytes, so at most 256 KiB are fetched and a longer
  // property is cut there.
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_ANY, 0, 1 << 16),
                             nullptr),
      &free);
  // Format 0 is the server's answer for a property that the window does not have.
  if (!reply || reply->format == 0) return {};
  const int length = xcb_get_property_value_length(reply.get());
  // The bytes are copied here, before the reply that holds them is freed.
  return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
}

struct TXDesktop {
  QString WindowManager;  // its _NET_WM_NAME
  QString OpenboxConfig;  // the file that openbox says it reads
  qreal DotsPerInch = 96;
};

// The number of the first line "Xft.dpi:" of the server's resources; 0 when
// there is none. Read by hand: a pattern would bring the expression library
// into every start.
qreal XftResource(const QByteArray& resources) {
  for (const QByteArray& line : resources.split('\n')) {
    if (!line.startsWith("Xft.dpi:")) continue;
    // "Xft.dpi:" has 8 characters; what follows is a tab or spaces and the number. Only leading
    // digits and points are converted, and a line without them gives 0, which the caller treats as
    // no setting.
    const QByteArray value = line.mid(8).trimmed();
    qsizetype digits = 0;
    while (digits < value.size() && (std::isdigit(static_cast<unsigned char>(value[digits])) || value[digits] == '.'))
      ++digits;
    return value.left(digits).toDouble();
  }
  return 0;
}

// The resolution that Xft, and so the window managers' text, takes:
// Xft.dpi of the server's resources, else the screen's own.
qreal XftDotsPerInch(xcb_connection_t* connection, const xcb_screen_t* screen) {
  if (const qreal dpi = XftResource(Property(connection, screen->root, "RESOURCE_MANAGER")); dpi > 0) return dpi;
  // Some servers report no physical size; dividing by it would give no usable resolution.
  if (screen->height_in_millimeters == 0) return 96;
  // 25.4 millimeters make an inch: 1200 pixels on 254 millimeters are 120 dots per inch.
  return screen->height_in_pixels * 25.4 / screen->height_in_millimeters;
}

std::optional<TXDesktop> XDesktop() {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return std::nullopt;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  TXDesktop desktop;
  desktop.DotsPerInch = XftDotsPerInch(connection, screen);
  // The root window names a window that belongs to the manager, and that window carries the
  // manager's name. If either property is missing, the name stays empty and matches no known
  // manager.
  const QByteArray check = Property(connection, screen->root, "_NET_SUPPORTING_WM_CHECK");
  if (check.size() == sizeof(xcb_window_t)) {
    xcb_window_t manager = 0;
    // Copied bytewise, since the array's data need not be aligned for a window id.
    memcpy(&manager, check.constData(), sizeof manager);
    desktop.WindowManager = QString::fromUtf8(Property(connection, manager, "_NET_WM_NAME"));
  }
  desktop.OpenboxConfig = QString::fromUtf8(Property(connection, screen->root, "_OB_CONFIG_FILE"));
  return desktop;
}

// ---- each window manager ----

TTitleFont OpenboxFont(const QString& configFile) {
  // Ordered from the file openbox reports, through the user's, to the system's. The first that
  // exists decides: if it names no title font, the default applies and later files are not tried.
  QStringList candidates = {configFile, InConfigHome("openbox/rc.xml"),
                            QStringLiteral("/etc/xdg/openbox/rc.xml")};
  for (const QString& path : candidates)
    if (!path.isEmpty() && QFile::exists(path)) {
      if (const std::optional<TTitleFont> font = OpenboxTitleFont(ReadFile(path))) return *font;
      break;
    }
  return OpenboxDefaultFont();
}

TTitleFont XfwmFont() {
  const QString channel = InConfigHome("xfce4/xfconf/xfce-perchannel-xml/xfwm4.xml");
  if (const std::optional<TTitleFont> font = XfwmTitleFont(ReadFile(channel))) return *font;
  // Dereferenced without a check because this fixed text always parses: 9 points, bold, family
  // Sans. It also serves when the stored description cannot be parsed.
  return *PangoTitleFont(QStringLiteral("Sans Bold 9"));
}

TTitleFont KdeFont() {
  if (const std::optional<TTitleFont> font = KdeTitleFont(ReadFile(InConfigHome("kdeglobals"))))
    return *font;
  return {{QStringLiteral("Noto Sans")}, 10, false};
}

}  // namespace

// Reads the description from its end: "Cantarell Bold 11" gives 11 points, then bold, then the
// family Cantarell. The last word must be a positive number, so "Cantarell Bold" or a size written
// "12px" gives nothing.
std::optional<TTitleFont> PangoTitleFont(const QString& description) {
  QStringList words = description.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return std::nullopt;
  TTitleFont font;
  bool sized = false;
  const qreal size = words.last().toDouble(&sized);
  if (!sized || size <= 0) return std::nullopt;
  font.Points = size;
  // Stripping stops at the first word that is no style, so "Light Serif Bold 10" keeps the family
  // "Light Serif". Any one bold word makes the font bold, whatever other styles stand beside it.
  words.removeLast();
  while (!words.isEmpty() && IsStyleWord(words.last())) font.Bold |= IsBoldWord(words.takeLast());
  for (const QString& family : words.join(QLatin1Char(' ')).split(QLatin1Char(','), Qt::SkipEmptyParts))
    font.Families.append(family.trimmed());
  // "Bold 9" names no family at all.
  if (font.Families.isEmpty()) font.Families.append(QStringLiteral("sans"));
  return font;
}

std::optional<TTitleFont> OpenboxTitleFont(const QString& rcXml) {
  QXmlStreamReader xml(rcXml);
  // themeDepth is the depth of the open theme element, 0 outside one. With theme at depth 2,
  // closing a child at depth 3 leaves it set, and closing theme itself clears it, so font elements
  // elsewhere are ignored.
  int themeDepth = 0, depth = 0;
  // Malformed XML also ends the loop, since the reader reports its end after an error.
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement()) {
      if (depth-- == themeDepth) themeDepth = 0;
      continue;
    }
    if (!xml.isStartElement()) continue;
    ++depth;
    if (xml.name() == QLatin1String("theme")) themeDepth = depth;
    if (!themeDepth || xml.name() != QLatin1String("font") ||
        xml.attributes().value(QLatin1String("place")) != QLatin1String("ActiveWindow"))
      continue;
    // Starts from the defaults, so that a missing or unusable name or size keeps openbox's own
    // value.
    TTitleFont font = OpenboxDefaultFont();
    while (xml.readNextStartElement()) {
      // Reading the text moves on to the closing tag, which bears the same name, so the
      // comparisons below still see the right element.
      const QString text = xml.readElementText().trimmed();
      if (xml.name() == QLatin1String("name") && !text.isEmpty()) font.Families = text.split(QLatin1Char(','));
      else if (xml.name() == QLatin1String("size") && text.toDouble() > 0) font.Points = text.toDouble();
      else if (xml.name() == QLatin1String("weight"))
        font.Bold = text.compare(QLatin1String("bold"), Qt::CaseInsensitive) == 0;
    }
    for (QString& family : font.Families) family = family.trimmed();
    return font;
  }
  return std::nullopt;
}

std::optional<TTitleFont> XfwmTitleFont(const QString& channelXml) {
  QXmlStreamReader xml(channelXml);
  while (!xml.atEnd()) {
    xml.readNext();
    // The property counts at any depth, and the first one found is final, even when its value does
    // not parse.
    if (xml.isStartElement() && xml.name() == QLatin1String("property") &&
        xml.attributes().value(QLatin1String("name")) == QLatin1String("title_font"))
      return PangoTitleFont(xml.attributes().value(QLatin1String("value")).toString());
  }
  return std::nullopt;
}

// activeFont is a font as Qt writes it: family, points, pixels, style hint,
// weight (Qt 5: 50 normal, 75 bold; Qt 6: 400 and 700), ...
std::optional<TTitleFont> KdeTitleFont(const QString& kdeglobals) {
  bool inWm = false;
  for (const QString& raw : kdeglobals.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      // Each group header switches the flag, so an activeFont line in another group is passed
      // over.
      inWm = line == QLatin1String("[WM]");
      continue;
    }
    if (!inWm || !line.startsWith(QLatin1String("activeFont="))) continue;
    const QStringList fields = line.mid(11).split(QLatin1Char(','));
    if (fields.size() < 2 || fields[1].toDouble() <= 0) return std::nullopt;
    // The fifth field is the weight; older or shortened entries without it count as normal. Above
    // 100 the limit for bold is 600, otherwise 63, the demi-bold of each Qt scale: 75 and 700 are
    // bold, 50 and 400 are not.
    const int weight = fields.size() > 4 ? fields[4].toInt() : 50;
    return TTitleFont{{fields[0].trimmed()}, fields[1].toDouble(), weight > 100 ? weight >= 600 : weight >= 63};
  }
  return std::nullopt;
}

QFont TitleQFont(const TTitleFont& font, qreal dotsPerInch) {
  QFont shown;
  shown.setFamilies(font.Families);
  shown.setStyleHint(QFont::SansSerif);
  // A point is 1/72 inch: 11 points at 96 dots per inch are 14.67 pixels, rounded up to 15, so
  // that a measured caption comes out rather too wide than too narrow. Qt rejects a pixel size of
  // 0, hence the lower bound.
  shown.setPixelSize(std::max(1, static_cast<int>(std::ceil(font.Points * dotsPerInch / 72))));
  shown.setBold(font.Bold);
  return shown;
}

std::optional<QFont> WindowManagerTitleFont() {
  const std::optional<TXDesktop> desktop = XDesktop();
  // Once there is an X connection its answer is final: an unknown manager gives nothing, and the
  // environment is not asked.
  if (desktop) {
    const QString& manager = desktop->WindowManager;
    const qreal dpi = desktop->DotsPerInch;
    if (manager.contains(QLatin1String("Openbox"), Qt::CaseInsensitive))
      return TitleQFont(OpenboxFont(desktop->OpenboxConfig), dpi);
    if (manager.contains(QLatin1String("Xfwm"), Qt::CaseInsensitive)) return TitleQFont(XfwmFont(), dpi);
    if (manager.contains(QLatin1String("KWin"), Qt::CaseInsensitive)) return TitleQFont(KdeFont(), dpi);
    // GNOME's title font unless the user changed it.
    if (manager.contains(QLatin1String("GNOME"), Qt::CaseInsensitive) ||
        manager.contains(QLatin1String("Mutter"), Qt::CaseInsensitive))
      return TitleQFont(*PangoTitleFont(QStringLiteral("Cantarell Bold 11")), dpi);
    return std::nullopt;
  }
  // On Wayland KWin draws the titles; elsewhere the program's own frames do.
  const char* current = std::getenv("XDG_CURRENT_DESKTOP");
  // The variable may list several desktops, so KDE is searched for within it. No X server gives a
  // resolution here; at 96 the default 10 points become 14 pixels.
  if (current && QString::fromLocal8Bit(current).contains(QLatin1String("KDE"))) return TitleQFont(KdeFont(), 96);
  return std::nullopt;
}

}  // namespace platform
