#pragma once

#include "render/DocumentInfo.h"
#include "render/PainterCanvas.h"

#include <QImage>

namespace curvista {

// A canvas that writes its document into a file as it draws, so that nothing of the document
// is held: a page of 10^7 points costs no more memory than a page of ten.
class FileCanvas : public DeviceCanvas {
public:
    // Draws what is held back and closes the document. Without End the document stays
    // unfinished: its file is to be given up. Every write throws OutputError with the file's
    // reason when it fails.
    virtual void End() = 0;

    // A symbol that falls exactly on the last one drawn (DeviceCanvas::OnLastSymbol) is not
    // written again: the picture is the same, and a line of many points puts many symbols on
    // each unit. The raster surfaces draw every one, since antialiased edges drawn twice
    // change.
    void Symbol(const SymbolShape& shape) final;

protected:
    // A page of width x height units, resolution units an inch; lines penWidth units wide (0:
    // one unit). info: what the document says about itself.
    FileCanvas(int width, int height, int resolution, double penWidth, DocumentInfo info);

    const QPaintDevice& TextDevice() const override { return textDevice_; }
    // Draws a symbol, of that look centred there and reaching extent from its centre (see
    // LookOf); by default shape by shape.
    virtual void DrawSymbol(const SymbolShape& shape, const SymbolLook& look, const QPointF& centre,
                            double extent);
    int Resolution() const { return resolution_; }
    const DocumentInfo& Info() const { return info_; }
    // The width of the page's lines, in units: every pen's but a thinner one's (SetThinLines).
    double LineWidth() const { return PenWidth() > 0 ? PenWidth() : 1; }

private:
    int resolution_;
    DocumentInfo info_;
    QImage textDevice_; // one pixel at the page's resolution, for the font metrics
};

} // namespace curvista
