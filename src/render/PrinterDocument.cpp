#include "render/PrinterDocument.h"

#include "render/PainterCanvas.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QSvgGenerator>

#include <cmath>
#include <filesystem>

namespace curvista {

namespace {

QPageSize PageSizeOf(const Paper& paper) {
    return QPageSize(QSizeF(paper.width / 20, paper.height / 20), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

std::string Temporary(const std::string& path) {
    return path + ".part";
}

} // namespace

PrinterDocument::PrinterDocument(PrintTarget target, std::string path, Paper paper)
    : target_(target), path_(std::move(path)), paper_(paper) {}

PrinterDocument::~PrinterDocument() {
    if (painter_.isActive()) painter_.end();
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

Canvas& PrinterDocument::canvas() {
    if (!canvas_) Begin();
    return *canvas_;
}

void PrinterDocument::Begin() {
    QPaintDevice* device = nullptr;
    if (target_ != PrintTarget::SystemPrinter) temporary_ = Temporary(path_);
    const QString file = QString::fromStdString(temporary_);
    switch (target_) {
    case PrintTarget::SystemPrinter:
    case PrintTarget::Pdf:
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (target_ == PrintTarget::Pdf) {
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setOutputFileName(file);
        }
        printer_->setFullPage(true);
        printer_->setPageLayout(
            QPageLayout(PageSizeOf(paper_), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        device = printer_.get();
        break;
    case PrintTarget::Svg:
        svg_ = std::make_unique<QSvgGenerator>();
        svg_->setFileName(file);
        // One unit a twip: the drawing is placed on whole device units.
        svg_->setResolution(1440);
        svg_->setSize(QSize(static_cast<int>(std::lround(paper_.width)),
                            static_cast<int>(std::lround(paper_.height))));
        svg_->setViewBox(QRect(QPoint(0, 0), svg_->size()));
        device = svg_.get();
        break;
    case PrintTarget::Png: {
        const double dotsPerTwip = kPngDpi / 1440.0;
        image_ = QImage(static_cast<int>(std::lround(paper_.width * dotsPerTwip)),
                        static_cast<int>(std::lround(paper_.height * dotsPerTwip)),
                        QImage::Format_Grayscale8); // the printer draws in black
        if (image_.isNull()) throw PrintError("Cannot make a page image for " + path_ + ".");
        image_.fill(Qt::white);
        const int dotsPerMetre = static_cast<int>(std::lround(kPngDpi / 0.0254));
        image_.setDotsPerMeterX(dotsPerMetre);
        image_.setDotsPerMeterY(dotsPerMetre);
        device = &image_;
        break;
    }
    }
    if (!painter_.begin(device)) {
        throw PrintError(target_ == PrintTarget::SystemPrinter
                             ? std::string("Cannot print: the printer could not be opened.")
                             : "Cannot write " + path_ + ".");
    }
    painter_.setRenderHint(QPainter::Antialiasing, target_ != PrintTarget::Png);
    // Lines a 150th of an inch wide on paper; on the page image the cosmetic pixel line, which
    // the raster engine draws fastest.
    const double dpi = device->logicalDpiX();
    canvas_ = std::make_unique<PainterCanvas>(
        painter_, target_ == PrintTarget::Png ? 0.0 : std::max(1.0, dpi / 150.0));
}

void PrinterDocument::End() {
    if (!painter_.isActive()) return;
    canvas_.reset();
    painter_.end();
    if (target_ == PrintTarget::SystemPrinter) return;
    // Light compression: a page is mostly white, and heavy compression costs more time than
    // it saves bytes.
    if (target_ == PrintTarget::Png && !image_.save(QString::fromStdString(temporary_), "PNG", 80))
        throw PrintError("Cannot write " + path_ + ".");
    std::error_code error;
    std::filesystem::rename(temporary_, path_, error);
    if (error) throw PrintError("Cannot write " + path_ + ": " + error.message() + ".");
    temporary_.clear();
}

} // namespace curvista
