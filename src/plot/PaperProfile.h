#pragma once

#include "data/DisplaySettings.h"
#include "plot/DeviceProfile.h"
#include "render/Canvas.h"

#include <optional>

namespace curvista {

// Paper (the printer, PDF, SVG and PNG pages): twips of the sheet with y up, texts measured in
// the printer's fonts on the canvas they will be printed on. A print-all page gives the cell
// the figure fills instead of the page layout of the settings; there every font size of the
// settings is scaled with the cell (CellFontScale), and the texts are measured at that size.
class PaperProfile final : public DeviceProfile {
public:
    PaperProfile(Canvas& fonts, double paperWidth, double paperHeight,
                 std::optional<LayoutPct> cell = std::nullopt)
        : fonts_(fonts), paperWidth_(paperWidth), paperHeight_(paperHeight), cell_(cell) {}

    bool ClipsLines() const override { return true; }
    void PlacePage(const FigureInputs& in, FigureLayout& layout) const override;
    void PlaceNumbers(const FigureInputs& in, FigureLayout& layout) const override;
    void PlacePolarNumbers(const FigureInputs& in, const std::string& divisionText,
                           FigureLayout& layout) const override;
    void PlaceTitles(const FigureInputs& in, FigureLayout& layout) const override;
    void PlaceKey(const FigureInputs& in, const std::vector<bool>& keyed, int firstSlot,
                  FigureLayout& layout) const override;

private:
    // The printer's font as the figure's texts set it, one after another: the canvas measures
    // in it, and the layout keeps the last name and size set for each text that follows. A
    // size is that of the settings times fontScale_.
    void SetFontName(FigureLayout& layout, const std::string& name) const;
    void SetFontSize(FigureLayout& layout, float size) const;
    // A text on the page, into texts, as the printer prints it: an empty text is not printed;
    // a font name and a size above 0 are set before it.
    void PageText(FigureLayout& layout, std::vector<PlacedText>& texts, bool stacked, float x,
                  float y, const std::string& text, const std::string& fontName,
                  float fontSize) const;

    Canvas& fonts_;
    double paperWidth_, paperHeight_;
    std::optional<LayoutPct> cell_;
    // The cell's font scale, set with the page, which the layout places first.
    mutable float fontScale_ = 1;
};

} // namespace curvista
