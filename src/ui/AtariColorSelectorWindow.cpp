#include "ui/AtariColorSelectorWindow.h"

namespace tessarin {

AtariColorSelectorWindow::AtariColorSelectorWindow(TAtariColorSelectorForm& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("TAtariColorSelectorForm");
}
void AtariColorSelectorWindow::syncFromModel() {}

}  // namespace tessarin
