#pragma once

#include <utility>

namespace curvista {

// The points of a line that show it on a raster of pixel columns: of each run of consecutive
// points within one column, the first, the lowest, the highest and the last, in their order.
// A polyline through them covers in each column what the polyline through all points covers
// there (every spike, however narrow), and joins the columns as it does. Points left or right
// of the window are one column on each side, so a segment into the window keeps its outer end.
//
// position(i, x, y) sets point i (0 .. count - 1) in the plane of the axis window, whose x runs
// from xLow to xHigh over the columns; keep(i) is called for each point kept, in order.
template <class Position, class Keep>
void ReduceToColumns(int count, int columns, double xLow, double xHigh, Position&& position,
                     Keep&& keep) {
    const double perUnit = columns / (xHigh - xLow);
    int column = 0, first = -1, last = 0, lowest = 0, highest = 0;
    double low = 0, high = 0;
    auto flush = [&] {
        keep(first);
        int a = lowest, b = highest;
        if (a > b) std::swap(a, b);
        if (a != first && a != last) keep(a);
        if (b != first && b != last && b != a) keep(b);
        if (last != first) keep(last);
    };
    for (int i = 0; i < count; ++i) {
        double x = 0, y = 0;
        position(i, x, y);
        // A NaN counts as left of the window; no column is converted out of the int range.
        const double c = (x - xLow) * perUnit;
        const int at = c >= 0 ? (c < columns ? static_cast<int>(c) : columns) : -1;
        if (first < 0 || at != column) {
            if (first >= 0) flush();
            column = at;
            first = last = lowest = highest = i;
            low = high = y;
            continue;
        }
        last = i;
        if (y < low) {
            low = y;
            lowest = i;
        }
        if (y > high) {
            high = y;
            highest = i;
        }
    }
    if (first >= 0) flush();
}

} // namespace curvista
