/*
 * Prints the figures of the current plot file, up to four figure numbers to a page. The loop in
 * PrintAllPlots loads each non-dummy figure, draws it into its cell through a StartedOnUse canvas,
 * and ends a page before it asks the PageMaker for the next. Pages come in two forms: DocumentPage
 * wraps a printer document of its own, while PrinterPages hands out pages that share one QPainter
 * on a QPrinter. Because the painter is shared, such a page must be ended before the next is drawn
 * on. PrinterPages::End finishes the open document and throws OutputError when that fails.
 */
#include "app/PrintAll.h"

#include "plot/FigureJobs.h"
#include "plot/OnPaper.h"
#include "render/OutputFile.h"
#include "render/PainterCanvas.h"

#include <QPrinter>

#include <algorithm>

namespace curvista {

namespace {

// A page's canvas, started by the first thing a drawing does on it: a figure that draws nothing
// (one without its block in GRFDEF.PAR) leaves its page unstarted. Every operation goes to the
// page's own canvas, so each device draws as fast as it does elsewhere.
class StartedOnUse final : public Canvas {
public:
    explicit StartedOnUse(PrintAllPage& page) : page_(page) {}

    void SetScale(double left, double top, double right, double bottom) override {
        page_.canvas().SetScale(left, top, right, bottom);
    }
    void SetCurrent(double x, double y) override { page_.canvas().SetCurrent(x, y); }
    double CurrentX() const override { return page_.canvas().CurrentX(); }
    double CurrentY() const override { return page_.canvas().CurrentY(); }
    void SetCurrentX(double x) override { page_.canvas().SetCurrentX(x); }
    void SetFontName(const QString& name) override { page_.canvas().SetFontName(name); }
    void SetFontSize(float points) override { page_.canvas().SetFontSize(points); }
    void SetDrawStyle(int code) override { page_.canvas().SetDrawStyle(code); }
    void SetFillStyle(int code) override { page_.canvas().SetFillStyle(code); }
    void SetFillColor(const QColor& color) override { page_.canvas().SetFillColor(color); }
    void Line(double x1, double y1, double x2, double y2, std::optional<QColor> color) override {
        page_.canvas().Line(x1, y1, x2, y2, color);
    }
    void Box(double x1, double y1, double x2, double y2, std::optional<QColor> color,
             bool outlineOnly) override {
        page_.canvas().Box(x1, y1, x2, y2, color, outlineOnly);
    }
    void Circle(double x, double y, double r, std::optional<QColor> color,
                std::optional<double> start, std::optional<double> end) override {
        page_.canvas().Circle(x, y, r, color, start, end);
    }
    void Symbol(const SymbolShape& shape) override { page_.canvas().Symbol(shape); }
    void Print(const QString& text) override { page_.canvas().Print(text); }
    double TextWidth(const QString& text) const override { return page_.canvas().TextWidth(text); }
    double TextHeight(const QString& text) const override {
        return page_.canvas().TextHeight(text);
    }

private:
    PrintAllPage& page_;
};

// A page that is a printer document of its own.
class DocumentPage final : public PrintAllPage {
public:
    explicit DocumentPage(std::unique_ptr<PrinterDocument> document)
        : document_(std::move(document)) {}
    Canvas& canvas() override { return document_->canvas(); }
    bool Started() const override { return document_->Started(); }
    void Describe(const DocumentInfo& info) override { document_->Describe(info); }
    void End() override { document_->End(); }
    std::string Destination() const override { return document_->Destination(); }

private:
    std::unique_ptr<PrinterDocument> document_;
};

// A page's info, from the first figure drawn on it to the last non-dummy figure up to
// pageEnd.
DocumentInfo PageInfo(const Program& program, int first, int pageEnd,
                      const PreparedFigure& figure) {
    const PlotDirectory& d = program.data.directory;
    // With first 1, pageEnd 4, figure 3 real and figure 4 a dummy, last becomes 3. On the last
    // page figCount cuts the range short: of 6 figures, page 2 looks no further than 6 though
    // pageEnd is 8.
    int last = first;
    for (int f = first + 1; f <= std::min(pageEnd, d.figCount); ++f)
        if (d.figIsDummy[f] == 0) last = f;
    return FiguresInfo(program.data.paths.plotFileName, first, last, figure.texts.titles[TopTitle]);
}

} // namespace

class PrinterPages::Page final : public PrintAllPage {
public:
    explicit Page(PrinterPages& pages) : pages_(pages) {}

