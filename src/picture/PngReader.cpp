// PNG through libpng, which lets the reader skip every chunk that does not change the
// pixels (text, compressed or not, above all) before it is inflated, take the file as it
// goes, and keep its messages to itself.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>

#include "picture/PictureReaders.h"

namespace tessarin {
namespace {

constexpr std::size_t kHeaderBytes = 8 + 8 + 13 + 4;  // signature, IHDR chunk with its checksum
// No chunk the reader keeps (the header, palette, transparency) comes near this.
constexpr png_alloc_size_t kLargestChunk = 64 * 1024;

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
}

struct Session {
  PictureSource* source;
  bool sourceEnded = false;
  char message[200] = {};  // libpng's, when it gives up
};

void ReadData(png_structp png, png_bytep data, std::size_t length) {
  auto* session = static_cast<Session*>(png_get_io_ptr(png));
  if (session->source->read({data, length}) < length) {
    session->sourceEnded = true;
    png_error(png, "the data ends");
  }
}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* session = static_cast<Session*>(png_get_error_ptr(png));
  std::strncpy(session->message, message, sizeof session->message - 1);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Straight into the canvas's rows, four bytes a pixel in its order: colour types and depths
// all come out as 8-bit RGB; transparency is dropped, leaving the colour; 16-bit channels
// are rounded to the nearest 8-bit value. Returns false when libpng gave up.
bool Decode(png_structp png, png_infop info, Canvas& canvas) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const int type = png_get_color_type(png, info);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
  if ((type & PNG_COLOR_MASK_ALPHA) != 0 || type == PNG_COLOR_TYPE_PALETTE) png_set_strip_alpha(png);
  if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(canvas.width()) * sizeof(Pixel))
    png_error(png, "unexpected row size");
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < canvas.height(); ++y)
      png_read_row(png, reinterpret_cast<png_bytep>(canvas.scanLine(y)), nullptr);
  // The chunks after the pixels, up to the end chunk, as a complete file has them.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

PictureRead ReadPng(PictureSource& source, const PictureLimits& limits) {
  // Our own look at the header first: the size and depth decide whether any decoding is done.
  const std::span<const std::uint8_t> head = source.peek(kHeaderBytes);
  if (head.size() < kHeaderBytes) return Refused(source.endMessage());
  if (BigEndian(head, 8) != 13 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
    return Refused("the picture's header is damaged");
  const std::uint32_t width = BigEndian(head, 16), height = BigEndian(head, 20);
  const unsigned bits = head[24], type = head[25];
  const bool valid = (type == 0 && (bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16)) ||
                     (type == 3 && (bits == 1 || bits == 2 || bits == 4 || bits == 8)) ||
                     ((type == 2 || type == 4 || type == 6) && (bits == 8 || bits == 16));
  if (!valid)
    return Refused("the picture has an unsupported colour depth (" + std::to_string(bits) +
                   " bits per channel in colour type " + std::to_string(type) + ")");
  if (std::string problem = SizeProblem(width, height, limits); !problem.empty()) return Refused(problem);

  Session session{&source};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Refused("the picture cannot be read (out of memory)");
  }
  png_set_read_fn(png, &session, ReadData);
  png_set_user_limits(png, static_cast<std::uint32_t>(limits.maxWidth), static_cast<std::uint32_t>(limits.maxHeight));
  png_set_chunk_malloc_max(png, kLargestChunk);
  // Every chunk but the header, palette, transparency, pixels and end is passed over
  // unread: text, compressed text, profiles and the like never change a pixel here.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);

  PictureRead read;
  read.picture = Canvas(static_cast<int>(width), static_cast<int>(height), 0, 0, 0xFF000000u);
  read.ok = Decode(png, info, read.picture);
  png_destroy_read_struct(&png, &info, nullptr);
  if (read.ok) {
    read.picture.takeDirty();
    return read;
  }
  if (session.sourceEnded) return Refused(source.endMessage());
  return Refused(std::string("the picture cannot be read (") + session.message + ")");
}

}  // namespace tessarin
