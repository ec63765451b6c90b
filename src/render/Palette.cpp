#include "render/Palette.h"

namespace curvista {

namespace {

struct Entry {
    int red, green, blue;
    const char* name;
};

constexpr Entry kPalette[kPaletteSize] = {
    {0, 0, 0, "Black"},
    {0, 0, 128, "Blue"},
    {0, 128, 0, "Green"},
    {0, 128, 128, "Cyan"},
    {128, 0, 0, "Red"},
    {128, 0, 128, "Magenta"},
    {128, 128, 0, "Yellow"},
    {192, 192, 192, "White"},
    {128, 128, 128, "Gray"},
    {0, 0, 255, "Light Blue"},
    {0, 255, 0, "Light Green"},
    {0, 255, 255, "Light Cyan"},
    {255, 0, 0, "Light Red"},
    {255, 0, 255, "Light Magenta"},
    {255, 255, 0, "Light Yellow"},
    {255, 255, 255, "Bright White"},
};

} // namespace

QColor PaletteColor(int index) {
    if (index < 0 || index >= kPaletteSize) return QColor(0, 0, 0);
    const Entry& e = kPalette[index];
    return QColor(e.red, e.green, e.blue);
}

const char* PaletteName(int index) {
    return index >= 0 && index < kPaletteSize ? kPalette[index].name : "";
}

} // namespace curvista
