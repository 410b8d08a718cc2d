// A file manager's part in a drop: a small window that, pressed, drags the addresses on
// its command line (as they are written, "file://localhost/..." too) as a copy. It prints
// "accepted" once a target takes the drag, and how the drag ended ("copy" or "ignore").
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {
class DragSource : public QWidget {
 public:
  explicit DragSource(QList<QUrl> urls) : urls_(std::move(urls)) {
    setWindowTitle(QStringLiteral("drag source"));
    setFixedSize(120, 60);
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setUrls(urls_);
    drag->setMimeData(mime);
    QObject::connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) {
      if (action == Qt::CopyAction) std::puts("accepted");
      std::fflush(stdout);
    });
    const Qt::DropAction done = drag->exec(Qt::CopyAction);
    std::puts(done == Qt::CopyAction ? "copy" : "ignore");
    std::fflush(stdout);
  }

 private:
  QList<QUrl> urls_;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QList<QUrl> urls;
  for (int i = 1; i < argc; ++i) urls << QUrl(QString::fromLocal8Bit(argv[i]));
  DragSource source(urls);
  source.show();
  return app.exec();
}
