// Program entry: the main window (which runs the start-up), then the export dialog, the
// colour picker and the picture conversion dialog, then the event loop.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "DisplayProbe.h"
#include "EditorCommandLine.h"
#include "TerminationSignals.h"
#include "convertdialog/TConvertPictureForm.h"
#include "display/TAtariColorSelectorForm.h"
#include "export/TExportWindowForm.h"
#include "mapwindow/TMapForm.h"
#include "ui/AppLook.h"
#include "ui/AtariColorSelectorWindow.h"
#include "ui/ConvertPictureWindow.h"
#include "ui/ExportWindow.h"
#include "ui/MainWindow.h"
#include "ui/MapWindow.h"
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
    case tessarin::EditorCommandLine::Request::Wrong:
      std::cerr << "tessarin: " << line.error << "\nTry \"tessarin --help\".\n";
      return 2;
    case tessarin::EditorCommandLine::Request::Start:
      break;
  }
  // The toolkit would end the program with an abort and a message of its own.
  auto display = std::make_unique<tessarin::DisplayProbe>([](const char* name) { return std::getenv(name); });
  if (!display->found()) {
    std::cerr << tessarin::kNoDisplayMessage;
    return 1;
  }
  int toolkitArgc = 1;
  QApplication app(toolkitArgc, argv);
  display.reset();  // the toolkit holds its own connection now
  QApplication::setApplicationName("Atari Tessarin");
  // Lets the desktop match the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(TESSARIN_APP_ID);
  // Closing the window does not end the program: the quit question does (or a signal).
  QApplication::setQuitOnLastWindowClosed(false);
  tessarin::ApplyApplicationLook(app);
  // Before the start-up, which may already wait in a message box.
  tessarin::EndOnTerminationSignals();

  tessarin::QtPlatform platform;
  auto model = std::make_unique<tessarin::TMainForm>(platform);
  model->viewProgram.emulatorCommand = tessarin::EmulatorCommand(line, std::getenv("TESSARIN_EMULATOR"));
  // Desktop entries expand no variables, so the folder is worked out here.
  if (line.dataFolder)
    model->files.UseOwnDataFolder(tessarin::EditorDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
  // A palette the command line names is read before any window shows: one that cannot be
  // had is the command line's fault, told where it was typed.
  if (line.palette) {
    if (const std::string problem = model->paletteChoice.ChooseNamed(*line.palette); !problem.empty()) {
      std::cerr << "tessarin: " << problem << "\n";
      return 1;
    }
  }
  // The map window's model before the start, which may open a map in it.
  auto mapModel = std::make_unique<tessarin::TMapForm>(*model);
  model->FormCreate(line.startArguments);
  if (platform.terminated()) return 0;

  // Then the export dialog and the colour picker, as the editor's start has always created
  // them. Their windows, which nothing shows before they are opened, are built when they
  // are first opened, and the window icon follows once the main window is on the screen:
  // the start waits for none of it.
  auto exportModel = std::make_unique<tessarin::TExportWindowForm>(model->document, model->I_fn.Picture, platform);
  auto selectorModel = std::make_unique<tessarin::TAtariColorSelectorForm>();
  selectorModel->FormCreate();
  auto convertModel = std::make_unique<tessarin::TConvertPictureForm>();
  model->dialogs = {selectorModel.get(), exportModel.get(), convertModel.get(), mapModel.get()};

  tessarin::MainWindow window(*model, platform);
  window.syncFromModel();
  window.show();
  platform.registerModal(tessarin::ModalWindow::ExportWindow, [&] {
    auto* dialog = new tessarin::ExportWindow(*exportModel, &window);
    dialog->syncFromModel();
    return dialog;
  });
  platform.registerModal(tessarin::ModalWindow::ColorSelector, [&] {
    auto* dialog = new tessarin::AtariColorSelectorWindow(*selectorModel, &window);
    dialog->syncFromModel();
    return dialog;
  });
  platform.registerModal(tessarin::ModalWindow::ConvertPicture, [&] {
    auto* dialog = new tessarin::ConvertPictureWindow(*convertModel, &window);
    dialog->syncFromModel();
    return dialog;
  });
  // The map window stands beside the main one: no parent, so it has its own place on the
  // desktop and in the task bar; it lives as long as the program.
  std::unique_ptr<tessarin::MapWindow> mapWindow;
  window.setAfterSync([&] {
    if (mapWindow) mapWindow->syncFromModel();
  });
  platform.registerWindow(tessarin::ModelessWindow::Map, [&]() -> QWidget* {
    mapWindow = std::make_unique<tessarin::MapWindow>(*mapModel, window);
    return mapWindow.get();
  });
  QTimer::singleShot(0, &window, [] { tessarin::ApplyWindowIcon(); });
  return QApplication::exec();
}
