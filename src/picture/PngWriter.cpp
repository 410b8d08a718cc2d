// PNG written through libpng a strip of rows at a time, for pictures too large to hold
// whole as Qt's image writer would need them.
#include <png.h>

#include <csetjmp>

#include "picture/PictureFile.h"

namespace tessarin {
namespace {

// Appends each block libpng produces to the vector WritePngStrips registered with
// png_set_write_fn, which must therefore outlive the encoding.
void WriteData(png_structp png, png_bytep data, std::size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

// libpng requires that an error handler does not return; the jump lands at the setjmp in Encode.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void OnWarning(png_structp, png_const_charp) {}

// Everything with a destructor lives outside, since libpng gives up by a long jump here.
bool Encode(png_structp png, png_infop info, int height, int stripHeight, const std::function<void(int, Canvas&)>& draw,
            Canvas& strip, std::vector<std::uint8_t>& rgb) {
  // setjmp gives zero on the first pass and a nonzero value when OnError jumps back, so an error
  // anywhere below ends here.
  if (setjmp(png_jmpbuf(png))) return false;
  const int width = strip.width();
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int top = 0; top < height; top += stripHeight) {
    // For height 100 and stripHeight 64, the strips are 64 and 36 rows high.
    strip.resize(width, std::min(stripHeight, height - top));
    draw(top, strip);
    for (int y = 0; y < strip.height(); ++y) {
      const Pixel* row = strip.scanLine(y);
      for (int x = 0; x < width; ++x) {
        // Shifts rather than a byte copy give the order red, green, blue on any machine, and leave
        // out the top byte.
        rgb[3 * static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(row[x] >> 16);
        rgb[3 * static_cast<std::size_t>(x) + 1] = static_cast<std::uint8_t>(row[x] >> 8);
        rgb[3 * static_cast<std::size_t>(x) + 2] = static_cast<std::uint8_t>(row[x]);
      }
      png_write_row(png, rgb.data());
    }
  }
  // Writes out what the compressor still holds and the end chunk, without which the file is
  // incomplete.
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

// Owns the output, the row buffer and the strip, so that they are destroyed normally even when
// Encode ends by a jump. The result is empty for sizes below one and when libpng gives up.
std::vector<std::uint8_t> WritePngStrips(int width, int height, int stripHeight,
                                         const std::function<void(int top, Canvas& strip)>& draw) {
  std::vector<std::uint8_t> out;
  // A stripHeight of zero would keep the loop in Encode from ever advancing.
  if (width <= 0 || height <= 0 || stripHeight <= 0) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return out;
  }
  png_set_write_fn(png, &out, WriteData, Flush);
  std::vector<std::uint8_t> rgb(3 * static_cast<std::size_t>(width));
  Canvas strip(width, stripHeight);
  // Drops the part already written, so a caller gets a whole file or nothing.
  if (!Encode(png, info, height, stripHeight, draw, strip, rgb)) out.clear();
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace tessarin
