/*
 * Keeps one drawing at a time in a retained image and paints the widget from it. The first
 * canvas() call after a clear or a Finish opens a painter on the image, later calls return the
 * same canvas, and Finish closes both and asks for a repaint. Code that replaces the image calls
 * Finish first, because a painter must not stay active on an image that is being replaced.
 */
#include "ui/PicturePanel.h"

#include <QPaintEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace curvista {

PicturePanel::PicturePanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Clear();
}

PicturePanel::~PicturePanel() {
    Finish();
}

void PicturePanel::Place(const QRect& place) {
    Finish();
    hide();
    setGeometry(place);
    Clear();
    show();
}

void PicturePanel::resizeEvent(QResizeEvent*) {
    // An image that already has the new size, as after Place, keeps its drawing.
    if (image_.size() != (QSizeF(size()) * devicePixelRatioF()).toSize()) {
        Finish();
        Clear();
    }
}

void PicturePanel::Clear() {
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(std::max(1, width()), std::max(1, height())) * ratio).toSize();
    image_ = QImage(pixels, QImage::Format_RGB32);
    image_.fill(Qt::white);
    // Fonts are sized in points of the screen the panel is on.
    const QScreen* on = screen();
    const double dpi = (on ? on->logicalDotsPerInch() : 96.0) * ratio;
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image_.setDotsPerMeterX(dotsPerMetre);
    image_.setDotsPerMeterY(dotsPerMetre);
}

Canvas& PicturePanel::canvas() {
    if (!canvas_) {
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, true);
        canvas_ = std::make_unique<PainterCanvas>(painter_, devicePixelRatioF());
    }
    return *canvas_;
}

void PicturePanel::Finish() {
    if (!canvas_) return;
    // The canvas draws through painter_, so it goes first.
    canvas_.reset();
    painter_.end();
    update();
}

void PicturePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), image_);
}

} // namespace curvista
