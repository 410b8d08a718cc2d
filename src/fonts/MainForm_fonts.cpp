// Loading and saving raw font files, and restoring one character from a file.
#include <algorithm>
#include <span>

#include "base/Embedded.h"
#include "base/FilePaths.h"
#include "core/TMainForm.h"
#include "formats/FontFile.h"

namespace tessarin {

namespace {
// Fonts come under other extensions too (.chr, .set, upper case); Load 1 takes any file.
constexpr const char* kLoad1Filter = "Atari font 1 or Dual font (*.fnt,*.fn2)|*.fnt;*.fn2|All files (*)|*";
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
  // An edit under way stays a step of its own: merged into the load's, it could never be
  // got back.
  CommitPendingEdit();
  ApplyFontFile(read, document);
  if (!read.complete()) MessageBox("Error", "Not enough data in provided file!", MsgIcon::Warning, MsgButtons::Ok);
  pathf = ExtractFilePath(fileName);
  return true;
}

void TMainForm::RefreshAfterFontLoad() {
  UpdateFormCaption();
  // The load is one undo step, the character under edit with the rest; then it is selected
  // again, with nothing left to record.
  Add2UndoFullDifferenceScan();
  SelectCharacter(selectedCharacterIndex);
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

bool TMainForm::IsStockFont(const std::string& name) const {
  const std::string stock = DataFile(kStockFont);
  return !stock.empty() && SameFile(name, stock);
}

bool TMainForm::SaveFontToItsFile(int font) {
  const std::string& name = font == 0 ? document.fname1() : document.fname2();
  // A font without a file, or whose file is the stock font that the next start rewrites,
  // gets a name chosen, as "as..." does: a write there could only fail, or be lost.
  if (name.empty() || IsStockFont(name)) return SaveFontAs(font);
  return SaveFont(font, name);
}

bool TMainForm::b_save1Click() { return SaveFontToItsFile(0); }
bool TMainForm::b_save2Click() { return SaveFontToItsFile(1); }

bool TMainForm::SaveFontAs(int font) {
  const RepaintWhenDone repaint(*this);
  const auto name = platform.saveFileDialog({font == 0 ? kSave1Filter : kSave2Filter, pathf, "", "fnt"});
  bool saved = false;
  if (name) {
    if (!SaveFont(font, *name)) return false;
    pathf = ExtractFilePath(*name);
    document.setFontName(font, *name);
    saved = true;
  }
  UpdateFormCaption();
  return saved;
}

void TMainForm::b_save1asClick() { SaveFontAs(0); }
void TMainForm::b_save2asClick() { SaveFontAs(1); }

void TMainForm::RestoreCharacter(const std::string& fileName) {
  const RepaintWhenDone repaint(*this);
  // All eight bytes or none: a character half taken from a short file would be corrupt.
  CharRows rows{};
  const IoStatus status = ReadExactAt(fileName, static_cast<std::uint64_t>(8 * (selectedCharacterIndex % 128)), rows);
  if (!status) {
    ShowError(status.message);
    return;
  }
  RestoreCharacter(rows);
}

void TMainForm::RestoreCharacter(const CharRows& rows) {
  const RepaintWhenDone repaint(*this);
  const int font = (selectedCharacterIndex & 511) >= 256 ? 1 : 0;
  document.setGlyph(GlyphOf(font, selectedCharacterIndex % 128), rows);
  UpdateUndoButtons(CharacterEdited());
  // Selecting it again makes the restored character an undo step.
  SelectCharacter(selectedCharacterIndex);
}

void TMainForm::b_resdClick() {
  // The stock font the start and New write; where there is none to read (a start from a
  // file writes none, a folder may refuse it), the standard set it would hold.
  const std::string stock = DataFile(kStockFont);
  if (IsReadableFile(stock)) {
    RestoreCharacter(stock);
    return;
  }
  CharRows rows{};
  const auto standard = embedded::StandardFont().subspan(static_cast<std::size_t>(8 * (selectedCharacterIndex % 128)), 8);
  std::copy(standard.begin(), standard.end(), rows.begin());
  RestoreCharacter(rows);
}

void TMainForm::b_ressClick() {
  RestoreCharacter((selectedCharacterIndex & 511) >= 256 ? document.fname2() : document.fname1());
}

}  // namespace tessarin
