#pragma once
// The export formats: one font as source text for an Atari tool, or as a 24-bit BMP
// picture of its cells in the font map. Plain data in, bytes out; no window needed, so the
// dialog and the command-line tool write exactly the same files.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Canvas.h"
#include "document/FontMemory.h"

namespace tessarin {

// The items of the export type box, in order; the index is the export type.
enum ExportType : int {
  kExportImageBmp = 0,
  kExportAssembler = 1,
  kExportAction = 2,
  kExportAtariBasic = 3,
  kExportFastBasic = 4,
  kExportMadsDta = 5,
};

constexpr bool IsTextExportType(int exportType) {
  return exportType >= kExportAssembler && exportType <= kExportMadsDta;
}

// The 1024 bytes of font 0 (font 1) or font 1 (font 2); any other number counts as font 1.
std::span<const Byte, kFontBytes> FontBytes(const FontMemory& ft, int font);

// The text export of a font, lines ended by CR LF. An export type outside 1..5 gives "".
std::string FontExportText(std::span<const Byte, kFontBytes> font, int exportType, bool hexadecimal);

// The same framing for any bytes, valuesPerLine of them a line (the font export is 8 a line,
// one line a character); a last line that would be short is left out.
std::string ExportLinesText(std::span<const Byte> bytes, std::size_t valuesPerLine, int exportType,
                            bool hexadecimal);

// The text the dialog's preview shows: the text export split into lines, each followed by
// a line break (CR LF), so it always ends with one. dataType 1 is hexadecimal.
std::string ExportFontPreview(const FontMemory& ft, int font, int exportType, int dataType);

constexpr int kExportBitmapWidth = 256;
constexpr int kExportBitmapHeight = 64;

// The picture of a font: pixel (x, y) is the font map's pixel (2x, 2y + 128 * font), so the
// 128 characters fill the upper half and their inverse forms the lower. Pixels outside the
// font map (a map smaller than 512 x 256) come out black.
Canvas FontBitmapPicture(const Canvas& fontMap, int font);

// That picture as a BMP file.
std::vector<std::uint8_t> FontBitmapFile(const Canvas& fontMap, int font);

}  // namespace tessarin
