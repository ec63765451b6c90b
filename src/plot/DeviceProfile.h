#pragma once

#include "plot/FigureLayout.h"

#include <string>

namespace curvista {

// What the layout needs to know of the device a figure is laid out for: where the page and
// the plot area lie in its units, whether the drawing clips the lines and draws the key with
// them, and the parts of a figure each device lays out its own way (the axis numbers, the
// polar labels, the titles and the key), which it places into the layout as values.
class DeviceProfile {
public:
    virtual ~DeviceProfile() = default;

    // Lines are clipped to the plot area and each line's key entry follows it; a device that
    // clips by itself (the screen's picture) has a key of its own instead.
    virtual bool ClipsLines() const = 0;

    // The page and the plot area inside it, square when in.squareArea, with plotWidth and
    // plotHeight.
    virtual void PlacePage(const FigureInputs& in, FigureLayout& layout) const = 0;
    // The numbers of the major divisions of an x-y figure (layout.window).
    virtual void PlaceNumbers(const FigureInputs& in, FigureLayout& layout) const = 0;
    // The angle labels and the radial division text of a polar figure.
    virtual void PlacePolarNumbers(const FigureInputs& in, const std::string& divisionText,
                                   FigureLayout& layout) const = 0;
    virtual void PlaceTitles(const FigureInputs& in, FigureLayout& layout) const = 0;
    // The key of the lines with a symbol, up to keyed.size() - 1; keyed holds whether line l
    // (from 1) gets an entry when the key is drawn with the lines. The first entry takes the
    // place of entry firstSlot (from 0), after the entries already placed.
    virtual void PlaceKey(const FigureInputs& in, const std::vector<bool>& keyed, int firstSlot,
                          FigureLayout& layout) const = 0;
};

} // namespace curvista
