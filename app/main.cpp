// Program entry: the main window (which runs the start-up), then the export dialog and the
// colour picker, then the event loop.
#include <QApplication>
#include <QTimer>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "EditorCommandLine.h"
#include "display/TAtariColorSelectorForm.h"
#include "export/TExportWindowForm.h"
#include "ui/AppLook.h"
#include "ui/AtariColorSelectorWindow.h"
#include "ui/ExportWindow.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"

namespace {
// Prints an answer to "--help" or "--version"; a failed write (a full disk, a closed
// pipe) is an error, not a silent success.
int Answer(const std::string& text) {
  std::cout << text << std::flush;
  if (std::cout) return 0;
  std::cerr << "tessarin: could not write to standard output\n";
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  // Every argument is the editor's, as the bytes the system gave, so that any file name
  // reaches the file functions unchanged: the toolkit gets none of them. Otherwise it takes
  // its own options out ("-reverse" would be no file name but a mirrored window) and ends
  // the program on one it cannot follow ("-platform a.fnt"). Its environment variables
  // (QT_QPA_PLATFORM, DISPLAY …) still choose what its options would.
  // The two answers come before the toolkit starts, so they need no display.
  const tessarin::EditorCommandLine line =
      tessarin::ReadEditorCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.request) {
    case tessarin::EditorCommandLine::Request::Help:
      return Answer(tessarin::EditorUsage());
    case tessarin::EditorCommandLine::Request::Version:
      return Answer(tessarin::EditorVersion());
    case tessarin::EditorCommandLine::Request::Start:
      break;
  }
  int toolkitArgc = 1;
  QApplication app(toolkitArgc, argv);
  QApplication::setApplicationName("Atari Tessarin");
  // Lets the desktop match the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(TESSARIN_APP_ID);
  // The program ends only through the quit question.
  QApplication::setQuitOnLastWindowClosed(false);
  tessarin::ApplyApplicationLook(app);

  tessarin::QtPlatform platform;
  auto model = std::make_unique<tessarin::TMainForm>(platform);
  model->FormCreate(line.startArguments);
  if (platform.terminated()) return 0;

  tessarin::MainWindow window(*model, platform);
  window.syncFromModel();
  window.show();

  // The export dialog and the colour picker are created now too, as the editor's start
  // has always created them, but their windows are built right after the main window is
  // on the screen: it need not wait for them, and no event can reach them before.
  auto exportModel = std::make_unique<tessarin::TExportWindowForm>(*model, platform);
  auto selectorModel = std::make_unique<tessarin::TAtariColorSelectorForm>();
  model->ExportWindowForm = exportModel.get();
  model->AtariColorSelectorForm = selectorModel.get();
  std::unique_ptr<tessarin::ExportWindow> exportWindow;
  std::unique_ptr<tessarin::AtariColorSelectorWindow> selectorWindow;
  QTimer::singleShot(0, &window, [&] {
    tessarin::ApplyWindowIcon();
    exportWindow = std::make_unique<tessarin::ExportWindow>(*exportModel, &window);
    // The picker's shell runs its model's creation event when it is built.
    selectorWindow = std::make_unique<tessarin::AtariColorSelectorWindow>(*selectorModel, &window);
    platform.registerModal(tessarin::ModalWindow::ExportWindow, exportWindow.get());
    platform.registerModal(tessarin::ModalWindow::ColorSelector, selectorWindow.get());
    exportWindow->syncFromModel();
    selectorWindow->syncFromModel();
  });
  const int status = QApplication::exec();
  // The dialogs are children of the main window, which goes first otherwise.
  selectorWindow.reset();
  exportWindow.reset();
  return status;
}
