#pragma once
// Shows a model image 1:1: the widget wraps the model's pixel buffer without copying it
// and repaints only the areas the model reports as drawn.
#include <QImage>
#include <QRegion>
#include <optional>
#include <vector>

#include "core/TMainForm.h"
#include "ui/ModelMouseArea.h"

namespace tessarin {

// The rectangles a picture reports as drawn, as the region to repaint.
QRegion DirtyRegion(const std::vector<DirtyRect>& rects);

class ImageWidget : public ModelMouseArea {
  Q_OBJECT
 public:
  ImageWidget(TImage& image, QWidget* parent);

  // Follows a change of the picture's size and schedules a repaint of what the model
  // drew since the last call. Returns whether anything is to be repainted.
  bool syncPicture();
  // The model's pixel at a point of the widget; nothing outside the picture.
  std::optional<Pixel> pixelAt(QPoint point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void wrap();

  TImage& image_;
  QImage view_;
};

}  // namespace tessarin
