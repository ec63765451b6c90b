#pragma once

#include "render/Canvas.h"
#include "render/DocumentInfo.h"
#include "render/ExportFormat.h"
#include "render/OutputFile.h"
#include "render/Paper.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <utility>

class QPaintDevice;
class QPrinter;

namespace curvista {

class FileCanvas;

// How a printer document is drawn, and what its file says about itself.
struct DocumentOptions {
    // The line colours on the page; else lines in black, the page image in grey levels.
    bool inColour = false;
    int dpi = kDefaultPngDpi; // of the page image, from kLeastPngDpi to kMostPngDpi
    DocumentInfo info;
};

// One printer document: a page of paper in twips with y up, drawn through a Canvas. The printer
// or the file is opened when the canvas is first asked for, so a document nothing is drawn on
// sends nothing and writes no file. End() finishes it: the job goes to the printer, or the file is
// put in place through an OutputFile, whole or not at all. Failures throw OutputError.
class PrinterDocument {
public:
    // With later, End() hands a file over to later instead of putting it in place (see
    // OutputFile).
    PrinterDocument(PrintTarget target, std::string path, Paper paper, DocumentOptions options = {},
                    WrittenFiles* later = nullptr);
    ~PrinterDocument();
    PrinterDocument(const PrinterDocument&) = delete;
    PrinterDocument& operator=(const PrinterDocument&) = delete;

    // What the file says about itself, when that is known only once the document is made;
    // before the canvas is first asked for.
    void Describe(DocumentInfo info) { options_.info = std::move(info); }
    Canvas& canvas();
    // True once something has been drawn, so End() will send a job or write a file.
    bool Started() const { return canvas_ != nullptr; }
    void End();
    // Where the document goes, for the user: "sent to the printer NAME" or "saved as PATH".
    std::string Destination() const;

private:
    void Begin();

    PrintTarget target_;
    std::string path_;
    Paper paper_;
    DocumentOptions options_;
    WrittenFiles* later_;
    std::unique_ptr<OutputFile> file_;
    std::unique_ptr<QPrinter> printer_;
    FileCanvas* stream_ = nullptr; // canvas_, when it writes PDF or SVG itself
    QImage image_;
    QPainter painter_;
    std::unique_ptr<Canvas> canvas_;
};

} // namespace curvista
