#include "ui/ExportWindow.h"

namespace tessarin {

ExportWindow::ExportWindow(TExportWindowForm& model, QWidget* parent) : QDialog(parent), model_(model) {
  setObjectName("TExportWindowForm");
}
void ExportWindow::syncFromModel() {}

}  // namespace tessarin
