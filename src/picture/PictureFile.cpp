#include "picture/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtGlobal>

namespace tessarin {
namespace {

// Qt's decoders tell of a damaged file on standard error as well; the caller reports it in
// its own words, once.
class QuietDecoders {
 public:
  QuietDecoders() : previous_(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {}
  ~QuietDecoders() { qInstallMessageHandler(previous_); }
  QuietDecoders(const QuietDecoders&) = delete;
  QuietDecoders& operator=(const QuietDecoders&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace

PictureRead ReadPicture(std::span<const std::uint8_t> bytes, int maxWidth, int maxHeight) {
  PictureRead read;
  const QuietDecoders quiet;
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

std::vector<std::uint8_t> WritePng(const Canvas& picture) {
  QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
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
