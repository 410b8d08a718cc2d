#include "export/TExportWindowForm.h"

#include "core/TMainForm.h"

namespace tessarin {

TExportWindowForm::TExportWindowForm(TMainForm& mainForm, Platform& platform)
    : main_(mainForm), platform_(platform) {}

void TExportWindowForm::ComboBoxExportTypeChange() {}
void TExportWindowForm::ComboBoxDataTypeChange() {}
void TExportWindowForm::ComboBoxFontNumberChange() {}
void TExportWindowForm::Button_ExportClick() {}
void TExportWindowForm::ButtonCopyClipboardClick() {}
void TExportWindowForm::Button_CancelClick() { CloseRequested = true; }
bool TExportWindowForm::MemoExportKeyPress(char) { return false; }
void TExportWindowForm::FormClose() {}

}  // namespace tessarin
