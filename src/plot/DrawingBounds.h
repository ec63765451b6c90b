#pragma once

namespace curvista {

// How many marks a setting may put on one axis. No page shows more: 4096 marks along the
// longest side of a Legal page are 1/300 inch apart, the dot of a common printer, and 512
// numbers are 1/40 inch apart, less than the height of the smallest readable character.
// Beyond that a mark adds bytes, not information, and a division count could make an output
// of gigabytes.
inline constexpr int kMaxMarksPerAxis = 4096;
inline constexpr int kMaxNumbersPerAxis = 512;

enum class AxisMarks { All, MajorOnly, None };

// Which ticks of an axis with these division counts are drawn: the major and minor ticks
// while all of them (and the closing major one) are within the bound, else the major ones
// while those are, else none. Grid circles and spokes are marks with no minor divisions.
AxisMarks MarksOnAxis(int majorDivisions, int minorDivisions);

// Whether the numbers of an axis with this many major divisions are drawn.
inline bool NumbersOnAxis(int majorDivisions) {
    return majorDivisions < kMaxNumbersPerAxis;
}

} // namespace curvista
