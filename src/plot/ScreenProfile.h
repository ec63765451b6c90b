#pragma once

#include "plot/DeviceProfile.h"
#include "render/ScreenPage.h"

namespace curvista {

// The page window: its frame stands for the page, its plot picture (scale 0..100, y up) for
// the plot area; numbers, titles and the key are its controls, measured in its own font and
// placed on its pixels. The picture clips the lines itself.
class ScreenProfile final : public DeviceProfile {
public:
    explicit ScreenProfile(const ScreenPage& page) : page_(page) {}

    bool ClipsLines() const override { return false; }
    void PlacePage(const FigureInputs& in, FigureLayout& layout) const override;
    void PlaceNumbers(const FigureInputs& in, FigureLayout& layout) const override;
    void PlacePolarNumbers(const FigureInputs& in, const std::string& divisionText,
                           FigureLayout& layout) const override;
    void PlaceTitles(const FigureInputs& in, FigureLayout& layout) const override;
    void PlaceKey(const FigureInputs& in, const std::vector<bool>& keyed, int firstSlot,
                  FigureLayout& layout) const override;

private:
    const ScreenPage& page_;
};

} // namespace curvista
