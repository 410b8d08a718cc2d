#pragma once
// Pictures in and out: a PNG or BMP file read into a canvas, and a canvas written as a PNG
// file. PNG is read through libpng and BMP by our own reader, both taking the file as it
// goes, so that what a read costs follows from the picture's size, not from what else the
// file holds; the PNG is written through Qt Gui's image writer, which needs no window and no
// display. No type of either library shows outside this folder.
#include <cstddef>
#include <cstdint>
#include <functional>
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

// Reads a PNG or BMP picture, recognised by its first bytes; a picture wider or higher than
// the limits is refused from its header, before anything is decoded. Transparent pixels
// are taken without their transparency, 16-bit channels rounded to 8 bits; what a PNG says
// beside its pixels (text, profiles, times) is passed over unread. A file that ends before
// its pixels do is refused as cut short: no pixel is ever one the file did not give, but
// for those a run-length coded BMP passes over on purpose, which show its first palette
// colour.
PictureRead ReadPicture(std::span<const std::uint8_t> bytes, int maxWidth, int maxHeight);

// The picture file at the path, read as ReadPicture reads bytes but a piece at a time, so
// that the file is never held whole; every error names the file. A file larger than
// maxFileBytes is refused, unread where its size shows beforehand.
constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;
PictureRead ReadPictureFile(const std::string& path, int maxWidth, int maxHeight,
                            std::uint64_t maxFileBytes = kMaxPictureFileBytes);

// The canvas as a PNG file (8-bit RGB).
std::vector<std::uint8_t> WritePng(const Canvas& picture);

// A picture too large to hold at once (a whole map is up to 8192 x 8192 pixels) as a PNG
// file of 8-bit RGB: draw(top, strip) paints rows top .. top + strip.height() - 1 into a
// canvas of the picture's width and stripHeight rows (fewer for the last strip), and each
// strip is compressed as it comes, so that what the picture costs is one strip and the file.
std::vector<std::uint8_t> WritePngStrips(int width, int height, int stripHeight,
                                         const std::function<void(int top, Canvas& strip)>& draw);

}  // namespace tessarin
