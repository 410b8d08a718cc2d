#include "ui/SpeedButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tessarin {

namespace {
constexpr int kSize = 16;

QPixmap Blank() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A hooked arrow pointing left; mirrored it points right.
QPixmap HookedArrow(bool pointsRight) {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (pointsRight) p.setTransform(QTransform(-1, 0, 0, 1, kSize, 0));
  const QColor ink(40, 40, 40);
  QPainterPath hook;
  hook.moveTo(5, 6);
  hook.lineTo(10, 6);
  hook.quadTo(14, 6, 14, 10);
  hook.quadTo(14, 14, 10, 14);
  hook.lineTo(6, 14);
  p.setPen(QPen(ink, 2));
  p.drawPath(hook);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPolygon(QPolygonF({QPointF(1, 6), QPointF(7, 1), QPointF(7, 11)}));
  return pixmap;
}

// Two swatches with a double arrow between them: the recolour lists.
QPixmap Exchange() {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setPen(QColor(40, 40, 40));
  p.setBrush(QColor(200, 60, 60));
  p.drawRect(1, 1, 5, 5);
  p.setBrush(QColor(60, 90, 200));
  p.drawRect(10, 10, 5, 5);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.drawLine(QPointF(5, 11), QPointF(11, 5));
  p.setBrush(QColor(40, 40, 40));
  p.drawPolygon(QPolygonF({QPointF(12.5, 3.5), QPointF(8.5, 4.5), QPointF(11.5, 7.5)}));
  p.drawPolygon(QPolygonF({QPointF(3.5, 12.5), QPointF(4.5, 8.5), QPointF(7.5, 11.5)}));
  return pixmap;
}
}  // namespace

QIcon SpeedButtonIcon(std::string_view controlName) {
  if (controlName == "SpeedButtonUndo") return QIcon(HookedArrow(false));
  if (controlName == "SpeedButtonRedo") return QIcon(HookedArrow(true));
  if (controlName == "b_colorSwSetup") return QIcon(Exchange());
  return {};
}

}  // namespace tessarin
