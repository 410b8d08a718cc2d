#pragma once
// The export dialog: one font as a picture or as source text, with a preview, in each of the
// font's export formats.
#include <string>

#include "base/Canvas.h"
#include "core/Controls.h"
#include "core/Messages.h"
#include "document/Document.h"

namespace tessarin {

struct FontExportFormat;

class TExportWindowForm {
 public:
  // What it exports: the fonts of the document, and the pictures as the font map shows them.
  TExportWindowForm(const Document& document, const Canvas& fontMap, Platform& platform);
  TExportWindowForm(const TExportWindowForm&) = delete;
  TExportWindowForm& operator=(const TExportWindowForm&) = delete;

  // ---- the window ----
  std::string Caption = "Export to ...";
  int ClientWidth = 358;
  int ClientHeight = 465;  // a row below the memo for the label
  TControl Label3, Label1, Label2, Label4;
  TListControl ComboBoxFontNumber, ComboBoxExportType, ComboBoxDataType;
  TControl Button_Export, ButtonCopyClipboard, Button_Cancel;
  TMemo MemoExport;
  // The label (ca65) or the array's name (C) of the formats that take one.
  TEdit EditLabel;
  // Set by Cancel; the shell closes the window when it sees it and clears it.
  bool CloseRequested = false;
  // The save dialog keeps the last chosen file name between exports.
  std::string lastFileName;

  // ---- handlers ----
  void ComboBoxExportTypeChange();
  void ComboBoxDataTypeChange();
  void ComboBoxFontNumberChange();
  void EditLabelChange();
  void Button_ExportClick();
  void ButtonCopyClipboardClick();
  void Button_CancelClick();
  // Returns true when the key was consumed (Ctrl+A, character code 1).
  bool MemoExportKeyPress(char key);
  void FormClose();

  // The chosen font (0 = font 1, 1 = font 2), export type (the item of the export formats'
  // table; -1 when none) and data type.
  int ChosenFont() const { return ComboBoxFontNumber.ItemIndex == 1 ? 1 : 0; }
  int ChosenExportType() const;
  int ChosenDataType() const { return ComboBoxDataType.ItemIndex; }

 private:
  const FontExportFormat* ChosenFormat() const;
  void FillDataTypes(const FontExportFormat& format);
  // False, with the reason shown, when the chosen format cannot take the label.
  bool LabelAccepted(const FontExportFormat& format);

  const Document& document_;
  const Canvas& fontMap_;
  Platform& platform_;
  Messages messages_{platform_};
};

}  // namespace tessarin
