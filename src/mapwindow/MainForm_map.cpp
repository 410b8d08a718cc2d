// The main window's way into the map window.
#include "core/TMainForm.h"
#include "mapwindow/TMapForm.h"

namespace tessarin {

void TMainForm::Map_windowExecute() {
  if (dialogs.map == nullptr) return;
  dialogs.map->RepaintAll();
  platform_.showWindow(ModelessWindow::Map);
}

void TMainForm::ShowMapWindow(const Map& map) {
  if (dialogs.map == nullptr) return;
  dialogs.map->ShowMap(map);
}

}  // namespace tessarin
