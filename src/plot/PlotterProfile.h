#pragma once

#include "plot/DeviceProfile.h"

namespace curvista {

// The plotter file: twips of the printer's sheet with y up; texts measured in character cells
// (a character is its width wide, 567 units to the centimetre), the y-axis title written
// upwards.
class PlotterProfile final : public DeviceProfile {
public:
    PlotterProfile(double paperWidth, double paperHeight)
        : paperWidth_(paperWidth), paperHeight_(paperHeight) {}

    bool ClipsLines() const override { return true; }
    void PlacePage(const FigureInputs& in, FigureLayout& layout) const override;
    void PlaceNumbers(const FigureInputs& in, FigureLayout& layout) const override;
    void PlacePolarNumbers(const FigureInputs& in, const std::string& divisionText,
                           FigureLayout& layout) const override;
    void PlaceTitles(const FigureInputs& in, FigureLayout& layout) const override;
    void PlaceKey(const FigureInputs& in, const std::vector<bool>& keyed, int firstSlot,
                  FigureLayout& layout) const override;

private:
    double paperWidth_, paperHeight_;
};

} // namespace curvista
