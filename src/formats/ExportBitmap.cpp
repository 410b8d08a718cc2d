// The picture export: the font's cells of the font map at half size, and that picture as a
// bottom-up, uncompressed 24-bit BMP with a BITMAPINFOHEADER.
#include "formats/ExportFormats.h"

namespace tessarin {
namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kRowBytes = (kExportBitmapWidth * 3 + 3) / 4 * 4;
constexpr int kPixelBytes = kRowBytes * kExportBitmapHeight;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFFu);
  Put16(out, value >> 16);
}

void PutHeaders(std::vector<std::uint8_t>& out) {
  out.push_back('B');
  out.push_back('M');
  Put32(out, kFileHeaderBytes + kInfoHeaderBytes + kPixelBytes);
  Put32(out, 0);  // reserved
  Put32(out, kFileHeaderBytes + kInfoHeaderBytes);
  Put32(out, kInfoHeaderBytes);
  Put32(out, kExportBitmapWidth);
  Put32(out, kExportBitmapHeight);  // positive: the last row comes first
  Put16(out, 1);                    // planes
  Put16(out, 24);
  Put32(out, 0);  // BI_RGB
  Put32(out, kPixelBytes);
  Put32(out, 0);  // no resolution is claimed
  Put32(out, 0);
  Put32(out, 0);  // no colour table
  Put32(out, 0);
}

}  // namespace

Canvas FontBitmapPicture(const Canvas& fontMap, int font) {
  const int top = font == 1 ? 128 : 0;
  Canvas picture(kExportBitmapWidth, kExportBitmapHeight);
  for (int y = 0; y < kExportBitmapHeight; ++y)
    for (int x = 0; x < kExportBitmapWidth; ++x)
      picture.setPixel(x, y, 0xFF000000u | fontMap.pixel(2 * x, 2 * y + top));
  return picture;
}

std::vector<std::uint8_t> FontBitmapFile(const Canvas& fontMap, int font) {
  const Canvas picture = FontBitmapPicture(fontMap, font);
  std::vector<std::uint8_t> out;
  out.reserve(kFileHeaderBytes + kInfoHeaderBytes + kPixelBytes);
  PutHeaders(out);
  for (int y = kExportBitmapHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kExportBitmapWidth; ++x) {
      const Pixel p = picture.pixel(x, y);
      out.push_back(static_cast<std::uint8_t>(p));        // blue
      out.push_back(static_cast<std::uint8_t>(p >> 8));   // green
      out.push_back(static_cast<std::uint8_t>(p >> 16));  // red
    }
    out.resize(out.size() + (kRowBytes - kExportBitmapWidth * 3), 0);
  }
  return out;
}

}  // namespace tessarin
