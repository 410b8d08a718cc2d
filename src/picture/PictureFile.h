#pragma once
// Pictures in and out: a PNG or BMP file's bytes read into a canvas, and a canvas written as a
// PNG file. This is the one place below the window where Qt works, through Qt Gui's image
// reader and writer, which need no window and no display; no Qt type shows outside it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Canvas.h"

namespace tessarin {

struct PictureRead {
  bool ok = false;
  Canvas picture{0, 0};  // opaque pixels, 0xFFRRGGBB
  std::string error;     // for the user, when not ok: what is wrong with the file
};

// Reads a PNG or BMP picture, recognised by its content; a picture wider or higher than the
// limits is refused before it is decoded, so no file can make the reader allocate more.
// Transparent pixels are taken without their transparency.
PictureRead ReadPicture(std::span<const std::uint8_t> bytes, int maxWidth, int maxHeight);

// The picture file at the path, read as ReadPicture reads bytes; every error names the
// file. A file larger than any picture within the limits can be is refused unread.
constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;
PictureRead ReadPictureFile(const std::string& path, int maxWidth, int maxHeight);

// The canvas as a PNG file (8-bit RGB).
std::vector<std::uint8_t> WritePng(const Canvas& picture);

}  // namespace tessarin
