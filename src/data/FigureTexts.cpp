/*
 * Builds a figure's titles and key texts as copies, so sentence case leaves the loaded figure
 * untouched, and reads the polar flag from the same graphics defaults.
 */
#include "data/FigureTexts.h"

#include "data/TextRoutines.h"

namespace curvista {

FigureTexts PrepareFigureTexts(int figNo, const LoadedFigure& figure,
                               const GraphicsDefaults& defaults, const PltSettings& settings) {
    FigureTexts texts;
    texts.titles[TopTitle] = figure.figTopTitle;
    texts.titles[LegendTitle] = figure.figLegend;
    texts.titles[YAxisTitle] = figure.figYTitle;
    texts.titles[XAxisTitle] = figure.figXTitle;
    texts.titles[BottomTitle] = figure.figBottomTitle;
    if (settings.titleSentenceCase1 == 1) SentenceCase(texts.titles[YAxisTitle]);
    if (settings.titleSentenceCase2 == 1) SentenceCase(texts.titles[XAxisTitle]);
    // Line looks up the figure's block before it tests the row, so it must not be called for a
    // figure without one.
    const bool hasBlock = defaults.HasFigure(figNo);
    for (int l = 1; l <= figure.lineCount; ++l) {
        // A figure of 3 lines whose block has 2 rows still gets 3 keys, the last empty.
        std::string key = hasBlock ? defaults.Line(l, figNo).grfLineLabel : std::string();
        if (settings.labelSentenceCase == 1) SentenceCase(key);
        texts.keys.push_back(std::move(key));
    }
    return texts;
}

bool DrawnAsPolar(int figNo, const GraphicsDefaults& defaults) {
    return defaults.HasFigure(figNo) && defaults.figures[figNo].grfPolar == 1;
}

} // namespace curvista
