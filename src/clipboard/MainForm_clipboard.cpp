// Copying characters and blocks to the system clipboard, and pasting them back.
#include <algorithm>

#include "formats/ClipboardBlock.h"
#include "base/Hex.h"
#include "base/JsonFields.h"
#include "core/TMainForm.h"

namespace tessarin {

namespace {
constexpr std::size_t kMaxTypedText = 32;

// The line's font as the view shows it: anything but 2 is font 1.
int LineFontOffset(Byte lineFont) { return lineFont == 2 ? kFontBytes : 0; }
}  // namespace

Byte AtariConvertChar(Byte character) {
  if (character == 32) return 0;
  if (character >= 48 && character <= 90) return static_cast<Byte>(character - 32);
  return character;
}

void TMainForm::Clipboard_copyBlock() {
  if (MegaCopyOn() && megaCopyStatus != TMegaCopyStatus::Selected) return;
  const bool fromView = Shape1v.Visible;
  if (!fromView && !Shape1.Visible) return;
  // The range always lies inside its grid; clamping keeps a stray one from reading past it.
  const int columns = fromView ? kViewColumns : kMapColumns;
  const int rows = fromView ? kViewLines : kMapRows;
  const int left = std::clamp(copyRange.Left, 0, columns - 1), right = std::clamp(copyRange.Right, left, columns - 1);
  const int top = std::clamp(copyRange.Top, 0, rows - 1), bottom = std::clamp(copyRange.Bottom, top, rows - 1);
  std::string chars, data;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      int offset;
      if (fromView) {
        const Byte s = cell(c, r);
        AppendHex(chars, s);
        offset = LineFontOffset(chsline[static_cast<std::size_t>(r)]) + 8 * (s % 128);
      } else {
        const int index = r * 32 + c;
        AppendHex(chars, static_cast<Byte>(index % 256));
        offset = CharOffset(static_cast<std::uint16_t>(index));
      }
      for (int i = 0; i < 8; ++i) AppendHex(data, ft[static_cast<std::size_t>(offset + i)]);
    }
  }
  const std::string text = ClipboardBlockText(right - left + 1, bottom - top + 1, chars, data);
  platform.setClipboardText(text);
  clipboardLocal = text;
}

void TMainForm::Clipboard_copyText(const std::u16string& text, bool inverse) {
  const std::u16string cut = text.substr(0, kMaxTypedText);
  const int length = static_cast<int>(cut.size());
  copyRange = {0, 0, length - 1, 0};
  std::string chars, data;
  for (char16_t ch : cut) {
    Byte code = AtariConvertChar(static_cast<Byte>(ch & 0xFF));
    if (inverse) code = static_cast<Byte>(code | 0x80);
    AppendHex(chars, code);
    for (int i = 0; i < 8; ++i) AppendHex(data, ft[static_cast<std::size_t>(8 * (code % 128) + i)]);
  }
  const std::string block = ClipboardBlockText(length, 1, chars, data);
  platform.setClipboardText(block);
  clipboardLocal = block;
}

void TMainForm::b_enterTextMouseDown(TMouseButton, TShiftState shift, int, int) {
  if (!b_enterText.Enabled) return;
  const auto text = platform.inputBox("Enter text", "Enter text to be added to clipboard:", "");
  if (!text || text->empty()) return;
  Clipboard_copyText(Utf8ToUtf16(*text), (shift & ssShift) != 0);
}

// A paste that stops at a bad pair keeps what it wrote; the screen shows it too, or the
// pictures would disagree with the fonts until something else redraws them.
void TMainForm::ShowPartialCharacter() {
  DoChar();
  redrawchar();
  redrawviewchar();
}

bool TMainForm::Clipboard_pasteBlock(bool toView) {
  ClipboardBlock block;
  if (!ParseClipboardBlock(platform.clipboardText(), block)) {
    ShowMessage("Clipboard data parsing error");
    return true;
  }
  // Stops at the first pair that is not a byte, naming it; what was written stays.
  const auto pair = [this](const std::string& text, std::uint64_t pos, Byte& out) {
    if (pos <= text.size() && ReadHexPair(text, static_cast<std::size_t>(pos), out)) return true;
    ShowError(BadHexMessage(pos < text.size() ? HexPairText(text, static_cast<std::size_t>(pos)) : ""));
    return false;
  };

  if (!MegaCopyOn()) {
    if (static_cast<std::int64_t>(block.width) + block.height < 3) {
      const int o = CharOffset(selectedCharacterIndex);
      for (int i = 0; i < 8; ++i) {
        if (!pair(block.data, 2 * static_cast<std::uint64_t>(i), ft[static_cast<std::size_t>(o + i)])) {
          ShowPartialCharacter();
          return false;
        }
      }
      SetCharCursor();
      DoChar();
      redrawchar();
      redrawviewchar();
    } else {
      ShowMessage("Unable to paste clipboard outside megacopy mode. Clipboard contains " +
                  std::to_string(block.width) + "x" + std::to_string(block.height) + " data.");
    }
    return true;
  }
  if (block.width < 1 || block.height < 1) return true;

  // Only the cells that land inside the grid are visited, so the work is bounded by the
  // grid whatever size the block declares.
  const int columns = toView ? kViewColumns : kMapColumns;
  const int rows = toView ? kViewLines : kMapRows;
  const int r0 = std::max(0, -copyTarget.Y), c0 = std::max(0, -copyTarget.X);
  const int r1 = static_cast<int>(std::min<std::int64_t>(block.height, rows - static_cast<std::int64_t>(copyTarget.Y)));
  const int c1 = static_cast<int>(std::min<std::int64_t>(block.width, columns - static_cast<std::int64_t>(copyTarget.X)));
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      const std::uint64_t m = static_cast<std::uint64_t>(r) * static_cast<std::uint64_t>(block.width) + static_cast<std::uint64_t>(c);
      const int x = copyTarget.X + c, y = copyTarget.Y + r;
      if (toView) {
        if (!pair(block.chars, 2 * m, cell(x, y))) {
          redrawview();
          return false;
        }
      } else {
        selectedCharacterIndex = static_cast<std::uint16_t>(y * 32 + x);
        const int o = CharOffset(selectedCharacterIndex);
        for (std::uint64_t i = 0; i < 8; ++i) {
          if (!pair(block.data, 16 * m + 2 * i, ft[static_cast<std::size_t>(o) + i])) {
            ShowPartialCharacter();
            return false;
          }
        }
        DoChar();
        redrawchar();
        redrawviewchar();
      }
    }
  }
  if (toView)
    redrawview();
  else
    Add2UndoFullDifferenceScan();
  return true;
}

void TMainForm::b_pstClick() {
  if (!MegaCopyOn()) {
    Clipboard_pasteBlock(false);
    return;
  }
  if (platform.clipboardText() != clipboardLocal) {
    Shape1.Visible = false;
    Shape1v.Visible = false;
  }
  RevalidateClipboard();
  megaCopyStatus = TMegaCopyStatus::Pasting;
}

}  // namespace tessarin
