// Headless export of the demo figures, checked with independent readers: hp2xx for the
// plotter files, pdftoppm for the PDF.

#include "data/DisplaySettings.h"

#include "Gui.h"
#include "TestFiles.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

namespace curvista {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;

int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

int Export(const fs::path& out, const std::string& format, const std::string& more = "") {
    return Shell("'" CURVISTA_BINARY "' --workdir '" CURVISTA_DEMO "' --export " + format +
                 " --paper letter --output '" + out.string() + "' " + more + " 2> '" +
                 (out / "stderr.txt").string() + "'");
}

const std::vector<int> kDemoFigures = {1, 2, 3, 5, 6, 7, 8, 9, 10};

TEST(ExportTest, EveryDemoFigureInEveryFormat) {
    test::TempDir dir;
    for (const char* format : {"hpgl", "pdf", "svg", "png"})
        ASSERT_EQ(Export(dir.path(), format), 0) << format;
    EXPECT_EQ(ReadAll(dir.path() / "stderr.txt"), "");
    for (const int f : kDemoFigures) {
        const std::string n = std::to_string(f);
        const std::string hp = ReadAll(dir.path() / ("FIGURE" + n + ".HP"));
        EXPECT_EQ(hp.substr(0, 9), "IP;\r\nSP1;") << f;
        EXPECT_EQ(hp.substr(hp.size() - 12), "PG1;\r\nSP0;\r\n") << f;
        EXPECT_EQ(ReadAll(dir.path() / ("FIGURE" + n + ".pdf")).substr(0, 5), "%PDF-") << f;
        EXPECT_NE(ReadAll(dir.path() / ("FIGURE" + n + ".svg")).find("<svg"), std::string::npos);
        const QImage png(QString::fromStdString((dir.path() / ("FIGURE" + n + ".png")).string()));
        EXPECT_EQ(png.width(), 1275) << f; // Letter at 150 dots per inch
        EXPECT_EQ(png.height(), 1650) << f;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "FIGURE4.HP")); // the dummy
}

TEST(ExportTest, PlotterFilesReadCleanlyInAnIndependentInterpreter) {
    ASSERT_EQ(Shell("command -v hp2xx > /dev/null"), 0)
        << "hp2xx is not installed: install the Debian package hp2xx";
    test::TempDir dir;
    ASSERT_EQ(Export(dir.path(), "hpgl"), 0);
    std::vector<fs::path> files;
    for (const int f : kDemoFigures)
        files.push_back(dir.path() / ("FIGURE" + std::to_string(f) + ".HP"));
    for (const auto& entry : fs::directory_iterator(CURVISTA_GOLDEN))
        files.push_back(entry.path());
    const std::regex ignored(R"(HPGL command\(s\) ignored:\s*(\d+))");
    const std::regex unexpected(R"(Unexpected event\(s\):\s*(\d+))");
    for (const fs::path& file : files) {
        const fs::path report = dir.path() / "hp2xx.txt";
        Shell("hp2xx -m pre -f /dev/null '" + file.string() + "' > '" + report.string() + "' 2>&1");
        const std::string text = ReadAll(report);
        int reports = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), ignored);
             it != std::sregex_iterator(); ++it, ++reports)
            EXPECT_EQ((*it)[1], "0") << file;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), unexpected);
             it != std::sregex_iterator(); ++it)
            EXPECT_EQ((*it)[1], "0") << file;
        EXPECT_GT(reports, 0) << "no report from hp2xx for " << file << ":\n" << text;
    }
}

TEST(ExportTest, PdfHasInkInThePlotAreaAndNoneOutsideThePage) {
    ASSERT_EQ(Shell("command -v pdftoppm > /dev/null"), 0)
        << "pdftoppm is not installed: install the Debian package poppler-utils";
    test::EnsureGui();
    test::TempDir dir;
    ASSERT_EQ(Export(dir.path(), "pdf", "--figure 1"), 0);
    ASSERT_EQ(Shell("pdftoppm -r 40 -png -singlefile '" + (dir.path() / "FIGURE1.pdf").string() +
                    "' '" + (dir.path() / "page").string() + "'"),
              0);
    const QImage page(QString::fromStdString((dir.path() / "page.png").string()));
    ASSERT_FALSE(page.isNull());
    PltSettings plt;
    ReadPltSettings(test::Demo("CONFIGW.PLT"), plt);
    // The page and plot rectangles in pixels, y down: percent of the paper, then of the page.
    const LayoutPct& pl = plt.printerPageLayout;
    const LayoutPct& al = plt.printerPlotLayout;
    const double w = page.width(), h = page.height();
    const double pageLeft = w * pl.LeftPct / 100, pageWidth = w * pl.WidthPct / 100;
    const double pageTop = h - h * pl.TopPct / 100, pageHeight = h * pl.HeightPct / 100;
    const double plotLeft = pageLeft + pageWidth * al.LeftPct / 100;
    const double plotTop = pageTop + pageHeight * al.TopPct / 100;
    const double plotWidth = pageWidth * al.WidthPct / 100;
    const double plotHeight = pageHeight * al.HeightPct / 100;
    auto ink = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    int inside = 0, outside = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!ink(x, y)) continue;
            if (x > plotLeft + 2 && x < plotLeft + plotWidth - 2 && y > plotTop + 2 &&
                y < plotTop + plotHeight - 2)
                ++inside;
            if (x < pageLeft - 2 || x > pageLeft + pageWidth + 2 || y < pageTop - 2 ||
                y > pageTop + pageHeight + 2)
                ++outside;
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// Paper is black by default; --colour gives it the line colours of the screen, on the page image
// and in the SVG.
TEST(ExportTest, ColourDrawsThePageInTheLineColours) {
    test::TempDir dir;
    const fs::path black = dir.path() / "black", colour = dir.path() / "colour";
    fs::create_directories(black);
    fs::create_directories(colour);
    for (const char* format : {"png", "svg"}) {
        ASSERT_EQ(Export(black, format, "--figure 1"), 0) << format;
        ASSERT_EQ(Export(colour, format, "--figure 1 --colour"), 0) << format;
    }
    auto colouredPixels = [](const fs::path& png) {
        const QImage image(QString::fromStdString(png.string()));
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::max({c.red(), c.green(), c.blue()}) -
                        std::min({c.red(), c.green(), c.blue()}) >
                    64)
                    ++coloured;
            }
        }
        return coloured;
    };
    EXPECT_EQ(colouredPixels(black / "FIGURE1.png"), 0);
    EXPECT_GT(colouredPixels(colour / "FIGURE1.png"), 500);
    const std::regex stroke(R"re(stroke="#([0-9a-f]{6})")re");
    auto strokes = [&](const fs::path& svg) {
        std::set<std::string> colours;
        const std::string text = ReadAll(svg);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), stroke);
             it != std::sregex_iterator(); ++it)
            colours.insert((*it)[1]);
        return colours;
    };
    EXPECT_EQ(strokes(black / "FIGURE1.svg"), std::set<std::string>{"000000"});
    EXPECT_GT(strokes(colour / "FIGURE1.svg").size(), 2u);
}

} // namespace
} // namespace curvista
