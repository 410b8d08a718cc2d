// The main window's side of the export: each showing of the dialog starts with an empty memo.
#include "core/TMainForm.h"
#include "export/TExportWindowForm.h"

namespace tessarin {

void TMainForm::b_exportBMPClick() {
  if (dialogs.exportWindow == nullptr) return;
  dialogs.exportWindow->MemoExport.Text.clear();
  platform_.showModal(ModalWindow::ExportWindow);
}

}  // namespace tessarin
