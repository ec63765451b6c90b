// The window icon is the desktop's: every size of it is built into the program.
#include "ui/AppIcon.h"

#include <gtest/gtest.h>

namespace curvista {
namespace {

TEST(AppIcon, HasEverySizeTheDesktopUses) {
    const QIcon icon = AppIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QPixmap pixmap = icon.pixmap(QSize(size, size));
        EXPECT_EQ(pixmap.size(), QSize(size, size)) << size;
        // Not blank: the plot's blue line is there.
        const QImage image = pixmap.toImage();
        bool blue = false;
        for (int y = 0; y < image.height() && !blue; ++y)
            for (int x = 0; x < image.width() && !blue; ++x)
                blue = image.pixelColor(x, y).blue() > 200 && image.pixelColor(x, y).red() < 80;
        EXPECT_TRUE(blue) << size;
    }
}

} // namespace
} // namespace curvista
