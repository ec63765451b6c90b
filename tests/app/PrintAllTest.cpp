#include "app/PrintAll.h"
#include "app/StartUp.h"
#include "render/PageGeometry.h"

#include "Gui.h"
#include "RecordingCanvas.h"
#include "RunDirectory.h"
#include "TestFiles.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace curvista {
namespace {

namespace fs = std::filesystem;

// A run directory of the given figures, read as the program starts; GRFDEF.PAR has blocks
// blocks, by default one for each figure.
Program RunDirectory(const test::TempDir& dir, const std::string& figures, int blocks = -1) {
    test::WriteRunDirectory(dir, figures);
    if (blocks >= 0) dir.Write("GRFDEF.PAR", test::DefaultsLines(blocks));
    Program program;
    test::RecordingMessages messages;
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    ReadStartUpFiles(program.data, messages, std::nullopt);
    fs::current_path(previous);
    program.data.paths.plotFileName = (dir.path() / "DEMO.PLT").string();
    return program;
}

std::string PagePath(const test::TempDir& dir, int page) {
    return (dir.path() / ("PAGE" + std::to_string(page) + ".pdf")).string();
}

// A printer that prints into the PDF file path, on the whole Letter page, as a printer chosen
// in the print dialog to print into a file does.
void PrintIntoPdf(QPrinter& printer, const std::string& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setFullPage(true);
    printer.setPageLayout(FullPageLayout(kLetter));
}

int PdfFiles(const test::TempDir& dir) {
    int documents = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().extension() == ".pdf") ++documents;
    return documents;
}

TEST(PrintAllTest, OneDocumentPerPageWithBreaksAfterEveryFourthFigureNumber) {
    test::EnsureGui();
    struct Case {
        std::string figures;
        std::vector<std::string> pages; // the figures drawn on each page
        std::vector<int> sent;          // the pages that wrote a file
    };
    for (const Case& c :
         {Case{"x", {"1"}, {1}}, Case{"xx", {"12"}, {1}}, Case{"xxdxx", {"124", "5"}, {1, 2}},
          Case{"xxxdxxxxx", {"123", "5678", "9"}, {1, 2, 3}}, Case{"xxxxdddd", {"1234"}, {1}},
          Case{"xxxxddddx", {"1234", "9"}, {1, 3}}}) {
        SCOPED_TRACE(c.figures);
        test::TempDir dir;
        Program program = RunDirectory(dir, c.figures);
        test::RecordingMessages messages;
        std::vector<std::string> drawn;
        PrintAllReport report;
        PrintAllPlots(
            program, kLetter,
            [&](int page) {
                drawn.resize(static_cast<std::size_t>(page));
                return std::make_unique<PrinterDocument>(PrintTarget::Pdf, PagePath(dir, page),
                                                         kLetter);
            },
            [&](int page, int figure) {
                if (c.figures[static_cast<std::size_t>(figure - 1)] == 'x')
                    drawn[static_cast<std::size_t>(page - 1)] += std::to_string(figure);
                return true;
            },
            messages, &report);
        std::erase(drawn, "");
        EXPECT_EQ(drawn, c.pages);
        EXPECT_EQ(PdfFiles(dir), static_cast<int>(c.pages.size()));
        EXPECT_EQ(report.pagesSent, c.sent);
        EXPECT_EQ(report.destination, "saved as " + PagePath(dir, c.sent.back()));
        EXPECT_FALSE(report.cancelled);
        EXPECT_EQ(report.stoppedAt, 0);
        EXPECT_EQ(program.currentFigure, static_cast<int>(c.figures.size()) + 1);
        EXPECT_TRUE(messages.warnings.empty());
    }
}

