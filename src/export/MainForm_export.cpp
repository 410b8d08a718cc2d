// The main window's side of the export: each showing of the dialog starts with an empty memo.
#include "core/TMainForm.h"
#include "export/TExportWindowForm.h"

namespace tessarin {

void TMainForm::b_exportBMPClick() {
  if (ExportWindowForm == nullptr) return;
  ExportWindowForm->MemoExport.Text.clear();
  platform.showModal(ModalWindow::ExportWindow);
}

}  // namespace tessarin
