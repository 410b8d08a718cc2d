// Loading and saving raw font files, and restoring one character from a file.
#include <span>

#include "core/TMainForm.h"

namespace tessarin {

namespace {
constexpr const char* kLoad1Filter = "Atari font 1 or Dual font (*.fnt,*.fn2)|*.fnt;*.fn2";
constexpr const char* kLoad2Filter = "Atari font 2 (*.fnt)|*.fnt";
constexpr const char* kSave1Filter = "Atari font 1(*.fnt)|*.fnt";
constexpr const char* kSave2Filter = "Atari font 2(*.fnt)|*.fnt";
constexpr const char* kStockFont = "Default.fnt";
}  // namespace

IoStatus TMainForm::Load_font(const std::string& filename, int number) {
  std::span<Byte> target;
  switch (number) {
    case 0: target = std::span(ft.data(), kFontBytes); break;
    case 1: target = std::span(ft.data() + kFontBytes, kFontBytes); break;
    default: target = std::span(ft.data(), ft.size()); break;
  }
  std::size_t count = 0;
  return ReadAtMost(filename, target, count);
}

void TMainForm::RefreshAfterFontLoad() {
  UpdateFormCaption();
  RedrawSet();
  const int sel = selectedCharacterIndex & 511;
  I_fnMouseDown(TMouseButton::mbLeft, 0, (sel % 32) * 16, (sel / 32) * 16);
  redrawview();
  Add2UndoFullDifferenceScan();
}

void TMainForm::b_load1Click() {
  const auto name = platform.openFileDialog({kLoad1Filter, pathf, "", ""});
  if (!name) return;
  // Only the exact lower-case extension marks a dual file.
  const bool dual = ExtractFileExt(*name) == ".fn2";
  const std::size_t wanted = dual ? ft.size() : kFontBytes;
  std::size_t count = 0;
  const IoStatus status = ReadAtMost(*name, std::span(ft.data(), wanted), count);
  if (!status) {
    ShowError(status.message);
    return;
  }
  if (count < wanted)
    platform.messageBox("Error", "Not enough data in provided file!", MsgIcon::Warning, MsgButtons::Ok);
  pathf = ExtractFilePath(*name);
  if (dual) {
    const std::string base = name->substr(0, name->size() - 4);
    fname1 = base + "1.fnt";
    fname2 = base + "2.fnt";
  } else {
    fname1 = *name;
  }
  RefreshAfterFontLoad();
}

void TMainForm::b_load2Click() {
  const auto name = platform.openFileDialog({kLoad2Filter, pathf, "", ""});
  if (!name) return;
  std::size_t count = 0;
  const IoStatus status = ReadAtMost(*name, std::span(ft.data() + kFontBytes, kFontBytes), count);
  if (!status) {
    ShowError(status.message);
    return;
  }
  if (count < static_cast<std::size_t>(kFontBytes))
    platform.messageBox("Error", "Not enough data in provided file!", MsgIcon::Warning, MsgButtons::Ok);
  pathf = ExtractFilePath(*name);
  fname2 = *name;
  RefreshAfterFontLoad();
}

bool TMainForm::SaveFont(int font, const std::string& fileName) {
  const IoStatus status =
      WriteFileAtomic(fileName, std::span<const Byte>(ft.data() + font * kFontBytes, kFontBytes));
  if (!status) ShowError(status.message);
  return static_cast<bool>(status);
}

bool TMainForm::b_save1Click() {
  // A font that has no file yet gets one chosen, as "as..." does, instead of a write to
  // an empty name that can only fail.
  if (fname1.empty()) {
    b_save1asClick();
    return !fname1.empty();
  }
  return SaveFont(0, fname1);
}

bool TMainForm::b_save2Click() {
  if (fname2.empty()) {
    b_save2asClick();
    return !fname2.empty();
  }
  return SaveFont(1, fname2);
}

void TMainForm::SaveFontAs(int font) {
  const auto name = platform.saveFileDialog({font == 0 ? kSave1Filter : kSave2Filter, pathf, "", "fnt"});
  if (name) {
    if (!SaveFont(font, *name)) return;
    pathf = ExtractFilePath(*name);
    (font == 0 ? fname1 : fname2) = *name;
  }
  UpdateFormCaption();
}

void TMainForm::b_save1asClick() { SaveFontAs(0); }
void TMainForm::b_save2asClick() { SaveFontAs(1); }

void TMainForm::RestoreCharacter(const std::string& fileName) {
  const int c = selectedCharacterIndex % 128;
  const int font = (selectedCharacterIndex & 511) >= 256 ? 1 : 0;
  // All eight bytes or none: a character half taken from a short file would be corrupt.
  std::array<Byte, 8> bytes{};
  const IoStatus status = ReadExactAt(fileName, static_cast<std::uint64_t>(8 * c), bytes);
  if (!status) {
    ShowError(status.message);
    return;
  }
  std::copy(bytes.begin(), bytes.end(), ft.begin() + font * kFontBytes + 8 * c);
  DoChar();
  redrawviewchar();
  const int sel = selectedCharacterIndex & 511;
  I_fnMouseDown(TMouseButton::mbLeft, 0, (sel % 32) * 16, (sel / 32) * 16);
}

void TMainForm::b_resdClick() {
  // The stock font lives beside the program; an installed program has none there, and
  // start-up writes it into the current folder, so that one serves instead.
  const std::string besideProgram = programFolder + kStockFont;
  RestoreCharacter(FileExists(besideProgram) ? besideProgram : std::string(kStockFont));
}

void TMainForm::b_ressClick() {
  RestoreCharacter((selectedCharacterIndex & 511) >= 256 ? fname2 : fname1);
}

}  // namespace tessarin
