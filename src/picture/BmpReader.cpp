// BMP, read by our own code: the headers and palette in fixed buffers, then the pixels
// row by row as the file goes, each row only once it is all there.
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <vector>

#include "picture/PictureReaders.h"

namespace tessarin {
namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kCoreHeader = 12, kInfoHeader = 40, kMasksInHeader = 52;
constexpr std::size_t kLargestHeader = 124;
enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };

std::uint32_t LittleEndian(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

struct Header {
  std::int64_t width = 0, height = 0;  // height below zero: the rows run from the top
  unsigned bits = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colorsUsed = 0;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue
  bool masksInHeader = false;
  bool core = false;
};

// One channel of a packed pixel, its highest bit made bit 7 of the byte.
class Channel {
 public:
  explicit Channel(std::uint32_t mask)
      : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), width_(std::bit_width(mask >> shift_)) {}
  std::uint32_t of(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel & mask_) >> shift_;
    return width_ <= 8 ? value << (8 - width_) : value >> (width_ - 8);
  }

 private:
  std::uint32_t mask_;
  int shift_, width_;
};

std::string HeaderProblem(const Header& h) {
  if (h.compression == 4 || h.compression == 5)
    return "the picture holds JPEG or PNG data inside a BMP file, which is not supported";
  if (h.compression > kBitfields) return "the picture uses an unsupported compression (" + std::to_string(h.compression) + ")";
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
    return "the picture has an unsupported colour depth (" + std::to_string(h.bits) + " bits per pixel)";
  const bool fits = (h.compression == kRgb) || (h.compression == kRle8 && h.bits == 8) ||
                    (h.compression == kRle4 && h.bits == 4) ||
                    (h.compression == kBitfields && (h.bits == 16 || h.bits == 32));
  if (!fits || h.width <= 0 || h.height == 0) return "the picture's header is damaged";
  return {};
}

// The rows of an uncompressed picture: packed pixels, indices into the palette or colours.
bool ReadRows(PictureSource& source, const Header& h, const std::vector<Pixel>& palette, Canvas& canvas) {
  const auto width = static_cast<std::size_t>(canvas.width());
  std::vector<std::uint8_t> row((width * h.bits + 31) / 32 * 4);
  const std::array<Channel, 3> channels = {Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2])};
  for (int i = 0; i < canvas.height(); ++i) {
    if (!source.readAll(row)) return false;
    Pixel* out = canvas.scanLine(h.height < 0 ? i : canvas.height() - 1 - i);
    for (std::size_t x = 0; x < width; ++x) {
      std::uint32_t value;
      switch (h.bits) {
        case 1: value = row[x / 8] >> (7 - x % 8) & 1; break;
        case 4: value = row[x / 2] >> (x % 2 == 0 ? 4 : 0) & 0xF; break;
        case 8: value = row[x]; break;
        case 16: value = LittleEndian(&row[2 * x], 2); break;
        case 24: value = LittleEndian(&row[3 * x], 3); break;
        default: value = LittleEndian(&row[4 * x], 4); break;
      }
      if (h.bits <= 8)
        out[x] = palette[value];
      else if (h.bits == 24)
        out[x] = 0xFF000000u | value;
      else
        out[x] = 0xFF000000u | channels[0].of(value) << 16 | channels[1].of(value) << 8 | channels[2].of(value);
    }
  }
  return true;
}

// Run-length coded indices. Pixels the code passes over (a jump, the rest of a line, the
// lines after the end) keep the background the canvas was filled with; pixels beyond the
// width are dropped. False when the file ends before the code does.
bool ReadRuns(PictureSource& source, const Header& h, const std::vector<Pixel>& palette, Canvas& canvas) {
  const bool four = h.compression == kRle4;
  const int width = canvas.width(), height = canvas.height();
  int x = 0, line = 0;  // line 0 is the first in the file; x stops at the width
  // Puts `count` pixels, the nth index given by pick(n), as far as the line has room.
  const auto run = [&](int count, auto pick) {
    const int n = std::min(count, width - x);
    if (line < height) {
      Pixel* out = canvas.scanLine(h.height < 0 ? line : height - 1 - line);
      for (int k = 0; k < n; ++k) out[x + k] = palette[pick(k)];
    }
    x += std::max(n, 0);
  };
  std::uint8_t pair[2];
  while (line < height) {
    if (!source.readAll(pair)) return line == height - 1 && x >= width;
    if (pair[0] > 0) {
      const std::uint8_t value = pair[1];
      run(pair[0], [&](int n) { return four ? (n % 2 == 0 ? value >> 4 : value & 0xF) : value; });
    } else if (pair[1] == 0) {
      x = 0;
      ++line;
    } else if (pair[1] == 1) {
      break;
    } else if (pair[1] == 2) {
      if (!source.readAll(pair)) return false;
      x = std::min(x + pair[0], width);
      line += pair[1];
    } else {
      const int count = pair[1];
      std::uint8_t literal[256];
      const std::size_t bytes = four ? static_cast<std::size_t>(count + 1) / 2 : static_cast<std::size_t>(count);
      if (!source.readAll({literal, (bytes + 1) / 2 * 2})) return false;
      run(count, [&](int n) { return four ? (n % 2 == 0 ? literal[n / 2] >> 4 : literal[n / 2] & 0xF) : literal[n]; });
    }
  }
  return true;
}

}  // namespace

