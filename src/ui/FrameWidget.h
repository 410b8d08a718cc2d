#pragma once
// A cursor frame: a 2-pixel outline with no fill. Only the ring catches the mouse, so a
// click inside the frame reaches the image beneath. The outer pixel is the pen colour;
// the inner one is black or white, whichever stands out from the model pixel beneath,
// so the frame stays visible over every colour, the pen colour included.
#include <QWidget>
#include <functional>
#include <optional>

#include "core/Controls.h"
#include "base/Canvas.h"
#include "ui/ModelMouseArea.h"

namespace tessarin {

class FrameWidget : public ModelMouseArea {
  Q_OBJECT
 public:
  // The model pixel shown beneath a point of the window, if an image is there.
  using Backdrop = std::function<std::optional<Pixel>(QPoint windowPoint)>;

  FrameWidget(const TShape& shape, Backdrop backdrop, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QColor contrastAt(QPoint local) const;

  const TShape& shape_;
  Backdrop backdrop_;
};

}  // namespace tessarin