    Canvas& canvas() override {
        // The first call begins the printer page and later calls reuse its canvas. The line width
        // is in device dots: 4 at 600 dpi, and not under 1 on a coarse device.
        if (!canvas_) {
            QPainter& painter = pages_.BeginPage();
            // Lines a 150th of an inch wide, as on every paper page.
            canvas_ = std::make_unique<PainterCanvas>(
                painter, std::max(1.0, painter.device()->logicalDpiX() / 150.0));
        }
        return *canvas_;
    }
    bool Started() const override { return canvas_ != nullptr; }
    void End() override {
        // A page nothing was drawn on has no printer page to end, so it leaves no blank sheet.
        if (!canvas_) return;
        canvas_.reset(); // draws what it holds back, before the page goes
        pages_.EndPage();
    }
    std::string Destination() const override { return pages_.Destination(); }

private:
    PrinterPages& pages_;
    std::unique_ptr<PainterCanvas> canvas_;
};

PrinterPages::PrinterPages(QPrinter& printer, Documents documents)
    : printer_(printer), documents_(documents) {}

// A run that ended by a failure still sends what it drew, as a printer document does.
PrinterPages::~PrinterPages() {
    // A destructor must not throw, so the result of end() is not looked at here; End() is the call
    // that reports a failure.
    if (painter_.isActive()) painter_.end();
}

PageMaker PrinterPages::Pages() {
    // The page number is not needed, as pages follow each other in the painter's order. The maker
    // holds this object's address, so neither it nor its pages may be used after the PrinterPages
    // is gone.
    return [this](int) { return std::make_unique<Page>(*this); };
}

std::string PrinterPages::Destination() const {
    const QString file = printer_.outputFileName();
    if (!file.isEmpty()) return "saved as " + file.toStdString();
    const QString name = printer_.printerName();
    return name.isEmpty() ? std::string("sent to the printer")
                          : "sent to the printer " + name.toStdString();
}

QPainter& PrinterPages::BeginPage() {
    const QString file = printer_.outputFileName();
    // An active painter means a document is open, so the next page goes into it. With OnePerPage,
    // EndPage has closed the painter, and each page takes the begin() path below.
    if (painter_.isActive()) {
        if (!printer_.newPage())
            throw OutputError(file.isEmpty()
                                  ? std::string("Cannot print: the printer took no new page.")
                                  : "Cannot write " + file.toStdString() +
                                        ": the page could not be started.");
        return painter_;
    }
    if (!painter_.begin(&printer_))
        throw OutputError(file.isEmpty() ? std::string("Cannot print: the printer could not be "
                                                       "opened.")
                                         : "Cannot write " + file.toStdString() +
                                               ": the page could not be started.");
    painter_.setRenderHint(QPainter::Antialiasing, true);
    return painter_;
}

void PrinterPages::EndPage() {
    // Otherwise the painter stays active and the next BeginPage adds to the same document, which
    // End() finishes after the last page.
    if (documents_ == Documents::OnePerPage) End();
}

void PrinterPages::End() {
    if (!painter_.isActive()) return;
    if (painter_.end()) return;
    const QString file = printer_.outputFileName();
    throw OutputError(file.isEmpty()
                          ? std::string("Cannot print: the job could not be sent to the printer.")
                          : "Cannot write " + file.toStdString() +
                                ": the document could not be finished.");
}

PageMaker DocumentPages(PageDocuments documents) {
    return [documents = std::move(documents)](int page) -> std::unique_ptr<PrintAllPage> {
        return std::make_unique<DocumentPage>(documents(page));
    };
}

bool PrintAllPlots(Program& program, Paper paper, const PageDocuments& documents,
                   const PrintProgress& progress, Messages& messages, PrintAllReport* report) {
    return PrintAllPlots(program, paper, DocumentPages(documents), progress, messages, report);
}

bool PrintAllPlots(Program& program, Paper paper, const PageMaker& pages,
                   const PrintProgress& progress, Messages& messages, PrintAllReport* report) {
    PrintAllReport local;
    PrintAllReport& r = report ? *report : local;
    r = PrintAllReport{};
    // Turns false when a figure could not be loaded or was not drawn whole. A cancel leaves it as
    // it is and shows in r.cancelled instead.
    bool whole = true;
    // What did not match the other run, told once for the whole run rather than figure by
    // figure.
    std::string compareNotes;
    const PlotDirectory& d = program.data.directory;
    // The figures drawn on the page so far: the next one fills the cell below them.
    int slot = 0;
    int pageNumber = 1;
    std::unique_ptr<PrintAllPage> page = pages(pageNumber);
    const auto endPage = [&] {
        // Asked before End(), because a printer page drops its canvas there and no longer counts
        // as started.
        const bool started = page->Started();
        page->End();
        if (!started) return;
        r.pagesSent.push_back(pageNumber);
        r.destination = page->Destination();
    };
    {
        // The loop keeps its own count: currentFigure only tells which figure is being drawn.
        int f = 1;
        for (; f <= d.figCount; ++f) {
            program.currentFigure = f;
            // Asked for dummies too. On a cancel the page is still ended, so figures already drawn
            // on it go out.
            if (progress && !progress(pageNumber, f)) {
                r.cancelled = true;
                r.stoppedAt = f;
                endPage();
                break;
            }
            if (d.figIsDummy[f] == 0) {
                PreparedFigure prepared;
                // A figure that cannot be loaded ends the run; one not drawn whole only gives a
                // warning, and the run goes on.
                if (!LoadFigureForDrawing(program.data, f, prepared, messages, false)) {
                    program.currentFigure = -1;
                    r.stoppedAt = f;
                    whole = false;
                    endPage();
                    break;
                }
                // The page is described before drawing can start it. If figure 1 draws nothing,
                // figure 2 describes it again with itself as first.
                if (!page->Started())
                    page->Describe(PageInfo(program, f, 4 * pageNumber, prepared));
                StartedOnUse canvas(*page);
                FigureInView view = ViewOf(f, prepared);
                // Dummies take no cell: with figure 2 a dummy, figures 1, 3 and 4 get slots 0, 1
                // and 2.
                view.cell = PrintAllCell(program.data.plt.printerPageLayout, d.figCount, slot++);
                // Declared outside the if because view.other points at its view until the drawing
                // is done.
                std::optional<OtherRunFigureLoad> other;
                if (program.compared) {
                    other.emplace(*program.compared, f, program.data.defaults, messages);
                    view.other = &other->View();
                }
                const DrawResult result =
                    DrawFigureOnCanvas(program, view, canvas, paper, messages);
                if (result.drawn != Drawn::Whole) {
                    messages.Warning(result.message);
                    whole = false;
                } else if (!result.otherRunNote.empty()) {
                    compareNotes += (compareNotes.empty() ? "" : "\n") + result.otherRunNote;
                }
            }
            // Tested first so that a full last page starts no further one: with 8 figures, figure
            // 8 ends page 2 and no page 3 is made.
            if (f == d.figCount) {
                endPage();
            } else if (f == 4 * pageNumber) {
                // Pages go by figure number, dummies counted: page 2 is figures 5 to 8 even when
                // page 1 had nothing to draw, and pagesSent then lacks page 1.
                endPage();
                ++pageNumber;
                page = pages(pageNumber);
                slot = 0;
            }
        }
        // After a run to the end currentFigure is one past the last figure; after a cancel it
        // stays at the figure reached, and after a failed load at -1.
        if (f > d.figCount) program.currentFigure = f;
    }
    if (!compareNotes.empty()) messages.Warning(compareNotes);
    return whole;
}

} // namespace curvista
