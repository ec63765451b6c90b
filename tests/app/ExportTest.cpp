// Headless export of the demo figures, checked with independent readers: hp2xx for the
// plotter files, poppler for the PDF (its picture and its texts), qpdf for the PDF's drawing.

#include "data/DisplaySettings.h"
#include "data/GraphicsDefaults.h"
#include "data/PlotFile.h"

#include "Pictures.h"
#include "RunDirectory.h"
#include "TestFiles.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace curvista {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::Shell;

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

// A demo figure as the plot file and the graphics defaults give it.
struct DemoFigure {
    LoadedFigure figure;
    GrfFigure defaults;
};

DemoFigure LoadDemoFigure(int f) {
    test::RecordingMessages messages;
    PlotDirectory directory;
    ScanPlotFile(test::Demo("DEMO.PLT"), directory);
    GraphicsDefaults defaults;
    int blocks = 0;
    ReadGraphicsDefaults(test::Demo("GRFDEF.PAR"), directory.figCount, defaults, messages, blocks);
    DemoFigure demo;
    EXPECT_TRUE(LoadFigure(test::Demo("DEMO.PLT"), f, directory, defaults, demo.figure, messages));
    demo.defaults = defaults.figures[f];
    return demo;
}

// Each figure's top and bottom titles are texts of the SVG and of the PDF (as poppler reads
// them), and a line without symbols inside the plot area is one polyline of all its points in
// both: figure 1's long-dash surge line and figure 9's dotted polar base circle.
TEST(ExportTest, SvgAndPdfHoldTheTitlesAndEveryPointOfALine) {
    ASSERT_EQ(Shell("command -v pdftotext > /dev/null && command -v qpdf > /dev/null"), 0)
        << "pdftotext or qpdf is missing: install the Debian packages poppler-utils and qpdf";
    const struct { int figure, line; } cases[] = {{1, 6}, {9, 3}};
    test::TempDir dir;
    ASSERT_EQ(Export(dir.path(), "svg"), 0);
    ASSERT_EQ(Export(dir.path(), "pdf"), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE("figure " + std::to_string(c.figure));
        const DemoFigure demo = LoadDemoFigure(c.figure);
        const int points = demo.figure.linePoints[c.line];
        const std::string n = std::to_string(c.figure);
        const std::string svg = ReadAll(dir.path() / ("FIGURE" + n + ".svg"));
        const fs::path pdf = dir.path() / ("FIGURE" + n + ".pdf");
        ASSERT_EQ(Shell("pdftotext '" + pdf.string() + "' '" + pdf.string() + ".txt'"), 0);
        const std::string pdfText = ReadAll(pdf.string() + ".txt");
        for (const std::string& title : {demo.figure.figTopTitle, demo.figure.figBottomTitle}) {
            EXPECT_NE(svg.find(">" + title + "</text>"), std::string::npos) << title;
            EXPECT_NE(pdfText.find(title + "\n"), std::string::npos) << title;
        }

        std::multiset<int> svgPolylines;
        const std::regex polyline(R"re(<polyline[^>]*points="([^"]*)")re");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polyline);
             it != std::sregex_iterator(); ++it) {
            std::istringstream pairs((*it)[1]);
            svgPolylines.insert(static_cast<int>(std::distance(
                std::istream_iterator<std::string>(pairs), std::istream_iterator<std::string>())));
        }
        EXPECT_EQ(svgPolylines.count(points), 1u) << points << " points";

        // In the PDF's drawing: "x y m", then "x y l" for each further point, then "S".
        ASSERT_EQ(Shell("qpdf --stream-data=uncompress '" + pdf.string() + "' '" + pdf.string() +
                        ".plain'"),
                  0);
        std::istringstream drawing(ReadAll(pdf.string() + ".plain"));
        std::multiset<int> pdfPaths;
        int run = 0;
        for (std::string op; std::getline(drawing, op);) {
            if (op.ends_with(" m")) {
                run = 1;
            } else if (run > 0 && op.ends_with(" l")) {
                ++run;
            } else {
                if (run > 0 && op == "S") pdfPaths.insert(run);
                run = 0;
            }
        }
        EXPECT_EQ(pdfPaths.count(points), 1u) << points << " points";
    }
}

// The printed page's ink on the PNG and on poppler's picture of the PDF, in pixels with y down:
// the page and plot rectangles of CONFIGW.PLT (percent of the paper, then of the page) hold
// every mark, and figure 1's solid circles (line 1) stand at their data points.
TEST(ExportTest, PngAndPdfHaveInkWhereTheFigureIsAndNoneOutsideThePage) {
    ASSERT_EQ(Shell("command -v pdftoppm > /dev/null"), 0)
        << "pdftoppm is not installed: install the Debian package poppler-utils";
    test::TempDir dir;
    ASSERT_EQ(Export(dir.path(), "png", "--figure 1"), 0);
    ASSERT_EQ(Export(dir.path(), "pdf", "--figure 1"), 0);
    PltSettings plt;
    ReadPltSettings(test::Demo("CONFIGW.PLT"), plt);
    const DemoFigure demo = LoadDemoFigure(1);
    const GrfFigure& axes = demo.defaults;
    ASSERT_EQ(axes.grfIfAuto, 0); // fixed limits: the data points' places follow from them
    const QImage pictures[] = {
        QImage(QString::fromStdString((dir.path() / "FIGURE1.png").string())),
        test::RasterPdf(dir.path() / "FIGURE1.pdf", 75)};
    for (const QImage& page : pictures) {
        ASSERT_FALSE(page.isNull());
        SCOPED_TRACE(std::to_string(page.width()) + " x " + std::to_string(page.height()));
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
        const auto xs = demo.figure.LineX(1), ys = demo.figure.LineY(1);
        for (std::size_t p = 0; p < xs.size(); ++p) {
            const double x =
                plotLeft + plotWidth * (xs[p] - axes.grfXMin) / (axes.grfXMax - axes.grfXMin);
            const double y =
                plotTop + plotHeight * (axes.grfYMax - ys[p]) / (axes.grfYMax - axes.grfYMin);
            EXPECT_TRUE(ink(static_cast<int>(x), static_cast<int>(y)))
                << "no solid circle at point " << p + 1 << " (" << xs[p] << ", " << ys[p] << ")";
        }
    }
}

// The PNG and the SVG say which figure of which plot file they hold, titled by its top title;
// the PNG is at the resolution asked for.
TEST(ExportTest, FilesSayWhichFigureTheyHoldAndThePngItsResolution) {
    test::TempDir dir;
    ASSERT_EQ(Export(dir.path(), "png", "--figure 1 --dpi 300"), 0);
    ASSERT_EQ(Export(dir.path(), "svg", "--figure 1"), 0);
    const std::vector<test::PngChunk> chunks = test::PngChunks(dir.path() / "FIGURE1.png");
    EXPECT_EQ(test::PngText(chunks, "Title"), "Centrifugal Compressor Map");
    EXPECT_EQ(test::PngText(chunks, "Description"), "Figure 1 of DEMO.PLT");
    const QImage png(QString::fromStdString((dir.path() / "FIGURE1.png").string()));
    EXPECT_EQ(png.width(), 2550); // Letter at 300 dots an inch
    EXPECT_EQ(png.dotsPerMeterX(), 11811);
    EXPECT_NE(ReadAll(dir.path() / "FIGURE1.svg")
                  .find("<title>Centrifugal Compressor Map</title>\n"
                        "<desc>Figure 1 of DEMO.PLT</desc>\n"),
              std::string::npos);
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

// A plot file and graphics defaults written on Windows (tests/fixtures/cp1252): their titles,
// caption and key text are code page 1252 bytes. Every character arrives: in the SVG and the
// PDF as itself, on the plotter as the file's own bytes, in --list as UTF-8. The byte the code
// page leaves undefined is a control character: a blank on paper, escaped in --list.
TEST(ExportTest, TextsWrittenOnWindowsArriveInEveryOutput) {
    ASSERT_EQ(Shell("command -v pdftotext > /dev/null"), 0)
        << "pdftotext is missing: install the Debian package poppler-utils";
    test::TempDir dir;
    for (const char* name : {"CONFIG.DAT", "CONFIGW.PLT", "CONFIGW.POL"})
        fs::copy_file(test::Demo(name), dir.path() / name);
    for (const char* name : {"WINDOWS.PLT", "GRFDEF.PAR"})
        fs::copy_file(test::Fixture(std::string("cp1252/") + name), dir.path() / name);
    const std::string run =
        "cd '" + dir.path().string() + "' && '" CURVISTA_BINARY "' --plot-file WINDOWS.PLT ";
    ASSERT_EQ(Shell(run + "--list > listed.txt"), 0);
    EXPECT_EQ(ReadAll(dir.path() / "listed.txt"),
              "1\t0\t0\t9\t2\tMessreihe \xE2\x80\x9EM\xC3\xBCnchen\xE2\x80\x9C\\xc2\\x81\n");
    for (const char* format : {"svg", "pdf", "hpgl"})
        ASSERT_EQ(Shell(run + "--export " + format + " --paper letter 2> stderr.txt"), 0) << format;
    EXPECT_EQ(ReadAll(dir.path() / "stderr.txt"), "");

    const std::string svg = ReadAll(dir.path() / "FIGURE1.svg");
    ASSERT_EQ(Shell("cd '" + dir.path().string() + "' && pdftotext FIGURE1.pdf"), 0);
    const std::string pdf = ReadAll(dir.path() / "FIGURE1.txt");
    for (const char* text : {"Druck „Kessel“ – 5 € … ‰", "• Messpunkte ™", "‘Ventil’ — Ärger Ÿ",
                             "‘Y’", "Messreihe „München“"}) {
        EXPECT_NE(svg.find(std::string(">") + text), std::string::npos) << text;
        EXPECT_NE(pdf.find(text), std::string::npos) << text;
    }
    // The y-axis title's words one below the other, the bottom title's control a blank.
    EXPECT_NE(svg.find(">Maß </text>"), std::string::npos);
    EXPECT_NE(svg.find(">Messreihe „München“ </text>"), std::string::npos);

    const std::string hp = ReadAll(dir.path() / "FIGURE1.HP");
    for (const char* label :
         {"Druck \x84Kessel\x93 \x96 5 \x80 \x85 \x89", "Ma\xDF \x91Y\x92",
          "Messreihe \x84M\xFCnchen\x93\x81", "\x91Ventil\x92 \x97 \xC4rger \x9F"})
        EXPECT_NE(hp.find(std::string("LB") + label + "\x03\r\n"), std::string::npos) << label;
}

// A figure that cannot be drawn in full (here its IFAUTO has no meaning, so it is drawn
// without its data) fails its export, and the good file of the run before stays as it was, in
// every format.
TEST(ExportTest, AFigureNotDrawnInFullLeavesTheOldFile) {
    test::TempDir dir;
    test::CopyDemo(dir.path());
    const fs::path out = dir.path() / "out";
    fs::create_directory(out);
    for (const char* format : {"hpgl", "pdf", "svg", "png"}) {
        SCOPED_TRACE(format);
        const std::string run = "'" CURVISTA_BINARY "' --workdir '" + dir.path().string() +
                                "' --export " + format + " --figure 1 --paper letter --output '" +
                                out.string() + "' 2> '" + (out / "stderr.txt").string() + "'";
        ASSERT_EQ(Shell("cp '" CURVISTA_DEMO "/GRFDEF.PAR' '" + dir.path().string() + "'"), 0);
        ASSERT_EQ(Shell(run), 0);
        const std::string file =
            std::string("FIGURE1.") + (std::string(format) == "hpgl" ? "HP" : format);
        const std::string good = ReadAll(out / file);
        // Figure 1's IFAUTO (the block's first value line) becomes 7.
        ASSERT_EQ(Shell("sed -i '19s/^0, 0/0, 7/' '" + (dir.path() / "GRFDEF.PAR").string() + "'"),
                  0);
        EXPECT_EQ(Shell(run), 1);
        EXPECT_NE(ReadAll(out / "stderr.txt").find("Figure 1 is drawn without its data"),
                  std::string::npos)
            << ReadAll(out / "stderr.txt");
        EXPECT_EQ(ReadAll(out / file), good);
    }
}

} // namespace
} // namespace curvista
