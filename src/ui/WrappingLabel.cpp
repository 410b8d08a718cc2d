/*
 * Breaks a plain-text message into lines that fit a given width and uses that one layout for
 * measuring, listing and painting. Measuring, listing and painting all go through layOut and
 * differ only in the width and the callback they pass, so the height reported matches the lines
 * drawn. Nothing is cached: each call lays the text out again from the label's current text and
 * font.
 */
#include "ui/WrappingLabel.h"

#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace tessarin {

namespace {
// Beyond this width a message wraps, so that a box stays a readable column on any screen.
constexpr int kWidestLine = 420;
}  // namespace

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
  setWordWrap(true);  // the height follows the width
}

// Returns the total height, rounded up so that a fractional last line is not cut.
template <typename Line>
int WrappingLabel::layOut(int width, Line line) const {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(layoutDirection());
  const QFontMetricsF metrics(font());
  qreal top = 0;
  for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font());
    layout.setTextOption(option);
    layout.beginLayout();
    bool any = false;
    for (QTextLine laid = layout.createLine(); laid.isValid(); laid = layout.createLine()) {
      // Margins wider than the label would make the width zero or negative.
      laid.setLineWidth(std::max(1, width));
      // The top runs on across paragraphs, so a callback can draw each line from one common
      // origin.
      laid.setPosition(QPointF(0, top));
      line(layout, laid);
      top += laid.height();
      any = true;
    }
    layout.endLayout();
    if (!any) top += metrics.height();
  }
  return static_cast<int>(std::ceil(top));
}

QStringList WrappingLabel::lines() const {
  QStringList shown;
  layOut(contentsRect().width(), [&shown](const QTextLayout& layout, const QTextLine& line) {
    shown << layout.text().mid(line.textStart(), line.textLength());
  });
  return shown;
}

QSize WrappingLabel::minimumSizeHint() const {
  // The longest paragraph on one line where it is short enough, else the wrapping width
  // (at most half the screen).
  const QFontMetrics metrics(font());
  int natural = 0;
  for (const QString& paragraph : text().split(QLatin1Char('\n')))
    natural = std::max(natural, metrics.horizontalAdvance(paragraph) + 1);
  int widest = kWidestLine;
  if (const QScreen* shown = screen()) widest = std::min(widest, shown->availableGeometry().width() / 2);
  const QMargins margins = contentsMargins();
  // A 600-pixel paragraph on an 800-pixel screen gets min(600, min(420, 400)) = 400, plus margins.
  const int width = std::min(natural, widest) + margins.left() + margins.right();
  return {width, heightForWidth(width)};
}

QSize WrappingLabel::sizeHint() const { return minimumSizeHint(); }

int WrappingLabel::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  // Takes off the margins that minimumSizeHint added, so both use the same text width.
  return layOut(width - margins.left() - margins.right(), [](const QTextLayout&, const QTextLine&) {}) +
         margins.top() + margins.bottom();
}

void WrappingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  const QRect area = contentsRect();
  layOut(area.width(), [&painter, &area](const QTextLayout&, const QTextLine& line) {
    line.draw(&painter, area.topLeft());
  });
}

}  // namespace tessarin
