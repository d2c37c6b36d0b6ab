// Redraws every picture of the program into the resources folder:
//   zb_draw_pictures <resources folder> [<folder for the mock-ups>]
// The mock-ups show the window's top band with each category current.
#include "Bmp4.h"
#include "Pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {
bool SavePng(const QImage& image, const QString& path) {
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

bool SaveText(const QString& text, const QString& path) {
  QFile file(path);
  // An empty text writes 0 bytes and still succeeds; only a negative result is an error.
  if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// The message comes from WriteBmp4 through error, so it is printed as it stands.
bool SaveBmp(const QImage& image, const QString& path) {
  QString error;
  if (WriteBmp4(image, path, &error)) return true;
  std::fprintf(stderr, "%s\n", qPrintable(error));
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  // Must be set before the application object is built, which picks its platform then; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Counted only now, because QGuiApplication takes the options meant for Qt out of argc and argv.
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <resources folder> [<mock-up folder>]\n", argv[0]);
    return 2;
  }
  const QDir resources(QString::fromLocal8Bit(argv[1]));
  for (const char* sub : {"bitmaps", "icons", "cursors"}) resources.mkpath(sub);

  // Results are gathered with &=, which, unlike &&, always runs the right side: one failed picture
  // is reported and the others are still drawn.
  bool ok = true;
  for (int k = 1; k <= 6; ++k) {
    ok &= SaveBmp(DrawButton(k), resources.filePath(QStringLiteral("bitmaps/btn-%1.bmp").arg(k)));
    ok &= SaveBmp(DrawTitle(k), resources.filePath(QStringLiteral("bitmaps/titel-%1.bmp").arg(k)));
  }
  ok &= SavePng(DrawProgramIcon(32), resources.filePath(QStringLiteral("icons/Programm.png")));
  for (int size : {48, 64, 128})
    ok &= SavePng(DrawProgramIcon(size),
                  resources.filePath(QStringLiteral("icons/zettlbox-%1.png").arg(size)));
  ok &= SaveText(ProgramIconSvg(), resources.filePath(QStringLiteral("icons/zettlbox.svg")));
  ok &= SavePng(DrawClippingIcon(), resources.filePath(QStringLiteral("icons/Qz_icon.png")));
  ok &= SavePng(DrawBusyCursor(), resources.filePath(QStringLiteral("cursors/Busy.png")));

  if (argc > 2) {
    const QDir mockups(QString::fromLocal8Bit(argv[2]));
    // The path "." creates the mock-up folder itself, with any missing parents.
    mockups.mkpath(QStringLiteral("."));
    for (int k = 1; k <= 6; ++k)
      ok &= SavePng(DrawMockup(k), mockups.filePath(QStringLiteral("mockup-%1.png").arg(k)));
  }
  // 1 means that at least one picture could not be saved; 2 above is kept for wrong usage.
  return ok ? 0 : 1;
}
