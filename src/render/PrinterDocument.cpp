#include "render/PrinterDocument.h"

#include "render/PainterCanvas.h"
#include "render/PdfCanvas.h"
#include "render/PngImage.h"
#include "render/SvgCanvas.h"

#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace curvista {

PrinterDocument::PrinterDocument(PrintTarget target, std::string path, Paper paper,
                                 DocumentOptions options, WrittenFiles* later)
    : target_(target), path_(std::move(path)), paper_(paper), options_(std::move(options)),
      later_(later) {}

// An unfinished document sends nothing and leaves no file; the painter ends before its device
// goes.
PrinterDocument::~PrinterDocument() {
    canvas_.reset();
    if (painter_.isActive()) painter_.end();
}

Canvas& PrinterDocument::canvas() {
    if (!canvas_) Begin();
    return *canvas_;
}

void PrinterDocument::Begin() {
    if (target_ != PrintTarget::SystemPrinter)
        file_ = std::make_unique<OutputFile>(path_, std::string(), later_);
    QPaintDevice* device = nullptr;
    switch (target_) {
    case PrintTarget::SystemPrinter: {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setFullPage(true);
        printer_->setPageLayout(FullPageLayout(paper_));
        device = printer_.get();
        break;
    }
    case PrintTarget::Pdf: {
        // 1200 units an inch, whole units, lines a 150th of an inch wide, as on a printer.
        constexpr int kUnitsPerInch = 1200;
        const double unitsPerTwip = kUnitsPerInch / 1440.0;
        auto pdf = std::make_unique<PdfCanvas>(
            *file_, static_cast<int>(std::lround(paper_.width * unitsPerTwip)),
            static_cast<int>(std::lround(paper_.height * unitsPerTwip)), kUnitsPerInch,
            kUnitsPerInch / 150.0, options_.info);
        stream_ = pdf.get();
        canvas_ = std::move(pdf);
        return;
    }
    case PrintTarget::Svg: {
        // It goes to the file as it is drawn.
        auto svg = SvgPageOf(
            paper_, [file = file_.get()](std::string_view bytes) { file->Write(bytes); }, {},
            options_.info);
        stream_ = svg.get();
        canvas_ = std::move(svg);
        return;
    }
    case PrintTarget::Png: {
        const int dpi = std::clamp(options_.dpi, kLeastPngDpi, kMostPngDpi);
        const double dotsPerTwip = dpi / 1440.0;
        image_ = QImage(static_cast<int>(std::lround(paper_.width * dotsPerTwip)),
                        static_cast<int>(std::lround(paper_.height * dotsPerTwip)),
                        options_.inColour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
        if (image_.isNull())
            throw OutputError("Cannot write " + path_ + ": not enough memory for the page image.");
        image_.fill(Qt::white);
        // Text is measured and drawn at the page's resolution.
        const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
        image_.setDotsPerMeterX(dotsPerMetre);
        image_.setDotsPerMeterY(dotsPerMetre);
        device = &image_;
        break;
    }
    }
    if (!painter_.begin(device)) {
        throw OutputError(target_ == PrintTarget::SystemPrinter
                              ? std::string("Cannot print: the printer could not be opened.")
                              : "Cannot write " + path_ + ": the page could not be started.");
    }
    // Lines a 150th of an inch wide and antialiased, as the text is, on paper and on the page
    // image alike; on the image, level lines cover whole pixels.
    painter_.setRenderHint(QPainter::Antialiasing, true);
    const double dpi = device->logicalDpiX();
    canvas_ = std::make_unique<PainterCanvas>(painter_, std::max(1.0, dpi / 150.0),
                                              target_ == PrintTarget::Png);
}

std::string PrinterDocument::Destination() const {
    if (target_ != PrintTarget::SystemPrinter) return "saved as " + path_;
    const QString name = printer_ ? printer_->printerName() : QString();
    return name.isEmpty() ? std::string("sent to the printer")
                          : "sent to the printer " + name.toStdString();
}

void PrinterDocument::End() {
    if (stream_ && canvas_) {
        stream_->End();
        canvas_.reset();
        file_->Commit();
        return;
    }
    if (!painter_.isActive()) return;
    canvas_.reset();
    const bool ended = painter_.end();
    if (target_ == PrintTarget::SystemPrinter) {
        if (!ended) throw OutputError("Cannot print: the job could not be sent to the printer.");
        return;
    }
    if (!ended) file_->Abandon("the page could not be finished");
    if (target_ == PrintTarget::Png) {
        // Encoded in memory, so that the file's write reports a failure as every other output
        // does.
        const std::string png = PngOf(image_, options_.info, image_.dotsPerMeterX());
        if (png.empty()) file_->Abandon("the page image could not be encoded");
        file_->Write(png);
    }
    file_->Commit();
}

} // namespace curvista
