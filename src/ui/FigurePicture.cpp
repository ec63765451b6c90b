#include "ui/FigurePicture.h"

#include "render/PageGeometry.h"
#include "render/PainterCanvas.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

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
    if (!(page.Width > 0) || !(page.Height > 0) || pixelsAcross < 1) return {};
    const double perTwip = pixelsAcross / page.Width;
    QImage sheet(static_cast<int>(std::lround(paper.width * perTwip)),
                 static_cast<int>(std::lround(paper.height * perTwip)), QImage::Format_RGB32);
    if (sheet.isNull()) return {};
    sheet.fill(Qt::white);
    const int dotsPerMetre = static_cast<int>(std::lround(perTwip * 1440 / 0.0254));
    sheet.setDotsPerMeterX(dotsPerMetre);
    sheet.setDotsPerMeterY(dotsPerMetre);
    {
        QPainter painter(&sheet);
        DrawOn(painter, program, view, paper, messages);
    }
    return sheet.copy(QRect(static_cast<int>(std::lround(page.Left * perTwip)),
                            static_cast<int>(std::lround((paper.height - page.Top) * perTwip)),
                            pixelsAcross, static_cast<int>(std::lround(page.Height * perTwip))));
}

QByteArray FigureSvg(const Program& program, const FigureInView& view, Paper paper,
                     Messages& messages) {
    const DeviceRect page = PrintedPage(program, paper);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(1440);
    svg.setSize(QSize(static_cast<int>(std::lround(paper.width)),
                      static_cast<int>(std::lround(paper.height))));
    svg.setViewBox(QRectF(page.Left, paper.height - page.Top, page.Width, page.Height));
    {
        QPainter painter(&svg);
        DrawOn(painter, program, view, paper, messages);
    }
    // The drawing is laid out on the whole sheet and the view box shows its page; the
    // document's size is the page's, not the sheet's.
    const QRegularExpression size(
        QStringLiteral(R"re(<svg([^>]*?) width="[^"]*" height="[^"]*")re"));
    QString text = QString::fromUtf8(bytes);
    text.replace(size, QStringLiteral(R"(<svg\1 width="%1mm" height="%2mm")")
                           .arg(page.Width / 1440 * 25.4, 0, 'f', 2)
                           .arg(page.Height / 1440 * 25.4, 0, 'f', 2));
    return text.toUtf8();
}

} // namespace curvista
