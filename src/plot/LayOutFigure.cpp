#include "plot/LayOutFigure.h"

#include "plot/AxisNumberFormat.h"
#include "plot/AxisScaling.h"
#include "plot/DrawingBounds.h"
#include "plot/PolarGrid.h"
#include "plot/Ticks.h"

namespace curvista {

namespace {

// One warning per axis whose marks or numbers are beyond what it can show.
void WarnOfCutMarks(Messages& messages, int figureNumber, const char* axis, const char* kind,
                    int divisions, int minorDivisions, const char* marks, bool numbered) {
    const std::string has = "Figure " + std::to_string(figureNumber) + ": " + axis + " has " +
                            std::to_string(divisions) + " " + kind + " divisions";
    switch (MarksOnAxis(divisions, minorDivisions)) {
    case AxisMarks::All:
        break;
    case AxisMarks::MajorOnly:
        messages.Warning(has + " of " + std::to_string(minorDivisions) + ", more " + marks +
                         " than the " + std::to_string(kMaxMarksPerAxis) +
                         " an axis can show; only the major ones are drawn.");
        break;
    case AxisMarks::None:
        messages.Warning(has + ", more " + marks + " than the " + std::to_string(kMaxMarksPerAxis) +
                         " an axis can show; they are not drawn.");
        break;
    }
    if (numbered && !NumbersOnAxis(divisions))
        messages.Warning(has + ", more numbers than the " + std::to_string(kMaxNumbersPerAxis) +
                         " an axis can show; they are not drawn.");
}

DataLines LinesOf(const FigureInputs& in, const FigureLayout& layout, bool clipped) {
    DataLines lines;
    lines.figure = &in.figure;
    lines.defaults = &in.defaults;
    lines.figureNumber = in.figureNumber;
    lines.clipped = clipped;
    lines.quickColumns = std::max(0, in.quickColumns);
    lines.symbolSkipping = in.plt.symbolSkipping;
    lines.symbolSize = in.plt.symbolSize;
    lines.symbolHalfHeight =
        layout.plotHeight > 0
            ? static_cast<float>(in.plt.symbolSize * layout.plotWidth / layout.plotHeight)
            : 0;
    return lines;
}

// Which of figure's first count lines (1-based) have a key entry: a line of two points or more
// drawn with a symbol, as the key stands for the lines drawn with it.
std::vector<bool> KeyedLines(const FigureInputs& in, const LoadedFigure& figure, int count) {
    std::vector<bool> keyed(static_cast<std::size_t>(count) + 1, false);
    for (int l = 1; l <= count; ++l)
        keyed[static_cast<std::size_t>(l)] =
            in.Line(l).grfLineSymbol != 0 && figure.linePoints[l] >= 2;
    return keyed;
}

// The other run's lines of the figure's numbers, keyed below the figure's own entries with the
// same key texts marked with the run's name; what does not match is noted for the caller to
// show (the page window in its status line, the command line on stderr).
void LayOutOtherRun(const FigureInputs& in, const OtherRunFigure& other, int matched,
                    const DeviceProfile& profile, FigureLayout& layout) {
    OtherRunLines& runs = layout.other.emplace();
    runs.note = OtherRunNote(in.figureNumber, in.figure, other);
    if (!other.figure) return;
    runs.lineCount = matched;
    FigureTexts marked = in.texts;
    const std::vector<bool> keyed = KeyedLines(in, *other.figure, matched);
    for (int l = 1; l <= matched; ++l)
        if (marked.keys.contains(l)) marked.keys[l] = MarkedWithRun(marked.keys[l], other.name);
    const FigureInputs markedIn{in.plt, in.pol,        in.figureNumber, *other.figure, in.defaults,
                                marked, in.squareArea, in.quickColumns, in.scaling,    nullptr};
    runs.lines = LinesOf(markedIn, layout, profile.ClipsLines());
    // The profile places its entries after the figure's: the screen's as controls, the others
    // with the lines; those it adds are the other run's.
    const std::size_t ownKey = layout.key.size();
    const std::size_t ownControls = layout.screen ? layout.screen->key.size() : 0;
    profile.PlaceKey(markedIn, keyed, static_cast<int>(ownKey + ownControls), layout);
    runs.key.assign(layout.key.begin() + static_cast<std::ptrdiff_t>(ownKey), layout.key.end());
    layout.key.resize(ownKey);
    if (layout.screen) {
        for (std::size_t k = ownControls; k < layout.screen->key.size(); ++k)
            layout.screen->key[k].otherRun = true;
    }
}

} // namespace

std::optional<std::string> WhyNotLaidOut(const FigureInputs& in) {
    // Without its block the figure has no scaling, lines or symbols to be drawn with.
    if (in.defaults.HasFigure(in.figureNumber)) return std::nullopt;
    return "Figure " + std::to_string(in.figureNumber) +
           " is not drawn: the Graphics Default Parameters file defines only " +
           std::to_string(in.defaults.figures.size()) + " figures.";
}

FigureLayout LayOutFigure(const FigureInputs& in, const DeviceProfile& profile,
                          Messages& messages) {
    FigureLayout layout;
    const int n = in.figureNumber;
    const std::string figure = "Figure " + std::to_string(n);
    if (auto why = WhyNotLaidOut(in)) {
        layout.drawn = Drawn::Nothing;
        layout.message = std::move(*why);
        return layout;
    }
    const PltSettings& s = in.plt;
    profile.PlacePage(in, layout);
    layout.pageFrame = s.pageFrameFlagA == 1 || s.pageFrameFlagB == 1;
    layout.polar = in.Block().grfPolar != 0;
    if (layout.polar) {
        layout.grid = LayOutPolarGrid(in.pol.polarRadialDivs, in.pol.polarAngularDivs);
        WarnOfCutMarks(messages, n, "the polar grid", "radial", in.pol.polarRadialDivs, 1,
                       "circles", false);
        WarnOfCutMarks(messages, n, "the polar grid", "angular", in.pol.polarAngularDivs, 1,
                       "spokes", false);
    }

    // The window covers both runs' points unless the user fixed it with a zoom.
    const OtherRunFigure* other = in.other;
    const int matched = other ? MatchedLines(in.figure, *other) : 0;
    AxisWindow& w = layout.window;
    const std::string unusable =
        ChooseAxisWindow(in.figure, in.Scaling(), in.pol.polarRadialDivs, n, messages, w,
                         other && !in.scaling ? other->figure : nullptr, matched);
    const bool usable = unusable.empty();
    if (usable) {
        if (layout.polar) {
            profile.PlacePolarNumbers(in, "Radial Division = " + FormatAxisNumber(w.xStep), layout);
        } else {
            layout.ticks = LayOutTicks(w.xDivs, w.yDivs, s);
            if (w.xDivs >= 1 && w.yDivs >= 1) profile.PlaceNumbers(in, layout);
            WarnOfCutMarks(messages, n, "the x axis", "major", w.xDivs, s.xMinorDivs, "ticks",
                           true);
            WarnOfCutMarks(messages, n, "the y axis", "major", w.yDivs, s.yMinorDivs, "ticks",
                           true);
        }
    }
    profile.PlaceTitles(in, layout);
    if (!usable) {
        layout.drawn = Drawn::WithoutData;
        layout.message = figure + " is drawn without its data: " + unusable + ".";
        return layout;
    }
    // The key stands for the lines drawn: on a device that draws it with them, a line gets its
    // entry after its last segment, so only a line of two points or more has one.
    layout.lines = LinesOf(in, layout, profile.ClipsLines());
    profile.PlaceKey(in, KeyedLines(in, in.figure, in.figure.lineCount), 0, layout);
    if (other) LayOutOtherRun(in, *other, matched, profile, layout);
    return layout;
}

} // namespace curvista
