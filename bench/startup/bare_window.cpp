// The least a Qt Widgets program does to show a window of the editor's size: the yardstick
// the editor's start is measured against.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("bare window");
  window.setFixedSize(1048, 465);
  window.show();
  return app.exec();
}
