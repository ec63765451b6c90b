/*
 * Turns palette indexes into colours and display names from one constant table. PaletteColor
 * answers from an array built out of that table, and MutedColor tints what PaletteColor returns,
 * while PaletteName reads the table directly.
 */
#include "render/Palette.h"

#include "data/GraphicsDefaults.h"

#include <array>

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

static_assert(kPaletteSize == kLastLineColor + 1, "a row's colour indexes the palette");

// Made once: every segment of a line asks for its colour.
const QColor& PaletteColor(int index) {
    static const std::array<QColor, kPaletteSize + 1> colors = [] {
        std::array<QColor, kPaletteSize + 1> made;
        for (int i = 0; i < kPaletteSize; ++i)
            made[static_cast<std::size_t>(i)] =
                QColor(kPalette[i].red, kPalette[i].green, kPalette[i].blue);
        // The extra slot holds the black that PaletteColor returns for an index out of range, so
        // it too can be returned by reference.
        made[kPaletteSize] = QColor(0, 0, 0);
        return made;
    }();
    return colors[static_cast<std::size_t>(index < 0 || index >= kPaletteSize ? kPaletteSize
                                                                              : index)];
}

QColor MutedColor(int index, bool inColour) {
    if (!inColour) return QColor(192, 192, 192);
    // Halfway to white keeps the hue recognisable and leaves the figure's own line darker.
    const QColor& c = PaletteColor(index);
    // Each channel goes halfway to 255, rounded down: Blue (0, 0, 128) becomes (127, 127, 191).
    return QColor((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2);
}

const char* PaletteName(int index) {
    // Out of range gives an empty string, never null, although PaletteColor gives black there.
    return index >= 0 && index < kPaletteSize ? kPalette[index].name : "";
}

} // namespace curvista
