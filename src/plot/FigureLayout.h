#pragma once

#include "data/DisplaySettings.h"
#include "data/FigureTexts.h"
#include "data/GraphicsDefaults.h"
#include "data/PlotFile.h"
#include "plot/AxisWindow.h"
#include "plot/OtherRun.h"
#include "render/DeviceRect.h"
#include "render/ScreenPage.h"

#include <optional>
#include <string>
#include <vector>

namespace curvista {

// How much of a figure a drawing shows; what is not Whole is a failure of the request to draw
// it, and the message names the figure and the reason for the caller to show.
enum class Drawn { Whole, WithoutData, Nothing };

// What a figure is drawn from: its points, its block in the graphics defaults, the texts it is
// drawn with and the settings. Drawing reads them and changes none.
struct FigureInputs {
    const PltSettings& plt;
    const PolSettings& pol;
    int figureNumber;
    const LoadedFigure& figure;
    const GraphicsDefaults& defaults;
    const FigureTexts& texts;
    // The plot area is square: the figure is drawn as polar.
    bool squareArea = false;
    // A quick picture on a raster of this many pixel columns (0: the exact drawing): of each
    // run of a line's points within one column, only the first, lowest, highest and last.
    int quickColumns = 0;
    // The scaling to draw with instead of the block's (a zoomed view: fixed limits); the
    // lines keep the block's styles.
    const GrfFigure* scaling = nullptr;
    // Another run's figure of the same number, drawn beneath this one (none: this run alone).
    const OtherRunFigure* other = nullptr;

    const GrfFigure& Block() const { return defaults.figures[figureNumber]; }
    const GrfFigure& Scaling() const { return scaling ? *scaling : Block(); }
    const GrfLine& Line(int l) const { return defaults.Line(l, figureNumber); }
};

// The order in which the titles are laid out and drawn.
inline constexpr TitleLine kTitleOrder[kTitleLines] = {TopTitle, LegendTitle, BottomTitle,
                                                       YAxisTitle, XAxisTitle};

// A segment in percent of the plot area, x to the right and y up.
struct PlotSegment {
    float x1, y1, x2, y2;
};

// A text placed in percent of the page or of the plot area (x to the right, y up).
struct PlacedText {
    enum class Area { Page, Plot };
    Area area = Area::Page;
    float x = 0, y = 0;
    std::string text;
    bool stacked = false; // one word a line
    bool upright = false; // written upwards (the plotter's y-axis title)
    // The font set for the text; none keeps the one the surface has. On paper these are the
    // last name and size set within the figure before it is printed; on the plotter the size
    // is the character width in centimetres.
    std::optional<std::string> fontName;
    std::optional<float> fontSize;
};

// A key entry drawn with its line: the line's symbol at (x, y) of the plot area, and its text.
struct KeyEntry {
    int line;
    float x, y;
    PlacedText text;
};

// The page window's controls as the figure places them, in twips of the window (frame) and of
// the frame (everything else).
struct ScreenLayout {
    struct Title {
        TitleLine line;
        std::optional<ControlRect> place; // none: hidden
    };
    struct Label {
        LabelAxis axis;
        int index;
        ControlRect place;
        std::string caption;
    };
    struct Key {
        int index, line;
        ControlRect picture, text;
        bool sample; // the picture is large enough for its symbol
        int symbol, color;
        std::string caption;
        bool otherRun; // an entry of the other run: its sample muted
    };
    ControlRect frame, plot;
    std::vector<Title> titles; // in the order they are placed
    std::vector<Label> labels;
    std::vector<Key> key;
};

// The polar grid: the centre cross, the circles (radii in percent of the plot area's width)
// and the spokes, all in the foreground.
struct PolarGridLayout {
    std::vector<PlotSegment> cross, spokes;
    std::vector<float> rings;
};

// The data lines as they are drawn: the figure's points (never copied) through the layout's axis
// window into percent of the plot area (radius and angle in degrees when the layout is polar),
// each line with its style from the graphics defaults.
struct DataLines {
    const LoadedFigure* figure = nullptr;
    const GraphicsDefaults* defaults = nullptr;
    int figureNumber = 0;
    bool clipped = false;   // to the plot area, by the drawing (the screen's picture clips itself)
    int quickColumns = 0;   // as FigureInputs gives it
    int symbolSkipping = 0; // as the settings give it (-1 automatic)
    float symbolSize = 0, symbolHalfHeight = 0;

    const GrfLine& Style(int l) const { return defaults->Line(l, figureNumber); }
};

// The other run as it is drawn beneath the figure: its lines of the same numbers as the
// figure's, muted and first, each followed by its key entry, and what did not match.
struct OtherRunLines {
    DataLines lines;
    int lineCount = 0;
    std::vector<KeyEntry> key;
    std::string note; // "" when both runs have the figure with as many lines
};

// A figure laid out once for one device: everything it is made of, in the order it is drawn.
struct FigureLayout {
    Drawn drawn = Drawn::Whole;
    std::string message;
    // The axis window the figure was drawn in (a polar figure's is -R .. R); the data were
    // drawn in it when drawn is Whole.
    AxisWindow window;
    bool polar = false; // the block says polar: a grid of circles, angles for the points

    // Paper and plotter: the page and the plot area in twips with y up.
    DeviceRect page, plot;
    // The screen: its controls.
    std::optional<ScreenLayout> screen;
    // The plot area's size in the device's units.
    double plotWidth = 0, plotHeight = 0;

    bool pageFrame = false;
    std::optional<PolarGridLayout> grid; // none: the plot frame
    std::vector<PlotSegment> ticks;
    std::vector<PlacedText> numbers, titles;
    DataLines lines;
    std::vector<KeyEntry> key; // after their lines
    std::optional<OtherRunLines> other;

    // Paper: the font a figure leaves on its surface (the last set within it), for the next
    // figure on the same page.
    std::optional<std::string> endFontName;
    std::optional<float> endFontSize;
};

} // namespace curvista
