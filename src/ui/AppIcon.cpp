/*
 * Gathers six sizes of one picture, so Qt can pick a fitting one.
 */
#include "ui/AppIcon.h"

namespace curvista {

QIcon AppIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/curvista-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace curvista
