#include "ui/AppIcon.h"

#include "render/Palette.h"

#include <QPainter>
#include <QPixmap>

namespace curvista {

QIcon AppIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(PaletteColor(15));
    QPainter p(&pixmap);
    p.setPen(PaletteColor(0));
    p.drawRect(4, 3, 25, 24);
    p.setPen(QPen(PaletteColor(9), 2));
    const QPointF curve[] = {{6, 24}, {11, 13}, {16, 9}, {21, 12}, {27, 22}};
    p.drawPolyline(curve, 5);
    p.setBrush(PaletteColor(12));
    p.setPen(PaletteColor(4));
    for (const QPointF& point : curve)
        p.drawEllipse(point, 2, 2);
    p.end();
    return QIcon(pixmap);
}

} // namespace curvista
