#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QWheelEvent>

#include "ui/QtPlatform.h"

namespace tessarin {
struct MainWindow::Impl {};
MainWindow::MainWindow(TMainForm& model, QtPlatform& platform)
    : model_(model), platform_(platform), impl_(new Impl) {
  setObjectName("TMainForm");
}
MainWindow::~MainWindow() { delete impl_; }
void MainWindow::syncFromModel() {}
void MainWindow::closeEvent(QCloseEvent* event) { event->ignore(); }
void MainWindow::wheelEvent(QWheelEvent* event) { event->accept(); }
}  // namespace tessarin