PictureRead ReadBmp(PictureSource& source, const PictureLimits& limits) {
  std::uint8_t file[kFileHeader + 4];
  if (!source.readAll(file)) return Refused(source.endMessage());
  const std::uint32_t pixelsAt = LittleEndian(file + 10, 4);
  const std::uint32_t headerSize = LittleEndian(file + 14, 4);
  if (headerSize < kCoreHeader || (headerSize > kCoreHeader && headerSize < 16))
    return Refused("the picture's header is damaged");
  std::array<std::uint8_t, kLargestHeader> info{};
  const std::size_t kept = std::min<std::size_t>(headerSize, kLargestHeader) - 4;
  if (!source.readAll({info.data() + 4, kept}) || !source.skip(headerSize - 4 - kept)) return Refused(source.endMessage());

  Header h;
  h.core = headerSize == kCoreHeader;
  if (h.core) {
    h.width = LittleEndian(&info[4], 2);
    h.height = LittleEndian(&info[6], 2);
    h.bits = LittleEndian(&info[10], 2);
  } else {
    h.width = static_cast<std::int32_t>(LittleEndian(&info[4], 4));
    h.height = static_cast<std::int32_t>(LittleEndian(&info[8], 4));
    h.bits = LittleEndian(&info[14], 2);
    h.compression = LittleEndian(&info[16], 4);
    h.colorsUsed = LittleEndian(&info[32], 4);
    h.masksInHeader = headerSize >= kMasksInHeader;
  }
  if (std::string problem = HeaderProblem(h); !problem.empty()) return Refused(problem);
  if (std::string problem = SizeProblem(static_cast<std::uint64_t>(h.width), static_cast<std::uint64_t>(std::abs(h.height)), limits);
      !problem.empty())
    return Refused(problem);

  if (h.compression == kBitfields) {
    std::uint8_t masks[12];
    if (h.masksInHeader)
      std::copy_n(&info[kInfoHeader], 12, masks);
    else if (!source.readAll(masks))
      return Refused(source.endMessage());
    for (int k = 0; k < 3; ++k) h.masks[static_cast<std::size_t>(k)] = LittleEndian(masks + 4 * k, 4);
  } else {
    h.masks = h.bits == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                           : std::array<std::uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
  }

  // The palette lies between the headers and the pixels; indices beyond what it holds
  // show black.
  std::vector<Pixel> palette;
  if (h.bits <= 8) {
    palette.assign(std::size_t{1} << h.bits, 0xFF000000u);
    const std::size_t entry = h.core ? 3 : 4;
    const std::uint64_t room = pixelsAt > source.position() ? (pixelsAt - source.position()) / entry : 0;
    std::size_t count = h.colorsUsed == 0 ? palette.size() : std::min<std::size_t>(h.colorsUsed, palette.size());
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, room));
    for (std::size_t i = 0; i < count; ++i) {
      std::uint8_t bgr[4];
      if (!source.readAll({bgr, entry})) return Refused(source.endMessage());
      palette[i] = 0xFF000000u | Pixel{bgr[2]} << 16 | Pixel{bgr[1]} << 8 | bgr[0];
    }
  }
  if (pixelsAt < source.position()) return Refused("the picture's header is damaged");
  if (!source.skip(pixelsAt - source.position())) return Refused(source.endMessage());

  PictureRead read;
  const bool runs = h.compression == kRle8 || h.compression == kRle4;
  read.picture = Canvas(static_cast<int>(h.width), static_cast<int>(std::abs(h.height)), 0, 0,
                        runs ? palette[0] : 0xFF000000u);
  if (!(runs ? ReadRuns(source, h, palette, read.picture) : ReadRows(source, h, palette, read.picture)))
    return Refused(source.endMessage());
  read.picture.takeDirty();
  read.ok = true;
  return read;
}

}  // namespace tessarin
