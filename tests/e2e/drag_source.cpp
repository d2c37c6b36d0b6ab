// A window that drags the files named on its command line as a file manager
// does: a press of the left button in it starts the drag, carrying their
// file:// addresses; it ends when the drag ends.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class TDragSource : public QWidget {
 public:
  explicit TDragSource(QList<QUrl> urls) : Urls(std::move(urls)) {
    setWindowTitle(QStringLiteral("Dateien zum Ziehen"));
    resize(160, 120);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    auto* drag = new QDrag(this);
    auto* mimeData = new QMimeData;
    mimeData->setUrls(Urls);
    drag->setMimeData(mimeData);
    const Qt::DropAction done = drag->exec(Qt::CopyAction);
    QApplication::exit(done == Qt::CopyAction ? 0 : 1);
  }

 private:
  QList<QUrl> Urls;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QList<QUrl> urls;
  for (const QString& path : QApplication::arguments().mid(1)) urls.append(QUrl::fromLocalFile(path));
  TDragSource window(urls);
  window.show();
  return QApplication::exec();
}
