#include "app/PrintAll.h"
#include "app/StartUp.h"

#include "Gui.h"
#include "RunDirectory.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace curvista {
namespace {

namespace fs = std::filesystem;

// A run directory of the given figures, read as the program starts.
Program RunDirectory(const test::TempDir& dir, const std::string& figures) {
    test::WriteRunDirectory(dir, figures);
    Program program;
    test::RecordingMessages messages;
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    ReadStartUpFiles(program.data, messages, std::nullopt);
    fs::current_path(previous);
    program.data.paths.plotFileName = (dir.path() / "DEMO.PLT").string();
    return program;
}

TEST(PrintAllTest, OneDocumentPerPageWithBreaksAfterEveryFourthFigureNumber) {
    test::EnsureGui();
    struct Case {
        std::string figures;
        std::vector<std::string> pages; // the figures drawn on each page
    };
    for (const Case& c : {Case{"x", {"1"}}, Case{"xx", {"12"}}, Case{"xxdxx", {"124", "5"}},
                          Case{"xxxdxxxxx", {"123", "5678", "9"}}, Case{"xxxxdddd", {"1234"}}}) {
        SCOPED_TRACE(c.figures);
        test::TempDir dir;
        Program program = RunDirectory(dir, c.figures);
        test::RecordingMessages messages;
        std::vector<std::string> drawn;
        PrintAllPlots(
            program, kLetter,
            [&](int page) {
                drawn.resize(static_cast<std::size_t>(page));
                return std::make_unique<PrinterDocument>(
                    PrintTarget::Pdf,
                    (dir.path() / ("PAGE" + std::to_string(page) + ".pdf")).string(), kLetter);
            },
            [&](int page, int figure) {
                if (c.figures[static_cast<std::size_t>(figure - 1)] == 'x')
                    drawn[static_cast<std::size_t>(page - 1)] += std::to_string(figure);
            },
            messages);
        std::erase(drawn, "");
        EXPECT_EQ(drawn, c.pages);
        int documents = 0;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().extension() == ".pdf") ++documents;
        EXPECT_EQ(documents, static_cast<int>(c.pages.size()));
        EXPECT_EQ(program.currentFigure, static_cast<int>(c.figures.size()) + 1);
        EXPECT_EQ(program.multiPlotPrinting, 0);
        EXPECT_TRUE(messages.warnings.empty());
    }
}

TEST(PrintAllTest, TwoFiguresShareThePageTheSecondLower) {
    test::EnsureGui();
    test::TempDir dir;
    Program program = RunDirectory(dir, "xx");
    test::RecordingMessages messages;
    PrintAllPlots(
        program, kLetter,
        [&](int) {
            return std::make_unique<PrinterDocument>(PrintTarget::Pdf,
                                                     (dir.path() / "PAGE.pdf").string(), kLetter);
        },
        nullptr, messages);
    const LayoutPct& single = program.data.plt.printerPageLayout;
    const DeviceRect& last = program.geometry.printerPage;
    EXPECT_DOUBLE_EQ(last.Height, kLetter.height * 40 / 100);
    EXPECT_DOUBLE_EQ(last.Top, kLetter.height * (single.TopPct - 45) / 100);
}

} // namespace
} // namespace curvista
