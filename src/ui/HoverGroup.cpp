#include "ui/HoverGroup.h"

#include <QTimer>

#include "ui/ModelMouseArea.h"

namespace tessarin {

HoverGroup::HoverGroup(std::function<void()> leftGroup, QObject* parent)
    : QObject(parent), leftGroup_(std::move(leftGroup)) {}

void HoverGroup::add(ModelMouseArea* member) {
  member->setHoverHooks([this, member] { entered(member); }, [this, member] { left(member); });
}

void HoverGroup::entered(QObject* member) { hovered_ = member; }

void HoverGroup::left(QObject* member) {
  if (hovered_ == member) hovered_ = nullptr;
  // Qt sends the leave of one widget before the enter of the next, so the decision
  // waits until both have arrived.
  if (checkPending_) return;
  checkPending_ = true;
  QTimer::singleShot(0, this, [this] { check(); });
}

void HoverGroup::check() {
  checkPending_ = false;
  if (!hovered_ && leftGroup_) leftGroup_();
}

}  // namespace tessarin
