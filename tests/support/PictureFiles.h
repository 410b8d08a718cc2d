#pragma once
// Picture files made to order for the tests of the readers: PNG of any colour type, depth and
// interlace through libpng, chunks added by hand, and BMP byte by byte; and what Qt's own
// image reader makes of a file, to hold ours against.
#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Canvas.h"

namespace tessarin::testing {

using Bytes = std::vector<std::uint8_t>;

struct PngLayout {
  int width, height;
  int colorType, bitDepth;
  bool interlaced = false;
  std::vector<Bytes> rows;  // the file's own row bytes, as libpng takes them
  Bytes palette;            // r, g, b a colour, for colour type 3
  Bytes transparency;       // the tRNS chunk's bytes, when there is one
  double gamma = 0;         // a gAMA chunk, when not 0
};

inline Bytes EncodePng(const PngLayout& layout) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, std::size_t n) {
        auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height), layout.bitDepth,
               layout.colorType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colors;
  for (std::size_t i = 0; i + 2 < layout.palette.size(); i += 3) colors.push_back({layout.palette[i], layout.palette[i + 1], layout.palette[i + 2]});
  if (!colors.empty()) png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
  png_color_16 key{};
  if (!layout.transparency.empty()) {
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, layout.transparency.data(), static_cast<int>(layout.transparency.size()), nullptr);
    } else {
      const auto word = [&](std::size_t at) { return static_cast<png_uint_16>(layout.transparency[at] << 8 | layout.transparency[at + 1]); };
      key.gray = word(0);
      if (layout.transparency.size() >= 6) key = {0, word(0), word(2), word(4), 0};
      png_set_tRNS(png, info, nullptr, 0, &key);
    }
  }
  if (layout.gamma != 0) png_set_gAMA(png, info, layout.gamma);
  png_write_info(png, info);
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass)
    for (const Bytes& row : layout.rows) png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A chunk with its length and checksum.
inline Bytes PngChunk(const char* type, const Bytes& data) {
  const auto n = static_cast<std::uint32_t>(data.size());
  Bytes chunk(12 + data.size());
  const auto put = [&chunk](std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) chunk[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  };
  put(0, n);
  std::copy_n(type, 4, chunk.begin() + 4);
  std::copy(data.begin(), data.end(), chunk.begin() + 8);
  put(8 + data.size(), static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(4 + data.size()))));
  return chunk;
}

// The PNG with the chunks put right after its header, or before its end chunk.
inline Bytes WithChunks(Bytes png, const Bytes& chunks, bool afterPixels = false) {
  const std::size_t at = afterPixels ? png.size() - 12 : 8 + 25;
  png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunks.begin(), chunks.end());
  return png;
}

// The PNG with its first pixel chunk's compressed data garbled and its checksum made to
// match, so that only inflating the pixels finds the damage.
inline Bytes WithDamagedPixels(Bytes png) {
  const std::string kind = "IDAT";
  const auto at = static_cast<std::size_t>(std::search(png.begin(), png.end(), kind.begin(), kind.end()) - png.begin()) - 4;
  const std::uint32_t n = std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 | std::uint32_t{png[at + 2]} << 8 | png[at + 3];
  Bytes data(png.begin() + static_cast<std::ptrdiff_t>(at + 8), png.begin() + static_cast<std::ptrdiff_t>(at + 8 + n));
  for (std::size_t i = 2; i < data.size(); i += 3) data[i] = static_cast<std::uint8_t>(data[i] ^ 0x5A);
  const Bytes chunk = PngChunk("IDAT", data);
  std::copy(chunk.begin(), chunk.end(), png.begin() + static_cast<std::ptrdiff_t>(at));
  return png;
}

inline Bytes Deflated(const Bytes& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9);
  out.resize(size);
  return out;
}

inline void PutLittle(Bytes& b, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct BmpLayout {
  int width, height;  // a height below zero: rows from the top
  int bits;
  std::uint32_t compression = 0;
  Bytes palette;      // b, g, r, 0 an entry (b, g, r for the core header)
  Bytes masks;        // after a 40-byte header, or inside a larger one
  Bytes pixels;
  std::uint32_t headerSize = 40;
};

inline Bytes EncodeBmp(const BmpLayout& s) {
  const bool core = s.headerSize == 12;
  const std::size_t masksOutside = s.headerSize == 40 ? s.masks.size() : 0;
  const auto offset = static_cast<std::uint32_t>(14 + s.headerSize + masksOutside + s.palette.size());
  Bytes b = {'B', 'M'};
  PutLittle(b, offset + static_cast<std::uint32_t>(s.pixels.size()), 4);
  PutLittle(b, 0, 4);
  PutLittle(b, offset, 4);
  PutLittle(b, s.headerSize, 4);
  if (core) {
    PutLittle(b, static_cast<std::uint32_t>(s.width), 2);
    PutLittle(b, static_cast<std::uint32_t>(s.height), 2);
    PutLittle(b, 1, 2);
    PutLittle(b, static_cast<std::uint32_t>(s.bits), 2);
  } else {
    PutLittle(b, static_cast<std::uint32_t>(s.width), 4);
    PutLittle(b, static_cast<std::uint32_t>(s.height), 4);
    PutLittle(b, 1, 2);
    PutLittle(b, static_cast<std::uint32_t>(s.bits), 2);
    PutLittle(b, s.compression, 4);
    PutLittle(b, static_cast<std::uint32_t>(s.pixels.size()), 4);
    PutLittle(b, 2835, 4);
    PutLittle(b, 2835, 4);
    PutLittle(b, static_cast<std::uint32_t>(s.palette.size() / 4), 4);
    PutLittle(b, 0, 4);
    Bytes rest = s.masks;
    rest.resize(s.headerSize == 40 ? s.masks.size() : s.headerSize - 40, 0);
    b.insert(b.end(), rest.begin(), rest.end());
  }
  b.insert(b.end(), s.palette.begin(), s.palette.end());
  b.insert(b.end(), s.pixels.begin(), s.pixels.end());
  return b;
}

// What Qt's image reader gives for the file, opaque, as a canvas; an empty one when it
// cannot read it.
inline Canvas ReadByQt(const Bytes& bytes) {
  QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image;
  if (!reader.read(&image)) return Canvas(0, 0);
  image = image.convertToFormat(QImage::Format_RGB32);
  Canvas canvas(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) canvas.setPixel(x, y, 0xFF000000u | image.pixel(x, y));
  return canvas;
}

}  // namespace tessarin::testing
