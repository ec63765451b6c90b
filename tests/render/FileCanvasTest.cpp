// Symbols that fall on the last one drawn are written once on the SVG and PDF pages: each page
// holds one symbol for each run of points on one unit, every symbol something else was drawn
// under or between, and shows what drawing every symbol shows (poppler and librsvg draw both).

#include "render/PdfCanvas.h"
#include "render/SvgCanvas.h"

#include "Pictures.h"
#include "TestFiles.h"
#include "app/Gui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::Shell;

constexpr int kSide = 2880; // a page two inches square, in twips
constexpr int kResolution = 1440;
constexpr double kPenWidth = kResolution / 150.0;
constexpr int kDpi = 300;

const QColor kRed(128, 0, 0), kBlue(0, 0, 255);

// A box filled in its colour, or without one drawn in black and filled in the fill colour.
SymbolShape FilledBox(double x, double y, std::optional<QColor> color) {
    SymbolShape s{x, y, color, {}, 1};
    s.parts[0] = {SymbolPart::Kind::Box, 0, x - 40, y - 40, x + 40, y + 40, {}, {}};
    return s;
}

SymbolShape Ring(double x, double y, const QColor& color) {
    SymbolShape s{x, y, color, {}, 1};
    s.parts[0] = {SymbolPart::Kind::Circle, 1, x, y, 40, 0, {}, {}};
    return s;
}

struct Drawn {
    int symbols = 0; // symbols asked for
    int shown = 0;   // of them, those that must be written
};

// Draws the page, each symbol through symbol: the canvas's own rule, or every one shape by
// shape for the reference.
Drawn DrawPage(Canvas& c, void (*symbol)(Canvas&, const SymbolShape&)) {
    c.SetScale(0, 0, kSide, kSide);
    Drawn drawn;
    auto put = [&](const SymbolShape& s, bool shows) {
        symbol(c, s);
        ++drawn.symbols;
        drawn.shown += shows ? 1 : 0;
    };
    // A line with a symbol at each point, drawn as a figure draws it (a symbol, then the
    // segment on to the next point): runs of 1 to 4 points within half a unit of one unit,
    // each run on another unit than the run before, but every third on the unit of the run
    // three before.
    std::vector<QPointF> points;
    std::vector<bool> firstOfRun;
    for (int k = 0; k < 60; ++k) {
        const double x = 400 + 150 * (k % 3), y = 300 + 200 * (k / 6);
        for (int j = 0; j <= (k * 7) % 4; ++j) {
            points.emplace_back(x + 0.2 * j - 0.3, y - 0.15 * j + 0.2);
            firstOfRun.push_back(j == 0);
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        put(FilledBox(points[i].x(), points[i].y(), kRed), firstOfRun[i]);
        if (i + 1 < points.size())
            c.Line(points[i].x(), points[i].y(), points[i + 1].x(), points[i + 1].y(), kRed);
    }
    // On one unit with something else between: another line's symbol, a line of another
    // colour through it, a black line through a box filled in another colour, a box and a
    // text over it. Each shows.
    put(FilledBox(1500, 500, kRed), true);
    put(Ring(1500, 500, kBlue), true);
    put(FilledBox(1500, 500, kRed), true);

    put(FilledBox(1800, 500, kRed), true);
    c.Line(1700, 480, 1900, 520, kBlue);
    put(FilledBox(1800, 500, kRed), true);

    c.SetFillStyle(0);
    c.SetFillColor(Qt::cyan);
    put(FilledBox(2100, 500, std::nullopt), true);
    c.Line(2000, 480, 2200, 520, std::nullopt);
    put(FilledBox(2100, 500, std::nullopt), true);

    put(FilledBox(2400, 500, kRed), true);
    c.Box(2380, 450, 2450, 550, kBlue, false);
    put(FilledBox(2400, 500, kRed), true);

    put(FilledBox(2400, 900, kRed), true);
    c.SetCurrent(2370, 880);
    c.Print("W");
    put(FilledBox(2400, 900, kRed), true);

    // A line of the symbol's colour away and back between two: the second adds nothing.
    put(FilledBox(1800, 900, kRed), true);
    c.Line(1800, 900, 2400, 1400, kRed);
    c.Line(2400, 1400, 1800, 900, kRed);
    put(FilledBox(1800, 900, kRed), false);
    return drawn;
}

void ByTheRule(Canvas& c, const SymbolShape& s) {
    c.Symbol(s);
}
void EveryOne(Canvas& c, const SymbolShape& s) {
    c.Canvas::Symbol(s);
}

struct Format {
    const char* name;
    // Draws the page into path with symbol.
    Drawn (*write)(const fs::path& path, void (*symbol)(Canvas&, const SymbolShape&));
    QImage (*raster)(const fs::path& path, int dpi);
    // The symbols the file holds.
    int (*symbols)(const fs::path& path);
};

int Count(const std::string& text, const std::string& word) {
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

const Format kFormats[] = {
    {"svg",
     [](const fs::path& path, void (*symbol)(Canvas&, const SymbolShape&)) {
         OutputFile file(path.string());
         SvgCanvas canvas([&file](std::string_view bytes) { file.Write(bytes); }, kSide, kSide,
                          kResolution, kPenWidth);
         const Drawn drawn = DrawPage(canvas, symbol);
         canvas.End();
         file.Commit();
         return drawn;
     },
     test::RasterSvg,
     [](const fs::path& path) {
         const std::string svg = ReadAll(path);
         // The symbols' boxes and rings, by their size.
         return Count(svg, "width=\"80\" height=\"80\"") + Count(svg, "r=\"40\"");
     }},
    {"pdf",
     [](const fs::path& path, void (*symbol)(Canvas&, const SymbolShape&)) {
         OutputFile file(path.string());
         PdfCanvas canvas(file, kSide, kSide, kResolution, kPenWidth);
         const Drawn drawn = DrawPage(canvas, symbol);
         canvas.End();
         file.Commit();
         return drawn;
     },
     test::RasterPdf,
     [](const fs::path& path) {
         // Each symbol places its look's form.
         const fs::path plain = path.string() + ".plain";
         EXPECT_EQ(Shell("qpdf --stream-data=uncompress '" + path.string() + "' '" +
                         plain.string() + "'"),
                   0);
         return Count(ReadAll(plain), " Do Q");
     }},
};

TEST(FileCanvasTest, ASymbolOnTheLastOneIsWrittenOnceWithTheSamePicture) {
    ASSERT_EQ(Shell("command -v qpdf > /dev/null && command -v pdftoppm > /dev/null && "
                    "command -v rsvg-convert > /dev/null"),
              0)
        << "install the Debian packages qpdf, poppler-utils and librsvg2-bin";
    test::EnsureGui();
    test::TempDir dir;
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.name);
        const fs::path ours = dir.path() / (std::string("ours.") + format.name);
        const fs::path every = dir.path() / (std::string("every.") + format.name);
        const Drawn drawn = format.write(ours, ByTheRule);
        format.write(every, EveryOne);
        ASSERT_GT(drawn.symbols, drawn.shown + 50); // the runs hold many points
        EXPECT_EQ(format.symbols(ours), drawn.shown);
        const test::PictureDifference difference =
            test::ComparePictures(format.raster(ours, kDpi), format.raster(every, kDpi));
        EXPECT_TRUE(difference.Same()) << difference.differing << " pixels differ";
    }
}

} // namespace
} // namespace curvista
