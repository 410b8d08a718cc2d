// Copying characters and blocks to the system clipboard, and pasting them back.
#include <algorithm>

#include "base/Hex.h"
#include "base/JsonFields.h"
#include "core/TMainForm.h"
#include "formats/ClipboardBlock.h"

namespace tessarin {

void TMainForm::Clipboard_copyBlock() {
  if (MegaCopyOn() && session.megaCopy.megaCopyStatus != TMegaCopyStatus::Selected) return;
  const Selection& selection = session.selection;
  if (selection.picture == Picture::None) return;
  const bool fromView = selection.picture == Picture::View;
  const TRect& r = selection.copyRange;
  const std::string text = fromView ? ViewBlockText(document, r.Left, r.Top, r.Right, r.Bottom)
                                    : MapBlockText(document, r.Left, r.Top, r.Right, r.Bottom);
  platform_.setClipboardText(text);
  clipboardLocal = text;
}

void TMainForm::Clipboard_copyText(const std::u16string& text, bool inverse) {
  const int length = static_cast<int>(std::min(text.size(), kMaxTypedText));
  session.selection.copyRange = {0, 0, length - 1, 0};
  const std::string block = TypedTextBlockText(document, text, inverse);
  platform_.setClipboardText(block);
  clipboardLocal = block;
}

void TMainForm::b_enterTextMouseDown(TMouseButton, TShiftState shift, int, int) {
  if (!b_enterText.Enabled) return;
  const auto text = platform_.inputBox("Enter text", "Enter text to be added to clipboard:", "");
  if (!text || text->empty()) return;
  Clipboard_copyText(Utf8ToUtf16(*text), (shift & ssShift) != 0);
}

bool TMainForm::Clipboard_pasteBlock(bool toView) {
  const RepaintWhenDone repaint(*this);
  ClipboardBlock block;
  if (!ParseClipboardBlock(platform_.clipboardText(), block)) {
    messages_.ShowMessage("Clipboard data parsing error");
    return true;
  }
  // Stops at the first pair that is not a byte, naming it; what was written stays, and
  // shows.
  const auto pair = [this](const std::string& text, std::uint64_t pos, Byte& out) {
    if (pos <= text.size() && ReadHexPair(text, static_cast<std::size_t>(pos), out)) return true;
    messages_.ShowError(BadHexMessage(pos < text.size() ? HexPairText(text, static_cast<std::size_t>(pos)) : ""));
    return false;
  };
  // A glyph's rows up to a bad pair: those before it are written. Either way the undo
  // buttons follow the character under edit.
  const auto glyph = [&](std::uint64_t m, int glyphNumber) {
    bool ok = true;
    for (int i = 0; i < 8 && ok; ++i) {
      Byte row = 0;
      ok = pair(block.data, 16 * m + 2 * static_cast<std::uint64_t>(i), row);
      if (ok) document.setGlyphRow(glyphNumber, i, row);
    }
    UpdateUndoButtons(CharacterEdited());
    return ok;
  };

  if (!MegaCopyOn()) {
    if (static_cast<std::int64_t>(block.width) + block.height < 3) {
      if (!glyph(0, GlyphOf(selectedCharacterIndex))) return false;
      // Selecting it again makes the pasted character an undo step.
      SetCharCursor();
      UpdateUndoButtons(CharacterEdited());
    } else {
      messages_.ShowMessage("Unable to paste clipboard outside megacopy mode. Clipboard contains " +
                  std::to_string(block.width) + "x" + std::to_string(block.height) + " data.");
    }
    return true;
  }
  if (block.width < 1 || block.height < 1) return true;

  // Only the cells that land inside the grid are visited, so the work is bounded by the
  // grid whatever size the block declares.
  const TPoint target = session.megaCopy.copyTarget;
  const int columns = toView ? kViewColumns : kMapColumns;
  const int rows = toView ? kViewLines : kMapRows;
  const int r0 = std::max(0, -target.Y), c0 = std::max(0, -target.X);
  const int r1 = static_cast<int>(std::min<std::int64_t>(block.height, rows - static_cast<std::int64_t>(target.Y)));
  const int c1 = static_cast<int>(std::min<std::int64_t>(block.width, columns - static_cast<std::int64_t>(target.X)));
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      const std::uint64_t m = static_cast<std::uint64_t>(r) * static_cast<std::uint64_t>(block.width) + static_cast<std::uint64_t>(c);
      const int x = target.X + c, y = target.Y + r;
      if (toView) {
        Byte code = 0;
        if (!pair(block.chars, 2 * m, code)) return false;
        document.setCell(x, y, code);
      } else {
        selectedCharacterIndex = static_cast<std::uint16_t>(y * 32 + x);
        if (!glyph(m, GlyphOf(selectedCharacterIndex))) return false;
      }
    }
  }
  if (!toView) Add2UndoFullDifferenceScan();
  return true;
}

void TMainForm::b_pstClick() {
  const RepaintWhenDone repaint(*this);
  if (!MegaCopyOn()) {
    Clipboard_pasteBlock(false);
    return;
  }
  // A block from elsewhere is no copy of the selection, which is gone.
  if (platform_.clipboardText() != clipboardLocal) {
    session.selection.picture = Picture::None;
    megaCopyFrames_.ShowSelection(Picture::None);
  }
  RevalidateClipboard();
  session.megaCopy.megaCopyStatus = TMegaCopyStatus::Pasting;
}

}  // namespace tessarin
