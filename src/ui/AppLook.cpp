#include "ui/AppLook.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace tessarin {

void ApplyApplicationLook(QApplication& app) {
  if (QStyle* style = QStyleFactory::create("Fusion")) app.setStyle(style);
  // Pixels, not points: the layout is in pixels and must not grow with the screen's DPI.
  // A condensed face at this size fits the longest status text, "Char: Font 2 $FF #255",
  // into its label.
  QFont font("DejaVu Sans Condensed");
  font.setPixelSize(10);
  QApplication::setFont(font);
}

}  // namespace tessarin
