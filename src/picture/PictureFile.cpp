/*
 * Picks a reader by an input's first bytes, and turns a canvas into PNG bytes. Both read functions
 * wrap their input in a PictureSource and pass it to ReadFrom, which only peeks, so the chosen
 * reader still starts at the first byte. A refusal travels back as a PictureRead with ok left
 * false and its text in error.
 */
#include "picture/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <algorithm>

#include "picture/PictureReaders.h"

namespace tessarin {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The format by the first bytes, before any reader runs.
PictureRead ReadFrom(PictureSource& source, int maxWidth, int maxHeight) {
  const PictureLimits limits{maxWidth, maxHeight};
  // Short input gives a shorter span, so both tests below check its length before looking at
  // bytes.
  const std::span<const std::uint8_t> head = source.peek(sizeof kPngSignature);
  if (head.size() == sizeof kPngSignature && std::equal(head.begin(), head.end(), kPngSignature))
    return ReadPng(source, limits);
  if (head.size() >= 2 && head[0] == 'B' && head[1] == 'M') return ReadBmp(source, limits);
  // A failed read can also leave too few bytes to recognise, so the system's text goes before the
  // verdict on the format.
  if (source.fromSystem()) return Refused(source.endMessage());
  return Refused("not a PNG or BMP picture");
}

}  // namespace

PictureRead Refused(std::string error) {
  PictureRead read;
  read.error = std::move(error);
  return read;
}

std::string SizeProblem(std::uint64_t width, std::uint64_t height, const PictureLimits& limits) {
  if (width == 0 || height == 0) return "the picture's header is damaged";
  // A size equal to the limit passes.
  if (width > static_cast<std::uint64_t>(limits.maxWidth) || height > static_cast<std::uint64_t>(limits.maxHeight))
    return "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; at most " + std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight) + ")";
  return {};
}

PictureRead ReadPicture(std::span<const std::uint8_t> bytes, int maxWidth, int maxHeight) {
  PictureSource source(bytes);
  return ReadFrom(source, maxWidth, maxHeight);
}

PictureRead ReadPictureFile(const std::string& path, int maxWidth, int maxHeight, std::uint64_t maxFileBytes) {
  SequentialFile file(path);
  if (!file.opened()) return Refused(file.opened().message);
  // A file known to be too large is not read at all.
  if (file.regularSize() > static_cast<long long>(maxFileBytes))
    return Refused(path + ": " + FileTooLargeMessage(maxFileBytes));
  PictureSource source(file, maxFileBytes);
  PictureRead read = ReadFrom(source, maxWidth, maxHeight);
  // The system's text is passed on as it stands; other refusals get the path in front, as in
  // "a.bmp: the picture is cut short".
  if (!read.ok && !source.fromSystem()) read.error = path + ": " + read.error;
  return read;
}

std::vector<std::uint8_t> WritePng(const Canvas& picture) {
  QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    // Format_RGB32 keeps red, green and blue in a native 32-bit word just as the canvas does, so
    // no channel needs moving.
    for (int x = 0; x < picture.width(); ++x) row[x] = picture.pixel(x, y);
  }
  image = image.convertToFormat(QImage::Format_RGB888);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.write(image);
  return std::vector<std::uint8_t>(out.begin(), out.end());
}

}  // namespace tessarin
