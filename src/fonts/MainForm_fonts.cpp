// Loading and saving raw font files, and restoring one character from a file.
#include <algorithm>
#include <span>

#include "base/Embedded.h"
#include "base/FilePaths.h"
#include "core/TMainForm.h"
#include "formats/FileKinds.h"

namespace tessarin {

namespace {
// The form of the Atari DOS font file at the name, if a regular file there is one.
std::optional<DosFontForm> DosFontFormOfFile(const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  if (!IsReadableFile(fileName) || !ReadPrefix(fileName, kFontFileReadBytes, bytes)) return std::nullopt;
  return DosFontFormOf(bytes);
}

// A font goes back to an Atari DOS font file of one font in the file's own form, header and
// run address and all, so that whatever loads the file keeps working.
IoStatus WriteFontFile(const Document& document, int font, const std::string& fileName) {
  const std::optional<DosFontForm> form = DosFontFormOfFile(fileName);
  WriteSettings settings;
  settings.font = font;
  settings.dosForm = form ? &*form : nullptr;
  return WriteFileAtomic(fileName, FileKindEntryOf(FileKind::Font).write(document, settings));
}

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
  const IoStatus status = ReadPrefix(filename, kFontFileReadBytes, bytes);
  if (status) ApplyFontFile(ReadFontFile(bytes, slot), document);
  return status;
}

std::optional<FontSlot> TMainForm::LoadFontFile(const std::string& fileName, FontSlot slot) {
  const RepaintWhenDone repaint(*this);
  std::vector<std::uint8_t> bytes;
  if (!messages_.Succeeded(ReadPrefix(fileName, kFontFileReadBytes, bytes))) return std::nullopt;
  // An Atari DOS font file tells by itself where it goes: one font to the slot, two to both.
  const FontFileRead read = ReadFontFile(bytes, slot);
  // An edit under way stays a step of its own: merged into the load's, it could never be
  // got back.
  CommitPendingEdit();
  ApplyFontFile(read, document);
  if (!read.complete())
    messages_.MessageBox("Error", "Not enough data in provided file!", MsgIcon::Warning, MsgButtons::Ok);
  files.Chosen(fileName);
  return read.slot;
}

void TMainForm::b_load1Click() {
  const RepaintWhenDone repaint(*this);
  const auto name = platform_.openFileDialog({FileDialogFilter(FileDialog::LoadFont1), files.pathf, "", ""});
  if (!name) return;
  // Only the exact lower-case extension marks a dual file.
  const bool dual = FileKindOf(*name, ExtensionCase::ExactLowerCase) == FileKind::DualFont;
  LoadFonts(*name, dual ? FontSlot::Both : FontSlot::Font1);
}

void TMainForm::b_load2Click() {
  const RepaintWhenDone repaint(*this);
  const auto name = platform_.openFileDialog({FileDialogFilter(FileDialog::LoadFont2), files.pathf, "", ""});
  if (!name) return;
  LoadFonts(*name, FontSlot::Font2);
}

void TMainForm::LoadFonts(const std::string& fileName, FontSlot slot) {
  const RepaintWhenDone repaint(*this);
  const std::optional<FontSlot> loaded = LoadFontFile(fileName, slot);
  if (!loaded) return;
  EditorFiles::NameLoadedFonts(document, fileName, *loaded);
  UpdateFormCaption();
  // The load is one undo step, the character under edit with the rest; then it is selected
  // again, with nothing left to record.
  Add2UndoFullDifferenceScan();
  SelectCharacter(selectedCharacterIndex);
}

bool TMainForm::SaveFontToItsFile(int font) {
  const std::string& name = font == 0 ? document.fname1() : document.fname2();
  // A font without a file, or whose file is the stock font that the next start rewrites,
  // gets a name chosen, as "as..." does: a write there could only fail, or be lost.
  if (name.empty() || files.IsStockFont(name)) return SaveFontAs(font);
  return messages_.Succeeded(WriteFontFile(document, font, name));
}

bool TMainForm::b_save1Click() { return SaveFontToItsFile(0); }
bool TMainForm::b_save2Click() { return SaveFontToItsFile(1); }

bool TMainForm::SaveFontAs(int font) {
  const RepaintWhenDone repaint(*this);
  const FileDialog dialog = font == 0 ? FileDialog::SaveFont1 : FileDialog::SaveFont2;
  const auto name = platform_.saveFileDialog({FileDialogFilter(dialog), files.pathf, "", "fnt"});
  bool saved = false;
  if (name) {
    if (!messages_.Succeeded(WriteFontFile(document, font, *name))) return false;
    files.Chosen(*name);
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
  // In an Atari DOS font file the font begins after its header.
  std::uint64_t offset = static_cast<std::uint64_t>(8 * (selectedCharacterIndex % 128));
  if (DosFontFormOfFile(fileName)) offset += kDosFontHeaderBytes;
  CharRows rows{};
  if (!messages_.Succeeded(ReadExactAt(fileName, offset, rows))) return;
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
  const std::string stock = files.DataFile(EditorFiles::kStockFont);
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
