#pragma once

#include <QPointF>
#include <QWidget>

namespace curvista {

// The mark of a clicked point: a small ring over the plot picture, a widget of its own above
// it, so the figure's drawing stays as it was drawn. Clicks pass through it to the picture.
class PointMarker : public QWidget {
public:
    explicit PointMarker(QWidget* picture);

    // Marks the point at (in the picture's pixels) and shows the mark.
    void Mark(QPointF at);
    // Where the mark's centre stands, in the picture's pixels.
    QPointF centre() const { return QRectF(geometry()).center(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace curvista
