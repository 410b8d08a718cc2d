// Program entry: the main window (which runs the start-up), then the export dialog and the
// colour picker, then the event loop.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "display/TAtariColorSelectorForm.h"
#include "export/TExportWindowForm.h"
#include "ui/AppLook.h"
#include "ui/AtariColorSelectorWindow.h"
#include "ui/ExportWindow.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"

int main(int argc, char** argv) {
  // Every argument is the editor's, as the bytes the system gave, so that any file name
  // reaches the file functions unchanged: the toolkit gets none of them. Otherwise it takes
  // its own options out ("-reverse" would be no file name but a mirrored window) and ends
  // the program on one it cannot follow ("-platform a.fnt"). Its environment variables
  // (QT_QPA_PLATFORM, DISPLAY …) still choose what its options would.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  int toolkitArgc = 1;
  QApplication app(toolkitArgc, argv);
  QApplication::setApplicationName("Atari Tessarin");
  // The program ends only through the quit question.
  QApplication::setQuitOnLastWindowClosed(false);
  tessarin::ApplyApplicationLook(app);

  tessarin::QtPlatform platform;
  auto model = std::make_unique<tessarin::TMainForm>(platform);
  model->FormCreate(arguments);
  if (platform.terminated()) return 0;

  tessarin::MainWindow window(*model, platform);
  auto exportModel = std::make_unique<tessarin::TExportWindowForm>(*model, platform);
  tessarin::ExportWindow exportWindow(*exportModel, &window);
  auto selectorModel = std::make_unique<tessarin::TAtariColorSelectorForm>();
  // The picker's shell runs its model's creation event when it is built.
  tessarin::AtariColorSelectorWindow selectorWindow(*selectorModel, &window);
  model->ExportWindowForm = exportModel.get();
  model->AtariColorSelectorForm = selectorModel.get();
  platform.registerModal(tessarin::ModalWindow::ExportWindow, &exportWindow);
  platform.registerModal(tessarin::ModalWindow::ColorSelector, &selectorWindow);

  window.syncFromModel();
  exportWindow.syncFromModel();
  selectorWindow.syncFromModel();
  window.show();
  return QApplication::exec();
}
