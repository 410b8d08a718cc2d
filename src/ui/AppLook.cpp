#include "ui/AppLook.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "display/TAtariColorSelectorForm.h"

namespace tessarin {

void ApplyApplicationLook(QApplication& app) {
  if (QStyle* style = QStyleFactory::create("Fusion")) {
    app.setStyle(style);
    // The picker draws the margins of its grid in the face colour itself; the windows'
    // ground must be that very grey, or the image shows as a lighter patch.
    QPalette palette = style->standardPalette();
    const Pixel face = TAtariColorSelectorForm::kFaceColor;
    palette.setColor(QPalette::Window, QColor(qRed(face), qGreen(face), qBlue(face)));
    app.setPalette(palette);
  }
  // Pixels, not points: the layout is in pixels and must not grow with the screen's DPI.
  // A condensed face at this size fits the longest status text, "Char: Font 2 $FF #255",
  // into its label.
  QFont font("DejaVu Sans Condensed");
  font.setPixelSize(10);
  QApplication::setFont(font);
}

void ApplyWindowIcon() {
  // Every window shows the desktop entry's icon, drawn for each size rather than scaled.
  // Read as PNG with no guessing: an image read that may guess first asks every image
  // plugin about the file, which loads them all and the libraries behind them.
  QIcon icon;
  for (int size : {TESSARIN_ICON_SIZES}) {
    QImageReader reader(QStringLiteral(":/icons/%1x%1/apps/" TESSARIN_APP_ID ".png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  QApplication::setWindowIcon(icon);
}

}  // namespace tessarin
