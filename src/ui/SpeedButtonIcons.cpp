#include "ui/SpeedButtonIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <functional>

namespace tessarin {

namespace {
// The pictures are drawn on a grid of 16 by 16 and scaled to the device pixels asked for.
constexpr qreal kGrid = 16;
const QColor kInk(40, 40, 40);

// A hooked arrow pointing left; mirrored it points right.
void HookedArrow(QPainter& p, bool pointsRight) {
  p.setRenderHint(QPainter::Antialiasing);
  if (pointsRight) p.setTransform(QTransform(-1, 0, 0, 1, kGrid, 0), true);
  QPainterPath hook;
  hook.moveTo(5, 6);
  hook.lineTo(10, 6);
  hook.quadTo(14, 6, 14, 10);
  hook.quadTo(14, 14, 10, 14);
  hook.lineTo(6, 14);
  p.setPen(QPen(kInk, 2));
  p.drawPath(hook);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF({QPointF(1, 6), QPointF(7, 1), QPointF(7, 11)}));
}

// Two swatches with a double arrow between them: the recolour lists.
void Exchange(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(200, 60, 60));
  p.drawRect(QRectF(1.5, 1.5, 5, 5));
  p.setBrush(QColor(60, 90, 200));
  p.drawRect(QRectF(10.5, 10.5, 5, 5));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.5));
  p.drawLine(QPointF(5, 11), QPointF(11, 5));
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF({QPointF(12.5, 3.5), QPointF(8.5, 4.5), QPointF(11.5, 7.5)}));
  p.drawPolygon(QPolygonF({QPointF(3.5, 12.5), QPointF(4.5, 8.5), QPointF(7.5, 11.5)}));
}

// Draws its picture afresh for every size the toolkit asks, so that on a scaled screen
// the button shows it drawn at the screen's own resolution rather than a 16-pixel
// picture blown up and smoothed.
class DrawnIconEngine : public QIconEngine {
 public:
  using Draw = std::function<void(QPainter&)>;
  explicit DrawnIconEngine(Draw draw) : draw_(std::move(draw)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap shown = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    shown.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, shown);
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  // The toolkit asks for the device pixels it shows (16 logical pixels at a scale of 2
  // come as 32) and gives the picture its scale itself.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    {
      QPainter p(&pixmap);
      p.scale(size.width() / kGrid, size.height() / kGrid);
      draw_(p);
    }
    if (mode == QIcon::Normal || !QApplication::style()) return pixmap;
    // The greyed look of a disabled button, as the style gives any icon.
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
  }
  QIconEngine* clone() const override { return new DrawnIconEngine(draw_); }

 private:
  Draw draw_;
};
}  // namespace

QIcon SpeedButtonIcon(std::string_view controlName) {
  if (controlName == "SpeedButtonUndo") return QIcon(new DrawnIconEngine([](QPainter& p) { HookedArrow(p, false); }));
  if (controlName == "SpeedButtonRedo") return QIcon(new DrawnIconEngine([](QPainter& p) { HookedArrow(p, true); }));
  if (controlName == "b_colorSwSetup") return QIcon(new DrawnIconEngine(Exchange));
  return {};
}

}  // namespace tessarin
