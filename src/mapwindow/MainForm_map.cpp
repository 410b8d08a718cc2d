// The main window's way into the map window.
#include "core/TMainForm.h"
#include "mapwindow/TMapForm.h"

namespace tessarin {

void TMainForm::Map_windowExecute() {
  if (MapForm == nullptr) return;
  MapForm->RepaintAll();
  platform.showWindow(ModelessWindow::Map);
}

void TMainForm::ShowMapWindow(const Map& map) {
  if (MapForm == nullptr) return;
  MapForm->ShowMap(map);
}

}  // namespace tessarin