// Each page's file says which figures it holds, from the first drawn on it to the last that is
// not a dummy, and is titled by the first one's top title.
TEST(PrintAllTest, EachPageSaysWhichFiguresItHolds) {
    test::EnsureGui();
    struct Case {
        std::string figures;
        std::vector<std::string> heads; // each page's title and description
    };
    for (const Case& c : {Case{"dxdxxx",
                               {"<title>Top 2</title>\n<desc>Figures 2 to 4 of DEMO.PLT</desc>",
                                "<title>Top 5</title>\n<desc>Figures 5 to 6 of DEMO.PLT</desc>"}},
                          Case{"xxxdx",
                               {"<title>Top 1</title>\n<desc>Figures 1 to 3 of DEMO.PLT</desc>",
                                "<title>Top 5</title>\n<desc>Figure 5 of DEMO.PLT</desc>"}}}) {
        SCOPED_TRACE(c.figures);
        test::TempDir dir;
        Program program = RunDirectory(dir, c.figures);
        test::RecordingMessages messages;
        const auto page = [&](int k) {
            return (dir.path() / ("PAGE" + std::to_string(k) + ".svg")).string();
        };
        PrintAllPlots(
            program, kLetter,
            [&](int k) {
                return std::make_unique<PrinterDocument>(PrintTarget::Svg, page(k), kLetter);
            },
            nullptr, messages);
        for (std::size_t k = 0; k < c.heads.size(); ++k) {
            const std::string svg = test::ReadAll(page(static_cast<int>(k) + 1));
            EXPECT_NE(svg.find(">\n" + c.heads[k] + "\n<g "), std::string::npos)
                << svg.substr(0, 400);
        }
    }
}

// A cancel asked before figure n ends the page begun, so what was drawn on it is sent, and
// draws nothing more; a figure that cannot be loaded stops the run the same way.
TEST(PrintAllTest, ACancelOrAFigureThatCannotBeLoadedEndsThePageBegunAndStops) {
    test::EnsureGui();
    struct Case {
        std::string figures;
        int cancelBefore; // 0: no cancel
        std::vector<int> sent;
        int stoppedAt, currentFigure;
        bool whole;
    };
    for (const Case& c :
         {Case{"xxxxxx", 3, {1}, 3, 3, true}, Case{"xxxxxx", 5, {1}, 5, 5, true},
          Case{"xxxxxx", 1, {}, 1, 1, true}, Case{"xxxxxx", 6, {1, 2}, 6, 6, true},
          Case{"xx2xx", 0, {1}, 3, -1, false}, Case{"xxxx2", 0, {1}, 5, -1, false}}) {
        SCOPED_TRACE(c.figures + " " + std::to_string(c.cancelBefore));
        test::TempDir dir;
        Program program = RunDirectory(dir, c.figures);
        test::RecordingMessages messages;
        std::vector<int> asked;
        PrintAllReport report;
        const bool whole = PrintAllPlots(
            program, kLetter,
            [&](int page) {
                return std::make_unique<PrinterDocument>(PrintTarget::Pdf, PagePath(dir, page),
                                                         kLetter);
            },
            [&](int, int figure) {
                asked.push_back(figure);
                return figure != c.cancelBefore;
            },
            messages, &report);
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(report.pagesSent, c.sent);
        EXPECT_EQ(PdfFiles(dir), static_cast<int>(c.sent.size()));
        EXPECT_EQ(report.cancelled, c.cancelBefore != 0);
        EXPECT_EQ(report.stoppedAt, c.stoppedAt);
        EXPECT_EQ(asked.back(), c.stoppedAt);
        EXPECT_EQ(program.currentFigure, c.currentFigure);
        EXPECT_EQ(messages.warnings.size(), c.whole ? 0u : 1u);
    }
}

// A page drawn on a recording canvas.
class RecordedPage : public PrintAllPage {
public:
    explicit RecordedPage(test::RecordingCanvas& canvas) : canvas_(canvas) {}
    Canvas& canvas() override {
        started_ = true;
        return canvas_;
    }
    bool Started() const override { return started_; }
    void End() override {}
    std::string Destination() const override { return "recorded"; }

private:
    test::RecordingCanvas& canvas_;
    bool started_ = false;
};

