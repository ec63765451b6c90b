#pragma once

#include "data/FigureTexts.h"
#include "data/PlotFile.h"

#include <QMimeData>

#include <memory>

namespace curvista {

// A figure's values for the clipboard: its lines as tab-separated text (text/plain, for pasting
// into a spreadsheet) and as CSV (text/csv), each with the header row of the key texts given
// and every value as the plot file writes it, read again from the file the figure was loaded
// from. Throws DataFileError when that file has changed since.
std::unique_ptr<QMimeData> FigureData(const LoadedFigure& figure, const FigureTexts& texts,
                                      bool polar);

} // namespace curvista
