// The yardstick of the start-up: a bare Qt Widgets program that does what the
// program's start does by the plainest means. It reads the settings file and
// the collection file (argv[1], argv[2]) in one read each, shows a modal box
// with as many controls as the about box, and after it closes a window with
// as many controls as the main window. It reports the same moments as the
// program (ZETTLBOX_PAINT_REPORT), through the same code.
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <vector>

#include "platform/qt/PaintReport.h"

namespace {

std::vector<char> ReadWholeFile(const char* path) {
  std::vector<char> bytes;
  if (FILE* file = std::fopen(path, "rb")) {
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::max(0L, std::ftell(file))));
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
  }
  return bytes;
}

class TReportingDialog : public QDialog {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QDialog::paintEvent(event);
    platform::ReportPainted(this);
  }
};

class TReportingWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    platform::ReportPainted(this);
  }
};

QLabel* Label(const char* text, QWidget* parent, int x, int y, int w, int h) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setGeometry(x, y, w, h);
  return label;
}

// A frame, two texts, four pictures and a button, as the about box has.
void RunAboutBox() {
  TReportingDialog box;
  box.setWindowTitle(QStringLiteral("Wichtige Informationen"));
  box.setFixedSize(468, 326);
  auto* frame = new QFrame(&box);
  frame->setFrameShape(QFrame::Box);
  frame->setGeometry(138, 24, 194, 32);
  Label("» Zettlbox Version 1.3 «", &box, 146, 32, 178, 18);
  Label("Die kinderleicht zu bedienende Presse-Artikel-Verwaltung", &box, 26, 76, 414, 34)->setWordWrap(true);
  QPixmap picture(32, 32);
  picture.fill(Qt::darkBlue);
  for (const QPoint& at : {QPoint(54, 24), QPoint(380, 24), QPoint(380, 274), QPoint(54, 274)})
    Label("", &box, at.x(), at.y(), 32, 32)->setPixmap(picture);
  auto* button = new QPushButton(QStringLiteral("QZ - find' ich gut !!!"), &box);
  button->setGeometry(130, 274, 208, 36);
  button->setDefault(true);
  QObject::connect(button, &QPushButton::clicked, &box, &QDialog::accept);
  box.exec();
  platform::ReportClosed(&box);
}

// 14 labels, 6 line edits and 16 buttons at the main window's places.
void BuildMainWindow(TReportingWindow& window) {
  window.setWindowTitle(QStringLiteral("Zettlbox v1.3  -  [zeitung.zbz]"));
  window.setFixedSize(638, 459);
  Label("250/500 (0)", &window, 14, 91, 129, 16);
  Label("Gesamtmenge", &window, 14, 109, 129, 16);
  for (int k = 0; k < 6; ++k) {
    Label("<1>", &window, 13, 148 + 36 * k, 25, 16);
    Label("Artikel", &window, 39, 148 + 36 * k, 102, 16);
    auto* edit = new QLineEdit(QStringLiteral("Börse Gemeinderat Straßenbau"), &window);
    edit->setGeometry(150, 145 + 36 * k, 375, 25);
  }
  for (int b = 0; b < 16; ++b) {
    auto* button = new QPushButton(QStringLiteral("&Laden"), &window);
    if (b < 6) button->setGeometry(540, 143 + 36 * b, 85, 30);
    else button->setGeometry(13 + 62 * (b - 6), 422, 53, 30);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SETTINGS-FILE COLLECTION-FILE\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  TReportingWindow window;
  BuildMainWindow(window);
  RunAboutBox();
  const std::vector<char> settings = ReadWholeFile(argv[1]);
  const std::vector<char> collection = ReadWholeFile(argv[2]);
  if (settings.empty() || collection.empty()) return 1;
  window.show();
  return QApplication::exec();
}
