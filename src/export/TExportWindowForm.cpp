#include "export/TExportWindowForm.h"

#include "core/TMainForm.h"
#include "formats/ExportFormats.h"

namespace tessarin {
namespace {

constexpr const char* kDecimal = "Byte in decimal";
constexpr const char* kHexadecimal = "Byte in hexadecimal";

}  // namespace

TExportWindowForm::TExportWindowForm(TMainForm& mainForm, Platform& platform)
    : main_(mainForm), platform_(platform) {
  using K = ControlKind;
  PlaceControl(Label3, "Label3", K::Label, 8, 13, 63, 13, "Select font :");
  PlaceControl(ComboBoxFontNumber, "ComboBoxFontNumber", K::ComboBox, 104, 8, 145, 21);
  ComboBoxFontNumber.Items = {"1", "2"};
  ComboBoxFontNumber.ItemIndex = 0;
  PlaceControl(Label1, "Label1", K::Label, 8, 46, 81, 13, "Export font to :");
  PlaceControl(ComboBoxExportType, "ComboBoxExportType", K::ComboBox, 104, 42, 145, 21);
  ComboBoxExportType.Items = {"Image BMP", "Assembler", "Action! ", "Atari Basic", "FastBasic",
                              "MADS dta"};
  ComboBoxExportType.Text = "Select an item";
  PlaceControl(Label2, "Label2", K::Label, 8, 78, 56, 13, "Data type :");
  PlaceControl(ComboBoxDataType, "ComboBoxDataType", K::ComboBox, 104, 75, 145, 21);
  ComboBoxDataType.Text = "Select an item";
  ComboBoxDataType.Enabled = false;
  PlaceControl(Button_Export, "Button_Export", K::Button, 269, 8, 81, 25, "Save as...");
  Button_Export.Enabled = false;
  PlaceControl(ButtonCopyClipboard, "ButtonCopyClipboard", K::Button, 269, 42, 81, 25, "To Clipboard");
  PlaceControl(Button_Cancel, "Button_Cancel", K::Button, 269, 73, 81, 25, "Cancel");
  PlaceControl(MemoExport, "MemoExport", K::Memo, 8, 104, 342, 324);
  MemoExport.ReadOnly = true;
}

int TExportWindowForm::ChosenExportType() const {
  const int index = ComboBoxExportType.ItemIndex;
  return index >= kExportImageBmp && index <= kExportMadsDta ? index : -1;
}

void TExportWindowForm::FillDataTypes(int exportType) {
  ComboBoxDataType.Items.clear();
  ComboBoxDataType.Text.clear();
  ComboBoxDataType.Enabled = true;
  if (exportType == kExportImageBmp)
    ComboBoxDataType.Items = {"Binary"};
  else if (exportType == kExportAtariBasic || exportType == kExportFastBasic)
    ComboBoxDataType.Items = {kDecimal};
  else
    ComboBoxDataType.Items = {kDecimal, kHexadecimal};
  ComboBoxDataType.ItemIndex = 0;
  if (exportType == kExportImageBmp || exportType == kExportAtariBasic ||
      exportType == kExportFastBasic)
    ComboBoxDataType.Enabled = false;
}

void TExportWindowForm::ComboBoxExportTypeChange() {
  const int type = ChosenExportType();
  if (type < 0) return;
  MemoExport.Enabled = true;
  FillDataTypes(type);
  if (type == kExportImageBmp) MemoExport.Text.clear();
  ComboBoxDataTypeChange();
}

void TExportWindowForm::ComboBoxDataTypeChange() {
  const int type = ChosenExportType();
  if (type >= 0) Button_Export.Enabled = true;
  if (IsTextExportType(type))
    MemoExport.Text = ExportFontPreview(main_.document.ft(), ChosenFont(), type, ChosenDataType());
}

void TExportWindowForm::ComboBoxFontNumberChange() { ComboBoxDataTypeChange(); }

void TExportWindowForm::Button_ExportClick() {
  const int type = ChosenExportType();
  if (type < 0) return;
  const int font = ChosenFont();
  const bool picture = type == kExportImageBmp;
  const std::string extension = picture ? "bmp" : "txt";
  FileDialogRequest request;
  request.filter = "Font" + std::to_string(font + 1) + " (*." + extension + ")|*." + extension;
  request.defaultExt = extension;
  request.fileName = lastFileName;
  const std::optional<std::string> chosen = platform_.saveFileDialog(request);
  if (!chosen) return;
  lastFileName = *chosen;
  const IoStatus status =
      picture ? WriteFileAtomic(*chosen, FontBitmapFile(main_.I_fn.Picture, font))
              : WriteFileAtomic(*chosen, FontExportText(FontBytes(main_.document.ft(), font), type, ChosenDataType() == 1));
  if (!status) main_.ShowError(status.message);
}

void TExportWindowForm::ButtonCopyClipboardClick() {
  const int type = ChosenExportType();
  // With nothing chosen there is nothing to copy, and what the clipboard holds stays.
  if (type < 0) return;
  if (type == kExportImageBmp)
    platform_.setClipboardImage(FontBitmapPicture(main_.I_fn.Picture, ChosenFont()));
  else
    platform_.setClipboardText(MemoExport.Text);
}

void TExportWindowForm::Button_CancelClick() { CloseRequested = true; }

bool TExportWindowForm::MemoExportKeyPress(char key) {
  if (key != 1) return false;
  MemoExport.SelectAllRequested = true;
  return true;
}

void TExportWindowForm::FormClose() {
  Button_Export.Enabled = false;
  ComboBoxExportType.ItemIndex = -1;
  ComboBoxDataType.ItemIndex = -1;
  ComboBoxDataType.Enabled = false;
  ComboBoxExportType.Text = "select an item";
  ComboBoxDataType.Text = "select an item";
}

}  // namespace tessarin
