// Loading and saving raw font files, and restoring one character from a file.
#include <span>

#include "core/TMainForm.h"
#include "formats/FontFile.h"

namespace tessarin {

namespace {
constexpr const char* kLoad1Filter = "Atari font 1 or Dual font (*.fnt,*.fn2)|*.fnt;*.fn2";
constexpr const char* kLoad2Filter = "Atari font 2 (*.fnt)|*.fnt";
constexpr const char* kSave1Filter = "Atari font 1(*.fnt)|*.fnt";
constexpr const char* kSave2Filter = "Atari font 2(*.fnt)|*.fnt";
constexpr const char* kStockFont = "Default.fnt";

FontSlot SlotOf(int number) {
  switch (number) {
    case 0: return FontSlot::Font1;
    case 1: return FontSlot::Font2;
    default: return FontSlot::Both;
  }
}
}  // namespace

IoStatus TMainForm::Load_font(const std::string& filename, int number) {
  const FontSlot slot = SlotOf(number);
  std::vector<std::uint8_t> bytes;
  const IoStatus status = ReadPrefix(filename, FontSlotBytes(slot), bytes);
  if (status) ApplyFontFile(ReadFontFile(bytes, slot), document);
  return status;
}

bool TMainForm::LoadFontFile(const std::string& fileName, FontSlot slot) {
  const RepaintWhenDone repaint(*this);
  std::vector<std::uint8_t> bytes;
  const IoStatus status = ReadPrefix(fileName, FontSlotBytes(slot), bytes);
  if (!status) {
    ShowError(status.message);
    return false;
  }
  const FontFileRead read = ReadFontFile(bytes, slot);
  ApplyFontFile(read, document);
  if (!read.complete()) MessageBox("Error", "Not enough data in provided file!", MsgIcon::Warning, MsgButtons::Ok);
  pathf = ExtractFilePath(fileName);
  return true;
}

void TMainForm::RefreshAfterFontLoad() {
  UpdateFormCaption();
  // The loaded fonts and the character under edit again: between them the selection and
  // the difference scan make the load one undo step.
  SelectCharacter(selectedCharacterIndex);
  Add2UndoFullDifferenceScan();
}

void TMainForm::b_load1Click() {
  const RepaintWhenDone repaint(*this);
  const auto name = platform.openFileDialog({kLoad1Filter, pathf, "", ""});
  if (!name) return;
  // Only the exact lower-case extension marks a dual file.
  LoadFont1(*name, ExtractFileExt(*name) == ".fn2");
}

void TMainForm::LoadFont1(const std::string& fileName, bool dual) {
  const RepaintWhenDone repaint(*this);
  if (!LoadFontFile(fileName, dual ? FontSlot::Both : FontSlot::Font1)) return;
  if (dual) {
    const std::string base = fileName.substr(0, fileName.size() - 4);
    document.setFontName(0, base + "1.fnt");
    document.setFontName(1, base + "2.fnt");
  } else {
    document.setFontName(0, fileName);
  }
  RefreshAfterFontLoad();
}

void TMainForm::b_load2Click() {
  const RepaintWhenDone repaint(*this);
  const auto name = platform.openFileDialog({kLoad2Filter, pathf, "", ""});
  if (!name) return;
  LoadFont2(*name);
}

void TMainForm::LoadFont2(const std::string& fileName) {
  const RepaintWhenDone repaint(*this);
  if (!LoadFontFile(fileName, FontSlot::Font2)) return;
  document.setFontName(1, fileName);
  RefreshAfterFontLoad();
}

bool TMainForm::SaveFont(int font, const std::string& fileName) {
  const IoStatus status = WriteFileAtomic(fileName, WriteFontFile(document, font));
  if (!status) ShowError(status.message);
  return static_cast<bool>(status);
}

bool TMainForm::b_save1Click() {
  // A font that has no file yet gets one chosen, as "as..." does, instead of a write to
  // an empty name that can only fail.
  if (document.fname1.empty()) {
    b_save1asClick();
    return !document.fname1.empty();
  }
  return SaveFont(0, document.fname1);
}

bool TMainForm::b_save2Click() {
  if (document.fname2.empty()) {
    b_save2asClick();
    return !document.fname2.empty();
  }
  return SaveFont(1, document.fname2);
}

void TMainForm::SaveFontAs(int font) {
  const auto name = platform.saveFileDialog({font == 0 ? kSave1Filter : kSave2Filter, pathf, "", "fnt"});
  if (name) {
    if (!SaveFont(font, *name)) return;
    pathf = ExtractFilePath(*name);
    document.setFontName(font, *name);
  }
  UpdateFormCaption();
}

void TMainForm::b_save1asClick() { SaveFontAs(0); }
void TMainForm::b_save2asClick() { SaveFontAs(1); }

void TMainForm::RestoreCharacter(const std::string& fileName) {
  const RepaintWhenDone repaint(*this);
  const int c = selectedCharacterIndex % 128;
  const int font = (selectedCharacterIndex & 511) >= 256 ? 1 : 0;
  // All eight bytes or none: a character half taken from a short file would be corrupt.
  CharRows rows{};
  const IoStatus status = ReadExactAt(fileName, static_cast<std::uint64_t>(8 * c), rows);
  if (!status) {
    ShowError(status.message);
    return;
  }
  document.setGlyph(GlyphOf(font, c), rows);
  UpdateUndoButtons(CharacterEdited());
  // Selecting it again makes the restored character an undo step.
  SelectCharacter(selectedCharacterIndex);
}

void TMainForm::b_resdClick() {
  // The stock font lives beside the program; an installed program has none there, and
  // start-up writes it into the current folder, so that one serves instead.
  const std::string besideProgram = programFolder + kStockFont;
  RestoreCharacter(FileExists(besideProgram) ? besideProgram : std::string(kStockFont));
}

void TMainForm::b_ressClick() {
  RestoreCharacter((selectedCharacterIndex & 511) >= 256 ? document.fname2 : document.fname1);
}

}  // namespace tessarin
