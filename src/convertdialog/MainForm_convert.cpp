// The main window's side of the picture conversion: the picture asked for and read, the
// dialog shown, and its result taken over on OK.
#include "convertdialog/TConvertPictureForm.h"
#include "core/TMainForm.h"
#include "picture/PictureFile.h"

namespace tessarin {

void TMainForm::Convert_pictureExecute() {
  const auto name = platform_.openFileDialog({FileDialogFilter(FileDialog::Picture), files.pathf, "", ""});
  if (name) ConvertPictureFile(*name);
}

void TMainForm::ConvertPictureFile(const std::string& fileName) {
  TConvertPictureForm* dialog = dialogs.convertPicture;
  if (dialog == nullptr) return;
  const RepaintWhenDone repaint(*this);
  const PictureRead read = ReadPictureFile(fileName, kMaxPictureWidth, kMaxPictureHeight);
  if (!read.ok) {
    messages_.ShowError(read.error);
    return;
  }
  files.Chosen(fileName);
  dialog->Open(DisplayFileName(fileName), read.picture, document.palette(), document.cpal(), document.mode());
  RepaintChanges();
  platform_.showModal(ModalWindow::ConvertPicture);
  if (!dialog->Accepted) return;
  const Document& result = dialog->Conversion().result;

  // An edit under way stays an undo step of its own; all that the conversion changes is
  // the next one. The mode goes first, while its reselection has nothing to record.
  CommitPendingEdit();
  if (result.mode() != document.mode()) SetColorMode(result.mode());
  document.setFonts(result.ft());
  document.setRegisters(result.cpal());
  document.setCells(result.vw());
  document.setLineFonts(result.chsline());
  // The converted fonts come from no file: Save 1 and Save 2 ask where they go, instead of
  // replacing the fonts that were loaded before.
  document.setFontName(0, "");
  document.setFontName(1, "");
  UpdateFormCaption();
  if ((result.viewColumns() == 40) != CheckBox40bytes.Checked) SetCheckBox40bytes(result.viewColumns() == 40);
  Add2UndoFullDifferenceScan();
  SelectCharacter(selectedCharacterIndex);
}

}  // namespace tessarin
