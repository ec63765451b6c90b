/*
 * Renders a figure for pasting, either as a raster image or as an SVG document. Both paths take
 * the page rectangle from the same helper, switch colour on in a copy of the view and draw the
 * whole sheet through DrawFigureOnCanvas. The image is cropped to the page after drawing, while
 * the SVG canvas is given the page rectangle beforehand.
 */
#include "ui/FigurePicture.h"

#include "render/PageGeometry.h"
#include "render/PainterCanvas.h"
#include "render/SvgCanvas.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

namespace curvista {

namespace {

FigureInView InColour(const FigureInView& view) {
    FigureInView coloured = view;
    coloured.inColour = true;
    return coloured;
}

// The printed page of a single figure, in twips with y up.
DeviceRect PrintedPage(const Program& program, Paper paper) {
    return PageOnPaper(paper.width, paper.height, program.data.plt.printerPageLayout);
}

// Draws on an active painter over the whole sheet; lines a 150th of an inch wide.
void DrawOn(QPainter& painter, const Program& program, const FigureInView& view, Paper paper,
            Messages& messages) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double dpi = painter.device()->logicalDpiX();
    PainterCanvas canvas(painter, std::max(1.0, dpi / 150.0));
    DrawFigureOnCanvas(program, InColour(view), canvas, paper, messages);
}

} // namespace

QImage FigureImage(const Program& program, const FigureInView& view, Paper paper, int pixelsAcross,
                   Messages& messages) {
    const DeviceRect page = PrintedPage(program, paper);
    // The negated comparisons also catch NaN; the caller gets a null image.
    if (!(page.Width > 0) || !(page.Height > 0) || pixelsAcross < 1) return {};
    // The page, not the sheet, becomes pixelsAcross wide: a 9000 twip page at 900 pixels gives 0.1
    // pixel per twip, so a 12000 twip sheet is drawn 1200 pixels wide.
    const double perTwip = pixelsAcross / page.Width;
    QImage sheet(static_cast<int>(std::lround(paper.width * perTwip)),
                 static_cast<int>(std::lround(paper.height * perTwip)), QImage::Format_RGB32);
    if (sheet.isNull()) return {};
    sheet.fill(Qt::white);
    // An inch is 1440 twips or 0.0254 m, so 0.1 pixel per twip is 144 dots per inch, stored as
    // 5669 per metre. This must be set before painting, because DrawOn takes its line width from
    // the resolution.
    const int dotsPerMetre = static_cast<int>(std::lround(perTwip * 1440 / 0.0254));
    sheet.setDotsPerMeterX(dotsPerMetre);
    sheet.setDotsPerMeterY(dotsPerMetre);
    {
        // The inner block ends the painter before the sheet is copied.
        QPainter painter(&sheet);
        DrawOn(painter, program, view, paper, messages);
    }
    // Page.Top is measured up from the bottom of the sheet but pixel rows count down, hence the
    // subtraction from the paper height.
    return sheet.copy(QRect(static_cast<int>(std::lround(page.Left * perTwip)),
                            static_cast<int>(std::lround((paper.height - page.Top) * perTwip)),
                            pixelsAcross, static_cast<int>(std::lround(page.Height * perTwip))));
}

QByteArray FigureSvg(const Program& program, const FigureInView& view, Paper paper,
                     Messages& messages) {
    // Laid out on the whole sheet as exported, the document shows the figure's page.
    const DeviceRect page = PrintedPage(program, paper);
    QByteArray bytes;
    const std::unique_ptr<SvgCanvas> canvas = SvgPageOf(
        paper,
        [&bytes](std::string_view block) {
            bytes.append(block.data(), static_cast<qsizetype>(block.size()));
        },
        QRectF(page.Left, paper.height - page.Top, page.Width, page.Height));
    DrawFigureOnCanvas(program, InColour(view), *canvas, paper, messages);
    canvas->End();
    return bytes;
}

} // namespace curvista
