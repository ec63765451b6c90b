#pragma once

#include "render/PainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>

namespace curvista {

// A picture box: a widget whose drawings persist in a retained image, drawn through a Canvas
// and shown by paintEvent. Placing it clears it to white, as hiding and showing a picture box
// does. The image has the screen's device pixels, so drawings stay sharp on HiDPI screens.
class PicturePanel : public QWidget {
public:
    explicit PicturePanel(QWidget* parent);
    ~PicturePanel() override;

    // Moves and sizes the panel (pixels in its parent) and clears it.
    void Place(const QRect& place);
    // The drawing surface; its scale is the caller's to set.
    Canvas& canvas();
    // Ends the drawing in progress and shows it.
    void Finish();
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Clear();

    QImage image_;
    QPainter painter_;
    std::unique_ptr<PainterCanvas> canvas_;
};

} // namespace curvista
