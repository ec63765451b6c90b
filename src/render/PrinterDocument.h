#pragma once

#include "render/Canvas.h"
#include "render/ExportFormat.h"
#include "render/OutputFile.h"
#include "render/Paper.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

class QPaintDevice;
class QPrinter;

namespace curvista {

class FileCanvas;

// One printer document: a page of paper in twips with y up, drawn through a Canvas. The printer
// or the file is opened when the canvas is first asked for, so a document nothing is drawn on
// sends nothing and writes no file. End() finishes it: the job goes to the printer, or the file is
// put in place through an OutputFile, whole or not at all. Failures throw OutputError.
class PrinterDocument {
public:
    // A document in colour keeps the line colours on the page image; the others draw in black
    // and keep it in grey. With later, End() hands a file over to later instead of putting it
    // in place (see OutputFile).
    PrinterDocument(PrintTarget target, std::string path, Paper paper, bool inColour = false,
                    WrittenFiles* later = nullptr);
    ~PrinterDocument();
    PrinterDocument(const PrinterDocument&) = delete;
    PrinterDocument& operator=(const PrinterDocument&) = delete;

    Canvas& canvas();
    // True once something has been drawn, so End() will send a job or write a file.
    bool Started() const { return canvas_ != nullptr; }
    void End();
    // Where the document goes, for the user: "sent to the printer NAME" or "saved as PATH".
    std::string Destination() const;

    static constexpr int kPngDpi = 150;

private:
    void Begin();

    PrintTarget target_;
    std::string path_;
    Paper paper_;
    bool inColour_;
    WrittenFiles* later_;
    std::unique_ptr<OutputFile> file_;
    std::unique_ptr<QPrinter> printer_;
    FileCanvas* stream_ = nullptr; // canvas_, when it writes PDF or SVG itself
    QImage image_;
    QPainter painter_;
    std::unique_ptr<Canvas> canvas_;
};

} // namespace curvista
