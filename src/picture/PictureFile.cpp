/*
 * Turns PNG and BMP bytes into an opaque canvas, and a canvas into PNG bytes, by way of Qt's image
 * classes. A read passes a chain of checks that each end it with their own message: the format,
 * known problems in header and chunks, the size and its limits, and only then the decoding of the
 * pixels. Reading by path adds a cap on the file's size and puts the path in front of those
 * messages. Qt's message handler is silenced for as long as a read from bytes lasts.
 */
#include "picture/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtGlobal>

#include "base/FileIO.h"

namespace tessarin {
namespace {

// Qt's decoders tell of a damaged file on standard error as well; the caller reports it in
// its own words, once.
class QuietDecoders {
 public:
  // The handler belongs to the whole process, so messages from other threads are dropped too while
  // this object lives. Installing one returns the handler that was there, which the destructor
  // puts back.
  QuietDecoders() : previous_(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {}
  ~QuietDecoders() { qInstallMessageHandler(previous_); }
  QuietDecoders(const QuietDecoders&) = delete;
  QuietDecoders& operator=(const QuietDecoders&) = delete;

 private:
  QtMessageHandler previous_;
};

// Goes from the highest byte down, so the first byte ends up lowest: 0x18 0x00 gives 24. The
// caller must make sure that at + count lies within the bytes.
std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// Whether the PNG's chunks run on to its end chunk. The decoder would find a file cut short
// too, but tell of it on standard error first.
bool PngComplete(std::span<const std::uint8_t> bytes) {
  std::size_t at = 8;  // after the signature
  while (at + 8 <= bytes.size()) {
    // PNG lengths are big-endian. In 64 bits the sum below cannot wrap, even for a length of
    // 0xFFFFFFFF.
    const std::uint64_t length = std::uint64_t{bytes[at]} << 24 | std::uint64_t{bytes[at + 1]} << 16 |
                                 std::uint64_t{bytes[at + 2]} << 8 | bytes[at + 3];
    const bool end = bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' && bytes[at + 7] == 'D';
    const std::uint64_t next = at + 12 + length;  // length, type, data, checksum
    // The bounds come before the end test, so an end chunk that lacks its checksum still counts as
    // cut short. A 13-byte header chunk at 8 leads on to 8 + 12 + 13 = 33.
    if (next > bytes.size()) return false;
    if (end) return true;
    at = static_cast<std::size_t>(next);
  }
  return false;
}

// What is wrong with a file that a look at its header and chunks shows, for the user: pixels
// no reader here takes (Qt's own reader would only call such a file damaged), or an end
// that is missing.
std::string KnownProblem(std::span<const std::uint8_t> bytes, const QByteArray& format) {
  // Byte 33 is the last one looked at here; a shorter file goes on to the later checks.
  if (format == "bmp" && bytes.size() >= 34) {
    const bool core = LittleEndian(bytes, 14, 4) == 12;  // the oldest header has no compression
    const std::uint32_t compression = core ? 0 : LittleEndian(bytes, 30, 4);
    if (compression == 4 || compression == 5)
      return "the picture holds JPEG or PNG data inside a BMP file, which is not supported";
    if (compression > 3) return "the picture uses an unsupported compression (" + std::to_string(compression) + ")";
    // The core header keeps width and height in two bytes each instead of four, which puts the
    // depth at 24 instead of 28.
    const std::uint32_t bits = LittleEndian(bytes, core ? 24 : 28, 2);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
      return "the picture has an unsupported colour depth (" + std::to_string(bits) + " bits per pixel)";
  }
  if (format == "png" && bytes.size() >= 26) {
    // The signature, the chunk's length and type, and width and height take 8 bytes each, so the
    // depth is at 24 and the colour type at 25.
    const unsigned bits = bytes[24], type = bytes[25];
    const bool valid = (type == 0 && (bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16)) ||
                       (type == 3 && (bits == 1 || bits == 2 || bits == 4 || bits == 8)) ||
                       ((type == 2 || type == 4 || type == 6) && (bits == 8 || bits == 16));
    if (!valid)
      return "the picture has an unsupported colour depth (" + std::to_string(bits) + " bits per channel in colour type " +
             std::to_string(type) + ")";
  }
  if (format == "png" && !PngComplete(bytes)) return "the picture is cut short";
  return {};
}

}  // namespace

PictureRead ReadPicture(std::span<const std::uint8_t> bytes, int maxWidth, int maxHeight) {
  PictureRead read;
  // Declared before the reader, so it is destroyed after it and covers every return.
  const QuietDecoders quiet;
  // Wraps the caller's bytes without copying them; they must outlive the buffer, which they do
  // within this call.
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(false);
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format != "png" && format != "bmp") {
    read.error = "not a PNG or BMP picture";
    return read;
  }
  if (std::string problem = KnownProblem(bytes, format); !problem.empty()) {
    read.error = std::move(problem);
    return read;
  }
  // Taken from the header without decoding pixels; Qt gives an invalid size when it cannot tell
  // one.
  const QSize size = reader.size();
  if (!size.isValid() || size.width() <= 0 || size.height() <= 0) {
    read.error = "the picture's header is damaged or cut short";
    return read;
  }
  if (size.width() > maxWidth || size.height() > maxHeight) {
    read.error = "the picture is too large (" + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                 " pixels; at most " + std::to_string(maxWidth) + " x " + std::to_string(maxHeight) + ")";
    return read;
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    read.error = "the picture cannot be read (" + reader.errorString().toStdString() + ")";
    return read;
  }
  // One format for all depths and palettes lets the loop below take each row as 32-bit pixels.
  image = image.convertToFormat(QImage::Format_RGB32);
  read.picture = Canvas(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) read.picture.setPixel(x, y, 0xFF000000u | row[x]);
  }
  read.picture.takeDirty();
  read.ok = true;
  return read;
}

PictureRead ReadPictureFile(const std::string& path, int maxWidth, int maxHeight) {
  std::vector<std::uint8_t> bytes;
  // One byte more than the limit is asked for, so that the size check can tell a file of exactly
  // 64 MiB, which is accepted, from a longer one.
  if (const IoStatus status = ReadPrefix(path, kMaxPictureFileBytes + 1, bytes); !status) {
    PictureRead read;
    read.error = status.message;
    return read;
  }
  if (bytes.size() > kMaxPictureFileBytes) {
    PictureRead read;
    read.error = path + ": the file is larger than " + std::to_string(kMaxPictureFileBytes >> 20) +
                 " MiB, too large for a picture";
    return read;
  }
  PictureRead read = ReadPicture(bytes, maxWidth, maxHeight);
  if (!read.ok) read.error = path + ": " + read.error;
  return read;
}

std::vector<std::uint8_t> WritePng(const Canvas& picture) {
  QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) row[x] = picture.pixel(x, y);
  }
  // Dropping the fourth byte of each pixel makes the PNG plain 8-bit RGB.
  image = image.convertToFormat(QImage::Format_RGB888);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  // The format is named because a buffer has no file suffix to take it from.
  QImageWriter writer(&buffer, "png");
  writer.write(image);
  return std::vector<std::uint8_t>(out.begin(), out.end());
}

}  // namespace tessarin
