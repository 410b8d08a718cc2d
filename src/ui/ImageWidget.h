#pragma once
// Shows a model image 1:1: the widget wraps the model's pixel buffer without copying it
// and repaints only the areas the model reports as drawn. On a scaled screen each model
// pixel covers the same device pixels a pixel of the layout does, unsmoothed. An image
// with a keyboard cursor takes the focus from Tab and hands its arrow keys and Space to
// the model; the cursor's cell shows while the image has the focus.
#include <QImage>
#include <QRegion>
#include <functional>
#include <optional>
#include <vector>

#include "core/Controls.h"
#include "tools/KeyboardCursor.h"
#include "ui/ModelMouseArea.h"

namespace tessarin {

// The rectangles a picture reports as drawn, as the region to repaint.
QRegion DirtyRegion(const std::vector<DirtyRect>& rects);

// Draws a model picture (or the part of it in `area`) at the widget's origin: whole device
// pixels per model pixel where the screen's scale is whole, the nearest pixel otherwise.
void PaintPicture(QPainter& painter, const QImage& picture, const QRect& area);

struct CursorKeys {
  std::function<void(TCursorKey, TShiftState)> down;
  std::function<void(TCursorKey, TShiftState)> up;
  std::function<std::optional<TRect>()> cell;  // in the image's pixels
  std::function<std::string()> text;           // the cell in words, for assistive technology
};

class ImageWidget : public ModelMouseArea {
  Q_OBJECT
 public:
  ImageWidget(TImage& image, QWidget* parent);

  void setCursorKeys(CursorKeys keys);
  // Follows a change of the picture's size and schedules a repaint of what the model
  // drew since the last call, and of the keyboard cursor where it moved. Returns whether
  // any of the picture is to be repainted.
  bool syncPicture();
  // The model's pixel at a point of the widget; nothing outside the picture.
  std::optional<Pixel> pixelAt(QPoint point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void wrap();
  void syncCursor();

  TImage& image_;
  QImage view_;
  CursorKeys keys_;
  QRect cursorShown_;  // where the cursor is drawn; empty while the image has no focus
};

}  // namespace tessarin
