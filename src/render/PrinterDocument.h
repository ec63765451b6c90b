#pragma once

#include "render/Canvas.h"
#include "render/Paper.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <stdexcept>
#include <string>

class QPaintDevice;
class QPrinter;
class QSvgGenerator;

namespace curvista {

// Where a printer document goes: the system printer, or a PDF, SVG or PNG file.
enum class PrintTarget { SystemPrinter, Pdf, Svg, Png };

class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One printer document: a page of paper in twips with y up, drawn through a Canvas. The paint
// device is opened when the canvas is first asked for, so a document nothing is drawn on sends
// nothing. End() finishes it: the job goes to the printer, or the file is written (to a
// temporary name first, so a failure leaves no half-written file). Failures throw PrintError.
class PrinterDocument {
public:
    PrinterDocument(PrintTarget target, std::string path, Paper paper);
    ~PrinterDocument();
    PrinterDocument(const PrinterDocument&) = delete;
    PrinterDocument& operator=(const PrinterDocument&) = delete;

    Canvas& canvas();
    void End();

    static constexpr int kPngDpi = 150;

private:
    void Begin();

    PrintTarget target_;
    std::string path_, temporary_;
    Paper paper_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QSvgGenerator> svg_;
    QImage image_;
    QPainter painter_;
    std::unique_ptr<Canvas> canvas_;
};

} // namespace curvista
