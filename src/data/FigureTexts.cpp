#include "data/FigureTexts.h"

#include "data/TextRoutines.h"

#include <algorithm>

namespace curvista {

void PrepareFigureTexts(int currentFigure, LoadedFigure& figure, GraphicsDefaults& defaults,
                        const PltSettings& settings, int& currentIsPolar) {
    const bool hasBlock = defaults.HasFigure(currentFigure);
    currentIsPolar = hasBlock && defaults.figures[currentFigure].grfPolar == 1 ? 1 : 0;
    if (settings.titleSentenceCase1 == 1) SentenceCase(figure.figYTitle);
    if (settings.titleSentenceCase2 == 1) SentenceCase(figure.figXTitle);
    if (settings.labelSentenceCase == 1 && hasBlock) {
        std::vector<GrfLine>& rows = defaults.figures[currentFigure].lines;
        const int converted = std::min(figure.lineCount, static_cast<int>(rows.size()));
        for (int l = 0; l < converted; ++l)
            SentenceCase(rows[l].grfLineLabel);
    }
}

} // namespace curvista
