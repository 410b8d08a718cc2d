// Files dragged onto the window from the desktop: local files only, always copied.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "ui/MainWindowImpl.h"
#include "ui/MouseInput.h"

namespace tessarin {

namespace {
// The dragged items that are files of this machine: "file:" addresses without a host or
// with "localhost", the name every machine has for itself. A file of another machine, a
// web address or any other kind of item is no file to open here and is passed over.
std::vector<std::string> LocalFiles(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (!mime || !mime->hasUrls()) return paths;
  for (QUrl url : mime->urls()) {
    if (!url.isLocalFile()) continue;
    if (!url.host().isEmpty() && url.host().compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0) continue;
    // With a host the toolkit names a network path ("//localhost/..."), not the local one.
    url.setHost(QString());
    paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return paths;
}

// The editor only reads a dropped file. Taking a drop as a move would tell the file
// manager to delete its file, so only a copy is accepted.
bool AcceptCopy(QDropEvent* event) {
  if (!(event->possibleActions() & Qt::CopyAction) || LocalFiles(event->mimeData()).empty()) {
    event->ignore();
    return false;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}
}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { AcceptCopy(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) { AcceptCopy(event); }

void MainWindow::dropEvent(QDropEvent* event) {
  if (!AcceptCopy(event)) return;
  const std::vector<std::string> paths = LocalFiles(event->mimeData());
  // The point clicks would be placed by: the last device pixel of font 1's rows is font 1's.
  const QPoint at = DropPixel(this, event);
  // The program the file came from waits for the drop to end; the load may ask questions
  // and show messages, so it runs once the drop has been answered.
  QMetaObject::invokeMethod(
      this, [this, paths, at] { run([&] { model_.FormDropFiles(paths, at.x(), at.y()); }); }, Qt::QueuedConnection);
}

}  // namespace tessarin
