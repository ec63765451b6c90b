#pragma once

#include <QColor>

namespace curvista {

inline constexpr int kPaletteSize = 16;

// The standard 16-colour palette; an index outside 0..15 gives black.
const QColor& PaletteColor(int index);
// The ink of another run's line drawn beneath a figure: a lighter tint of its palette colour in
// colour, a light grey without.
QColor MutedColor(int index, bool inColour);
// The colour's name as the lists show it, "Black" .. "Bright White".
const char* PaletteName(int index);

} // namespace curvista
