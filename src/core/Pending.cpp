// Handlers not built yet.
#include "core/TMainForm.h"

namespace tessarin {
void TMainForm::FormCreate(const std::vector<std::string>&) {}
bool TMainForm::ExtractResourceFiles() { return true; }
void TMainForm::b_newClick() {}
void TMainForm::i_colMouseDown(TMouseButton, TShiftState, int, int) {}
void TMainForm::DefaultView() {}
Byte TMainForm::GetActualViewWidth() const { return CheckBox40bytes.Checked ? 40 : 32; }
bool TMainForm::MouseValidView(int, int) const { return false; }
void TMainForm::i_viewMouseDown(TMouseButton, TShiftState, int, int) {}
void TMainForm::i_viewMouseMove(TShiftState, int, int) {}
void TMainForm::i_viewMouseUp(TMouseButton, TShiftState, int, int) {}
void TMainForm::i_viewMouseLeave() {}
void TMainForm::i_chsetMouseDown(TMouseButton, TShiftState, int, int) {}
void TMainForm::b_clrviewClick() {}
void TMainForm::SetCheckBox40bytes(bool) {}
void TMainForm::CheckBox40bytesClick() {}
void TMainForm::Shape1vMouseDown(TMouseButton, TShiftState, int, int) {}
void TMainForm::Shape1vMouseMove(TShiftState, int, int) {}
void TMainForm::Shape1vMouseUp(TMouseButton, TShiftState, int, int) {}
void TMainForm::Shape2vMouseDown(TMouseButton, TShiftState, int, int) {}
void TMainForm::Shape2vMouseMove(TShiftState, int, int) {}
void TMainForm::Shape2vMouseUp(TMouseButton, TShiftState, int, int) {}
void TMainForm::Shape2vMouseLeave() {}
bool TMainForm::LoadViewFile(const std::string&, bool) { return false; }
bool TMainForm::SaveViewFile(const std::string&) { return false; }
Byte TMainForm::NearestAtariColor(Byte, Byte, Byte) const { return 0; }
void TMainForm::b_lviewClick() {}
void TMainForm::b_sviewClick() {}
IoStatus TMainForm::Load_font(const std::string&, int) { return IoStatus::Ok(); }
void TMainForm::b_load1Click() {}
void TMainForm::b_load2Click() {}
bool TMainForm::b_save1Click() { return true; }
bool TMainForm::b_save2Click() { return true; }
void TMainForm::b_save1asClick() {}
void TMainForm::b_save2asClick() {}
void TMainForm::b_resdClick() {}
void TMainForm::b_ressClick() {}
void TMainForm::Clipboard_copyBlock() {}
void TMainForm::Clipboard_copyText(const std::string&, bool) {}
void TMainForm::Clipboard_pasteBlock(bool) {}
void TMainForm::b_pstClick() {}
void TMainForm::b_enterTextMouseDown(TMouseButton, TShiftState, int, int) {}
void TMainForm::SpeedButtonMegaCopyClick() {}
void TMainForm::ResetMegaCopyStatus() {}
void TMainForm::EscapePressedExecute() {}
void TMainForm::RevalidateClipboard() {}
void TMainForm::ImageMegacopyMouseDown(TMouseButton, TShiftState, int, int) {}
void TMainForm::ImageMegacopyMouseMove(TShiftState, int, int) {}
void TMainForm::ImageMegaCopyVMouseDown(TMouseButton, TShiftState, int, int) {}
void TMainForm::ImageMegaCopyVMouseMove(TShiftState, int, int) {}
void TMainForm::MegaCopyFontMouseDown(TMouseButton, TShiftState, int, int) {}
void TMainForm::MegaCopyMouseMove(bool, int, int) {}
void TMainForm::MegaCopyMouseUp(bool, int, int) {}
Byte AtariConvertChar(Byte c) { return c; }
}  // namespace tessarin
