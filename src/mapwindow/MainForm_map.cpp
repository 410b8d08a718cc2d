// The main window's way into the map window.
#include "core/TMainForm.h"
#include "mapwindow/TMapForm.h"

namespace tessarin {

void TMainForm::Map_windowExecute() {
  if (dialogs.map == nullptr) return;
  dialogs.map->RepaintAll();
  platform_.showWindow(ModelessWindow::Map);
}

bool TMainForm::OpenMapFile(const std::string& fileName) {
  // False stands for a missing map window as well as a failed load. The window is shown only after
  // the load succeeded, so a failure does not bring it up.
  if (dialogs.map == nullptr || !dialogs.map->LoadMapFile(fileName)) return false;
  platform_.showWindow(ModelessWindow::Map);
  return true;
}

void TMainForm::ShowMapWindow(const Map& map) {
  if (dialogs.map == nullptr) return;
  dialogs.map->ShowMap(map);
}

}  // namespace tessarin
