#pragma once
// Painting that stays on whole pixels at every scale of the screen: the layout is in
// logical pixels, and on a screen scaled by 2 or 3 each of them is a square of device
// pixels. Pictures are drawn unsmoothed and outlines are filled rectangles, never pen
// strokes, so every logical pixel keeps one colour (at 1.5 the nearest one).
#include <QColor>
#include <QRect>

class QImage;
class QPainter;

namespace tessarin {

// The part `area` (in picture pixels) of a picture drawn at the painter's origin.
void PaintPicture(QPainter& painter, const QImage& picture, const QRect& area);

// A one-pixel outline along the inside of the rectangle.
void FillRing(QPainter& painter, const QRect& rect, const QColor& color);

}  // namespace tessarin
