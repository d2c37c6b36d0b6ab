// Files dragged onto a window from a file manager.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <string>
#include <utility>
#include <vector>

#include "platform/Window.h"
#include "platform/qt/WindowImpl.h"

namespace {

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  return paths;
}

class TFileDropFilter : public QObject {
 public:
  TFileDropFilter(TWindow* owner, QObject* parent) : QObject(parent), Owner(owner) { setObjectName(Name); }
  static constexpr const char* Name = "FileDrops";

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter: {
        auto* drag = static_cast<QDropEvent*>(event);
        Dragged = LocalFiles(drag->mimeData());
        if (Dragged.empty()) return false;
        drag->acceptProposedAction();
        return true;
      }
      case QEvent::DragMove: {
        if (Dragged.empty()) return false;
        static_cast<QDropEvent*>(event)->acceptProposedAction();
        return true;
      }
      case QEvent::DragLeave: Dragged.clear(); return false;
      case QEvent::Drop: {
        // The names as the drag brought them in: at the drop some sources no
        // longer hand them over a second time.
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths = std::exchange(Dragged, {});
        if (paths.empty()) return false;
        drop->acceptProposedAction();
        // The source's drag ends first; the load may ask questions.
        QPointer<QObject> alive(watched);
        TWindow* owner = Owner;
        QTimer::singleShot(0, this, [alive, owner, paths = std::move(paths)] {
          if (alive) owner->FilesDropped(paths);
        });
        return true;
      }
      default: return false;
    }
  }

 private:
  TWindow* Owner;
  std::vector<std::string> Dragged;
};

}  // namespace

// Every widget of the window sees the drag, the controls too: a field would
// otherwise take a dragged file as the text of its name. Text dragged without
// files still reaches them.
void TWindow::DragAcceptFiles(bool accept) {
  QWidget* frame = Impl().Frame;
  if (!frame) return;
  // Found by name: without a meta-object of its own, any child would match its type.
  QObject* filter = frame->findChild<QObject*>(QString::fromLatin1(TFileDropFilter::Name), Qt::FindDirectChildrenOnly);
  if (!accept) {
    delete filter;
    frame->setAcceptDrops(false);
    return;
  }
  if (filter) return;
  filter = new TFileDropFilter(this, frame);
  frame->setAcceptDrops(true);
  frame->installEventFilter(filter);
  for (QWidget* widget : frame->findChildren<QWidget*>()) widget->installEventFilter(filter);
}