TEST(PrintAllTest, TwoFiguresShareThePageTheSecondLower) {
    test::TempDir dir;
    Program program = RunDirectory(dir, "xx");
    test::RecordingMessages messages;
    test::RecordingCanvas canvas;
    PrintAllPlots(
        program, kLetter, [&](int) { return std::make_unique<RecordedPage>(canvas); }, nullptr,
        messages);
    // Each figure's plot frame in its cell: the page's height is 40 %, the second 45 % lower.
    const PltSettings& s = program.data.plt;
    std::vector<std::string> frames;
    for (const float down : {0.0f, 45.0f}) {
        LayoutPct cell = s.printerPageLayout;
        cell.HeightPct = 40;
        cell.TopPct -= down;
        const DeviceRect plot = PlotOnPage(PageOnPaper(kLetter.width, kLetter.height, cell),
                                           s.printerPlotLayout, false);
        frames.push_back("box " + test::Num(plot.Left) + " " + test::Num(plot.Top - plot.Height) +
                         " " + test::Num(plot.Left + plot.Width) + " " + test::Num(plot.Top));
    }
    std::vector<std::string> boxes;
    for (const std::string& box : canvas.Only("box"))
        if (std::find(frames.begin(), frames.end(), box) != frames.end()) boxes.push_back(box);
    EXPECT_EQ(boxes, frames);
}

// A figure without its block draws nothing, so a page of such figures only is never started:
// no file for it, and no page for it in a document of all pages.
TEST(PrintAllTest, APageOfFiguresWithoutTheirBlocksIsNeverStarted) {
    test::EnsureGui();
    for (const bool oneDocument : {false, true}) {
        SCOPED_TRACE(oneDocument ? "one document" : "a document per page");
        test::TempDir dir;
        Program program = RunDirectory(dir, "xxxxxx", 4);
        test::RecordingMessages messages;
        PrintAllReport report;
        const std::string all = (dir.path() / "ALL.pdf").string();
        QPrinter printer(QPrinter::HighResolution);
        PrintIntoPdf(printer, all);
        PrinterPages pages(printer, PrinterPages::Documents::One);
        const bool whole =
            oneDocument ? PrintAllPlots(program, kLetter, pages.Pages(), nullptr, messages, &report)
                        : PrintAllPlots(
                              program, kLetter,
                              [&](int page) {
                                  return std::make_unique<PrinterDocument>(
                                      PrintTarget::Pdf, PagePath(dir, page), kLetter);
                              },
                              nullptr, messages, &report);
        pages.End();
        EXPECT_FALSE(whole);
        EXPECT_EQ(report.pagesSent, std::vector<int>{1});
        EXPECT_EQ(messages.warnings.size(), 2u); // figures 5 and 6
        if (oneDocument) {
            EXPECT_EQ(test::PdfPageCount(all), 1);
            EXPECT_EQ(report.destination, "saved as " + all);
        } else {
            EXPECT_EQ(PdfFiles(dir), 1);
            EXPECT_TRUE(fs::exists(PagePath(dir, 1)));
        }
    }
}

// Every page on one printer, a new page for each, as the print preview and a printer that
// prints into a file get them.
TEST(PrintAllTest, PrinterPagesPutEveryPageIntoOneDocument) {
    test::EnsureGui();
    struct Case {
        std::string figures;
        std::vector<int> sent;
    };
    for (const Case& c : {Case{"x", {1}}, Case{"xxdxx", {1, 2}}, Case{"xxxxddddx", {1, 3}},
                          Case{"xxxxxxxxx", {1, 2, 3}}}) {
        SCOPED_TRACE(c.figures);
        test::TempDir dir;
        Program program = RunDirectory(dir, c.figures);
        test::RecordingMessages messages;
        PrintAllReport report;
        const std::string all = (dir.path() / "ALL.pdf").string();
        QPrinter printer(QPrinter::HighResolution);
        PrintIntoPdf(printer, all);
        {
            PrinterPages pages(printer, PrinterPages::Documents::One);
            EXPECT_TRUE(PrintAllPlots(program, kLetter, pages.Pages(), nullptr, messages, &report));
            pages.End();
        }
        EXPECT_EQ(report.pagesSent, c.sent);
        EXPECT_EQ(test::PdfPageCount(all), static_cast<int>(c.sent.size()));
        EXPECT_TRUE(messages.warnings.empty());
    }
}

} // namespace
} // namespace curvista
