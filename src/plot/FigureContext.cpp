/*
 * Finds the text of a figure's title, in the page window or the figure itself.
 */
#include "plot/FigureContext.h"

namespace curvista {

std::string FigureContext::Title(TitleLine title) const {
    // The window's text wins; draw.screen must be set then.
    if (TextsFromWindow()) return draw.screen->TitleText(title);
    switch (title) {
    case TopTitle:
        return figure.figTopTitle;
    case LegendTitle:
        return figure.figLegend;
    case YAxisTitle:
        return figure.figYTitle;
    case XAxisTitle:
        return figure.figXTitle;
    case BottomTitle:
        return figure.figBottomTitle;
    }
    // A value outside the cases gives an empty text.
    return {};
}

} // namespace curvista
