#include "ui/PointMarker.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace curvista {

namespace {

// The ring's size in the picture's pixels: over a symbol of the key's size, not over its
// neighbours.
constexpr int kSize = 13;

} // namespace

PointMarker::PointMarker(QWidget* picture) : QWidget(picture) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(kSize, kSize);
    hide();
}

void PointMarker::Mark(QPointF at) {
    move(static_cast<int>(std::lround(at.x() - kSize / 2.0)),
         static_cast<int>(std::lround(at.y() - kSize / 2.0)));
    show();
    raise();
}

void PointMarker::paintEvent(QPaintEvent*) {
    // A dark ring in a light one: seen on white paper and on dark lines alike.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setPen(QPen(Qt::white, 3.5));
    painter.drawEllipse(ring);
    painter.setPen(QPen(QColor(0xC0, 0, 0), 1.5));
    painter.drawEllipse(ring);
}

} // namespace curvista
