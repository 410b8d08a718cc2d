/*
 * Turns the dialog's choices into a preview, a file or clipboard content. Choosing a format
 * refills the data types and then runs ComboBoxDataTypeChange, where changes of the font and the
 * label also lead, so the preview is built in one place. Saving and copying read the controls
 * again rather than a stored choice, and both check the label before text goes out. Closing clears
 * the format and data type, but the font, the label and the last file name stay.
 */
#include "export/TExportWindowForm.h"

#include "fontexport/FontExports.h"

namespace tessarin {
namespace {

constexpr const char* kDecimal = "Byte in decimal";
constexpr const char* kHexadecimal = "Byte in hexadecimal";

}  // namespace

TExportWindowForm::TExportWindowForm(const Document& document, const Canvas& fontMap, Platform& platform)
    : document_(document), fontMap_(fontMap), platform_(platform) {
  using K = ControlKind;
  PlaceControl(Label3, "Label3", K::Label, 8, 13, 63, 13, "Select font :");
  PlaceControl(ComboBoxFontNumber, "ComboBoxFontNumber", K::ComboBox, 104, 8, 145, 21);
  ComboBoxFontNumber.Items = {"1", "2"};
  ComboBoxFontNumber.ItemIndex = 0;
  PlaceControl(Label1, "Label1", K::Label, 8, 46, 81, 13, "Export font to :");
  PlaceControl(ComboBoxExportType, "ComboBoxExportType", K::ComboBox, 104, 42, 145, 21);
  // Items are added in the table's order, because ChosenExportType uses the item's index as the
  // index into that table.
  for (const FontExportFormat& format : FontExportFormats()) ComboBoxExportType.Items.emplace_back(format.dialogLabel);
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
  PlaceControl(Label4, "Label4", K::Label, 8, 441, 38, 13, "Label :");
  PlaceControl(EditLabel, "EditLabel", K::Edit, 104, 436, 145, 21);
  EditLabel.Text = std::string(kDefaultFontLabel);
  EditLabel.Hint =
      "The label (ca65) or the array's name (C) the bytes get: a letter or _, then letters, digits and _";
  EditLabel.Enabled = false;
}

// Whatever lies outside the table becomes -1, so ChosenFormat can index without a further check.
// With nine formats, 0 to 8 pass, while -1 and 9 both give -1.
int TExportWindowForm::ChosenExportType() const {
  const int index = ComboBoxExportType.ItemIndex;
  return index >= 0 && static_cast<std::size_t>(index) < FontExportFormats().size() ? index : -1;
}

const FontExportFormat* TExportWindowForm::ChosenFormat() const {
  const int type = ChosenExportType();
  return type < 0 ? nullptr : &FontExportFormats()[static_cast<std::size_t>(type)];
}

// Hexadecimal must stay the second item, as the callers take ChosenDataType() == 1 to mean
// hexadecimal. The lists of one item can only give 0 here, so those formats are written with the
// flag off.
void TExportWindowForm::FillDataTypes(const FontExportFormat& format) {
  ComboBoxDataType.Items.clear();
  ComboBoxDataType.Text.clear();
  if (format.picture)
    ComboBoxDataType.Items = {"Binary"};
  else if (format.takesHex)
    ComboBoxDataType.Items = {kDecimal, kHexadecimal};
  else
    ComboBoxDataType.Items = {kDecimal};
  // A choice is made at once, so the preview that follows has a data type. This also means that
  // hexadecimal falls back to decimal whenever another format is chosen.
  ComboBoxDataType.ItemIndex = 0;
  ComboBoxDataType.Enabled = format.takesHex;
}

void TExportWindowForm::ComboBoxExportTypeChange() {
  const FontExportFormat* format = ChosenFormat();
  if (!format) return;
  MemoExport.Enabled = true;
  FillDataTypes(*format);
  EditLabel.Enabled = format->label.has_value();
  // ComboBoxDataTypeChange leaves the memo alone for a format without a preview, so the text of
  // the format chosen before would otherwise stay beside a picture.
  if (!format->preview) MemoExport.Text.clear();
  ComboBoxDataTypeChange();
}

void TExportWindowForm::ComboBoxDataTypeChange() {
  const FontExportFormat* format = ChosenFormat();
  if (!format) return;
  Button_Export.Enabled = true;
  // The label is not checked here, so the preview follows the typing even while the label is one
  // that LabelAccepted would refuse.
  if (format->preview)
    MemoExport.Text = format->preview({document_}, {ChosenFont(), ChosenDataType() == 1, EditLabel.Text});
}

void TExportWindowForm::ComboBoxFontNumberChange() { ComboBoxDataTypeChange(); }

void TExportWindowForm::EditLabelChange() { ComboBoxDataTypeChange(); }

bool TExportWindowForm::LabelAccepted(const FontExportFormat& format) {
  const std::optional<std::string> problem = FontExportLabelProblem(format, EditLabel.Text);
  // The label goes into the source as it is, so only a name the tool takes for one passes.
  if (problem) messages_.ShowWarning("The label \"" + EditLabel.Text + "\" " + *problem + ".");
  return !problem;
}

void TExportWindowForm::Button_ExportClick() {
  const FontExportFormat* format = ChosenFormat();
  if (!format || !LabelAccepted(*format)) return;
  const int font = ChosenFont();
  const std::string extension(format->extension);
  FileDialogRequest request;
  // For font index 0 and the extension txt this gives "Font1 (*.txt)|*.txt": the index counts from
  // 0, the shown number from 1.
  request.filter = "Font" + std::to_string(font + 1) + " (*." + extension + ")|*." + extension;
  request.defaultExt = extension;
  request.fileName = lastFileName;
  const std::optional<std::string> chosen = platform_.saveFileDialog(request);
  if (!chosen) return;
  // Kept before the write, so the next dialog offers this name even if writing fails; a cancelled
  // dialog has already returned and leaves the old name.
  lastFileName = *chosen;
  // The pictures are the font map's pixels as the window shows them.
  const std::vector<std::uint8_t> bytes =
      format->write({document_, &fontMap_}, {font, ChosenDataType() == 1, EditLabel.Text});
  messages_.Succeeded(WriteFileAtomic(*chosen, bytes));
}

void TExportWindowForm::ButtonCopyClipboardClick() {
  const FontExportFormat* format = ChosenFormat();
  // With nothing chosen there is nothing to copy, and what the clipboard holds stays.
  if (!format) return;
  // A picture is made anew from the font map, while text is copied from the memo as the change
  // handlers last filled it. The label check comes first because the memo may show a label that is
  // not accepted.
  if (format->picture)
    platform_.setClipboardImage(FontExportPicture({document_, &fontMap_}, ChosenFont()));
  else if (LabelAccepted(*format))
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
  // With no item chosen, ChosenFormat returns null, so at the next showing the font, label and
  // button handlers do nothing until a format is picked.
  ComboBoxExportType.ItemIndex = -1;
  ComboBoxDataType.ItemIndex = -1;
  ComboBoxDataType.Enabled = false;
  // The label stays for the next export, as the font does.
  EditLabel.Enabled = false;
  ComboBoxExportType.Text = "select an item";
  ComboBoxDataType.Text = "select an item";
}

}  // namespace tessarin
