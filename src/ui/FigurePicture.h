#pragma once

#include "plot/FigureJobs.h"
#include "render/Paper.h"

#include <QByteArray>
#include <QImage>

namespace curvista {

// The figure as a picture to paste elsewhere: drawn as on paper (with the page window's texts
// when the view has it), in its line colours as the screen shows them, cut to its printed page.

// pixelsAcross: the picture's width in pixels.
QImage FigureImage(const Program& program, const FigureInView& view, Paper paper, int pixelsAcross,
                   Messages& messages);
// An SVG document of the printed page, written by the canvas that exports SVG: the whole sheet
// in twips is drawn, and the document's size and viewBox are the page's.
QByteArray FigureSvg(const Program& program, const FigureInView& view, Paper paper,
                     Messages& messages);

} // namespace curvista
