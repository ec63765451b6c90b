#pragma once

#include "data/Messages.h"
#include "plot/Program.h"
#include "render/Canvas.h"
#include "render/DocumentInfo.h"
#include "render/Paper.h"
#include "render/PrinterDocument.h"

#include <QPainter>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;

namespace curvista {

// One page of Print All Plots. It is started when its canvas is first asked for, so a page
// nothing is drawn on sends nothing; End() finishes it. Failures throw OutputError.
class PrintAllPage {
public:
    virtual ~PrintAllPage() = default;
    virtual Canvas& canvas() = 0;
    virtual bool Started() const = 0;
    // What the page's file says about itself (nothing on a printer); before it is started.
    virtual void Describe(const DocumentInfo&) {}
    virtual void End() = 0;
    // Where the page went, for the user: "sent to the printer NAME" or "saved as PATH".
    virtual std::string Destination() const = 0;
};

// Makes page k (1, 2, ...).
using PageMaker = std::function<std::unique_ptr<PrintAllPage>(int page)>;
// Makes the printer document of page k: every page a document of its own.
using PageDocuments = std::function<std::unique_ptr<PrinterDocument>(int page)>;
PageMaker DocumentPages(PageDocuments documents);

// The pages of one run on a QPrinter set up by the caller: the printer chosen in the print
// dialog, or a print preview's. OnePerPage sends every page as a job of its own, as the system
// printer gets them; One draws them all into one document, a new page for each (a preview, or a
// printer that prints into a file, which a job per page would overwrite), and End() finishes
// it once the run is over, also after a run that failed, so what was drawn is kept.
class PrinterPages {
public:
    enum class Documents { OnePerPage, One };

    PrinterPages(QPrinter& printer, Documents documents);
    ~PrinterPages();
    PrinterPages(const PrinterPages&) = delete;
    PrinterPages& operator=(const PrinterPages&) = delete;

    PageMaker Pages();
    void End();
    std::string Destination() const;

private:
    class Page;

    QPainter& BeginPage();
    void EndPage();

    QPrinter& printer_;
    Documents documents_;
    QPainter painter_;
};

// Called before each figure with the page and figure numbers, for the progress caption;
// returning false cancels the run there.
using PrintProgress = std::function<bool(int page, int figure)>;

// What a run did, for the caller to tell the user where the pages went.
struct PrintAllReport {
    std::vector<int> pagesSent; // pages that were started and ended
    std::string destination;    // where the last of them went (PrintAllPage::Destination)
    bool cancelled = false;     // the progress callback asked to stop
    int stoppedAt = 0;          // the figure a cancel or a figure that cannot be loaded stopped at
};

// Prints every non-dummy figure, up to four figure numbers to a page (dummies counted), each
// page made by pages and described by the first figure drawn on it ("Figures 1 to 4 of
// DEMO.PLT", titled by that figure's top title); stops after a figure that cannot be loaded,
// and before the figure for which progress returns false. Either way the page begun is ended, so
// what was drawn on it is sent. A page on which no figure is drawn is never started. Leaves
// currentFigure past the last figure, at -1 after a failed one, or at the figure a cancel stopped
// before. Returns whether every figure was drawn whole (the message of each that was not has been
// shown).
bool PrintAllPlots(Program& program, Paper paper, const PageMaker& pages,
                   const PrintProgress& progress, Messages& messages,
                   PrintAllReport* report = nullptr);
// The same with one printer document per page.
bool PrintAllPlots(Program& program, Paper paper, const PageDocuments& documents,
                   const PrintProgress& progress, Messages& messages,
                   PrintAllReport* report = nullptr);

} // namespace curvista
