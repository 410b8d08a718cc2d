// Program entry: the main window (which runs the start-up), then the export dialog and the
// colour picker, then the event loop.
#include <QApplication>

#include "display/TAtariColorSelectorForm.h"
#include "export/TExportWindowForm.h"
#include "ui/AtariColorSelectorWindow.h"
#include "ui/ExportWindow.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Atari Tessarin");
  tessarin::QtPlatform platform;
  auto model = std::make_unique<tessarin::TMainForm>(platform);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  model->FormCreate(arguments);
  tessarin::MainWindow window(*model, platform);
  tessarin::TExportWindowForm exportModel(*model, platform);
  tessarin::ExportWindow exportWindow(exportModel, &window);
  tessarin::TAtariColorSelectorForm selectorModel;
  tessarin::AtariColorSelectorWindow selectorWindow(selectorModel, &window);
  model->ExportWindowForm = &exportModel;
  model->AtariColorSelectorForm = &selectorModel;
  window.show();
  return app.exec();
}
