#pragma once
// An image and the overlays lying over it (frames, previews) count as one area for the
// pointer: moving from the image onto a frame ring or a preview is not leaving it. The
// group reports a leave only once the pointer is over none of its members.
#include <QObject>
#include <QPointer>
#include <functional>

namespace tessarin {

class ModelMouseArea;

class HoverGroup : public QObject {
  Q_OBJECT
 public:
  HoverGroup(std::function<void()> leftGroup, QObject* parent);
  void add(ModelMouseArea* member);

 private:
  void entered(QObject* member);
  void left(QObject* member);
  void check();

  std::function<void()> leftGroup_;
  QPointer<QObject> hovered_;
  bool checkPending_ = false;
};

}  // namespace tessarin
