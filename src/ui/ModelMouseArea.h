#pragma once
// A widget whose mouse events go to model handlers: press, double click (a press marked
// ssDouble), move (also with no button held, so hover frames can follow the pointer) and
// release, in the widget's own pixels. Enter and leave are reported for hover groups.
#include <QWidget>
#include <functional>

#include "core/Controls.h"

namespace tessarin {

struct MouseHandlers {
  std::function<void(TMouseButton, TShiftState, int, int)> down;
  std::function<void(TShiftState, int, int)> move;
  std::function<void(TMouseButton, TShiftState, int, int)> up;
};

class ModelMouseArea : public QWidget {
  Q_OBJECT
 public:
  explicit ModelMouseArea(QWidget* parent);

  void setHandlers(MouseHandlers handlers);
  void setHoverHooks(std::function<void()> entered, std::function<void()> left);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void press(QMouseEvent* event, TShiftState extra);

  MouseHandlers handlers_;
  std::function<void()> entered_;
  std::function<void()> left_;
};

}  // namespace tessarin
