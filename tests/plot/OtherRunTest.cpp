// Another run's figure drawn beneath a figure: the window over both, the muted lines first and
// thinner on every surface, the key entries marked with the run's name, and what does not match.

#include "plot/DrawLayout.h"
#include "plot/LayOutFigure.h"
#include "plot/PaperBackend.h"
#include "plot/PaperProfile.h"
#include "plot/ScreenBackend.h"
#include "plot/ScreenProfile.h"
#include "render/PageGeometry.h"
#include "render/PainterCanvas.h"
#include "render/Palette.h"
#include "render/PdfCanvas.h"
#include "render/SvgCanvas.h"

#include "Pictures.h"
#include "RecordingCanvas.h"
#include "TestFiles.h"
#include "app/Gui.h"

#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace curvista {
namespace {

using test::RecordingCanvas;
using test::RecordingPage;

void AddLine(LoadedFigure& figure, const std::vector<std::pair<float, float>>& points) {
    if (figure.lineOffsets.empty()) figure.lineOffsets.push_back(0);
    ++figure.lineCount;
    figure.linePoints.push_back(static_cast<int>(points.size()));
    for (const auto& [x, y] : points) {
        figure.x.push_back(x);
        figure.y.push_back(y);
    }
    figure.lineOffsets.push_back(static_cast<std::int64_t>(figure.x.size()));
}

// Figure 1 of this run with two lines (symbols 2 and 0) in colours 1 and 4 between 10 and 40,
// and the other run's figure, whose points are made per test.
struct Runs {
    PltSettings plt;
    PolSettings pol;
    GraphicsDefaults defaults;
    LoadedFigure figure, there;
    FigureTexts texts;
    OtherRunFigure other{"RUN2", &there};
    test::RecordingMessages messages;
    RecordingCanvas printer;
    RecordingPage page;

    Runs() {
        ReadPltSettings(test::Demo("CONFIGW.PLT"), plt);
        ReadPolSettings(test::Demo("CONFIGW.POL"), pol);
        defaults.figures.resize(1);
        GrfFigure& g = defaults.figures[1];
        g.grfXMax = g.grfYMax = 100;
        g.grfXMajor = g.grfYMajor = 2;
        g.lines = {GrfLine{1, 0, 2, "speed"}, GrfLine{4, 1, 0, "surge"}};
        g.grfLineCount = defaults.grfMaxLines = 2;
        texts.keys.push_back("speed");
        texts.keys.push_back("surge");
        AddLine(figure, {{10, 10}, {20, 20}, {30, 30}});
        AddLine(figure, {{10, 40}, {40, 40}});
    }

    FigureInputs Inputs(const OtherRunFigure* with, const GrfFigure* scaling = nullptr) const {
        return {plt, pol, 1, figure, defaults, texts, false, 0, scaling, with};
    }
    FigureLayout OnPaper(const OtherRunFigure* with, bool inColour) {
        printer.calls.clear();
        FigureLayout layout =
            LayOutFigure(Inputs(with), PaperProfile(printer, 12240, 15840), messages);
        PaperBackend backend(printer, 12240, 15840, inColour);
        DrawLayout(layout, backend);
        return layout;
    }
    FigureLayout OnScreen(const OtherRunFigure* with) {
        FigureLayout layout = LayOutFigure(Inputs(with), ScreenProfile(page), messages);
        ScreenBackend backend(page);
        DrawLayout(layout, backend);
        return layout;
    }
};

// The index of the first call that ends with the text, or calls.size().
std::size_t FirstEndingWith(const std::vector<std::string>& calls, const std::string& text) {
    return static_cast<std::size_t>(
        std::ranges::find_if(calls, [&](const std::string& c) { return c.ends_with(text); }) -
        calls.begin());
}

TEST(OtherRunTest, WindowCoversBothRunsUnlessTheScalingIsFixed) {
    struct Case {
        const char* what;
        int ifAuto;
        bool zoomed;
        bool covers; // the window reaches the other run's highest point
    };
    for (const Case& c : {Case{"automatic", 1, false, true}, Case{"automatic y", 3, false, true},
                          Case{"fixed limits", 0, false, false}, Case{"zoomed", 1, true, false}}) {
        Runs r;
        r.defaults.figures[1].grfIfAuto = c.ifAuto;
        AddLine(r.there, {{10, 10}, {30, 480}});
        GrfFigure zoom = r.defaults.figures[1];
        zoom.grfIfAuto = 0;
        zoom.grfXMax = zoom.grfYMax = 50;
        const GrfFigure* scaling = c.zoomed ? &zoom : nullptr;
        const FigureLayout alone = LayOutFigure(r.Inputs(nullptr, scaling),
                                                PaperProfile(r.printer, 12240, 15840), r.messages);
        const FigureLayout both = LayOutFigure(r.Inputs(&r.other, scaling),
                                               PaperProfile(r.printer, 12240, 15840), r.messages);
        EXPECT_LT(alone.window.yHigh, 480) << c.what;
        EXPECT_EQ(both.window.yHigh >= 480, c.covers) << c.what;
        if (!c.covers) {
            EXPECT_EQ(both.window.yHigh, alone.window.yHigh) << c.what;
        }
        EXPECT_EQ(both.window.xHigh, alone.window.xHigh) << c.what;
    }
}

TEST(OtherRunTest, MutedLinesComeFirstAndTheirKeyIsMarked) {
    Runs r;
    AddLine(r.there, {{12, 12}, {22, 22}, {32, 32}});
    AddLine(r.there, {{12, 44}, {44, 44}});
    // Without colour the other run is light grey, in colour a tint of each line's colour; the
    // figure's own lines keep their ink.
    struct Case {
        bool inColour;
        std::string first, second, own;
    };
    for (const Case& c :
         {Case{false, "#c0c0c0", "#c0c0c0", ""}, Case{true, "#7f7fbf", "#bf7f7f", " #000080"}}) {
        const FigureLayout layout = r.OnPaper(&r.other, c.inColour);
        ASSERT_TRUE(layout.other);
        EXPECT_EQ(layout.other->lineCount, 2);
        EXPECT_EQ(layout.other->note, "");
        // Every muted segment comes before the figure's own first one.
        const auto lines = r.printer.Only("line");
        const DeviceRect& p = layout.plot;
        auto onPlot = [&](float x, float y) {
            const PagePoint q = OnRect(p, x, y);
            return test::Num(q.x) + " " + test::Num(q.y);
        };
        const std::string ownFirst = "line " + onPlot(10, 10) + " " + onPlot(20, 20) + c.own;
        const auto own = std::find(lines.begin(), lines.end(), ownFirst);
        ASSERT_NE(own, lines.end()) << ownFirst;
        for (const std::string& ink : {c.first, c.second}) {
            const auto muted = std::find_if(lines.rbegin(), lines.rend(),
                                            [&](const auto& l) { return l.ends_with(ink); });
            ASSERT_NE(muted, lines.rend()) << ink;
            // base() is just after the muted segment found.
            EXPECT_LE(std::distance(lines.begin(), muted.base()), std::distance(lines.begin(), own))
                << ink << ": the other run is drawn beneath";
        }
        // The key: the figure's entry, then the other run's below it with the marked text.
        ASSERT_EQ(layout.key.size(), 1u);
        ASSERT_EQ(layout.other->key.size(), 1u);
        EXPECT_EQ(layout.other->key[0].text.text, "speed (RUN2)");
        EXPECT_LT(layout.other->key[0].y, layout.key[0].y);
        const auto prints = r.printer.Only("print");
        EXPECT_LT(FirstEndingWith(prints, " speed (RUN2)"), prints.size());
    }

    // The screen: the muted lines first on the picture, and the key controls after the figure's
    // with the marked texts and muted samples.
    const FigureLayout screen = r.OnScreen(&r.other);
    ASSERT_TRUE(screen.screen);
    ASSERT_EQ(screen.screen->key.size(), 2u);
    EXPECT_FALSE(screen.screen->key[0].otherRun);
    EXPECT_TRUE(screen.screen->key[1].otherRun);
    EXPECT_EQ(r.page.keyTexts, (std::map<int, std::string>{{0, "speed"}, {1, "speed (RUN2)"}}));
    EXPECT_EQ(r.page.keyLines, (std::map<int, int>{{0, 1}, {1, 0}})); // not the line's to edit
    EXPECT_GT(screen.screen->key[1].picture.Top, screen.screen->key[0].picture.Top);
    const auto plotted = r.page.plotCanvas.Only("line");
    const auto mutedOnScreen = FirstEndingWith(plotted, "#7f7fbf");
    EXPECT_LT(mutedOnScreen, FirstEndingWith(plotted, "#000080"));
    const auto sample = r.page.keyCanvas[1].Only("circle");
    ASSERT_FALSE(sample.empty());
    EXPECT_TRUE(sample.front().ends_with("#7f7fbf")) << sample.front();
    // The other run's sample thinner, as its symbols are; the figure's as wide as its own.
    EXPECT_EQ(r.page.keyCanvas[1].Only("thin"), std::vector<std::string>{"thin 1"});
    EXPECT_EQ(r.page.keyCanvas[0].Only("thin"), std::vector<std::string>{"thin 0"});

    // Without another run nothing of it is laid out.
    EXPECT_FALSE(r.OnPaper(nullptr, true).other);
}

namespace fs = std::filesystem;

// A sheet of 4 x 3 inches, small enough for a picture at 600 dots an inch.
constexpr double kSheetWidth = 4 * 1440, kSheetHeight = 3 * 1440;
// PDF and SVG pages are looked at as poppler and librsvg draw them at this resolution.
constexpr int kFileDpi = 300;

// A compared figure as a surface draws it, and where a point of its plot area (in percent)
// lands on the picture.
struct Picture {
    QImage image;
    std::function<QPointF(float, float)> at;
};

FigureLayout DrawOnSheet(Runs& r, Canvas& canvas) {
    FigureLayout layout = LayOutFigure(r.Inputs(&r.other),
                                       PaperProfile(canvas, kSheetWidth, kSheetHeight), r.messages);
    PaperBackend backend(canvas, kSheetWidth, kSheetHeight, true);
    DrawLayout(layout, backend);
    return layout;
}

Picture OfSheet(QImage image, const DeviceRect& plot, double dpi) {
    return {std::move(image), [plot, dpi](float x, float y) {
                const PagePoint p = OnRect(plot, x, y);
                return QPointF(p.x * dpi / 1440, (kSheetHeight - p.y) * dpi / 1440);
            }};
}

QImage WhiteImage(int width, int height, double dpi) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

// The page window's plot picture on a screen of that scale: lines as many pixels wide.
Picture OnScreen(Runs& r, double scale) {
    struct Page : test::RecordingPage {
        Canvas* canvas = nullptr;
        Canvas& PlotCanvas() override { return *canvas; }
    };
    QImage image =
        WhiteImage(static_cast<int>(800 * scale), static_cast<int>(600 * scale), 96 * scale);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PainterCanvas canvas(painter, scale);
        Page page;
        page.canvas = &canvas;
        const FigureLayout layout =
            LayOutFigure(r.Inputs(&r.other), ScreenProfile(page), r.messages);
        ScreenBackend backend(page);
        DrawLayout(layout, backend);
    }
    const double w = image.width(), h = image.height();
    return {std::move(image),
            [w, h](float x, float y) { return QPointF(x / 100.0 * w, (1 - y / 100.0) * h); }};
}

// A PNG page: lines a 150th of an inch wide, level ones on whole pixels.
Picture OnPng(Runs& r, int dpi) {
    QImage image = WhiteImage(static_cast<int>(kSheetWidth * dpi / 1440),
                              static_cast<int>(kSheetHeight * dpi / 1440), dpi);
    FigureLayout layout;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PainterCanvas canvas(painter, std::max(1.0, dpi / 150.0), true);
        layout = DrawOnSheet(r, canvas);
    }
    return OfSheet(std::move(image), layout.plot, dpi);
}

// The printer, printing into a file.
Picture OnPrinter(Runs& r, const fs::path& dir) {
    const fs::path path = dir / "printer.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path.string()));
    printer.setFullPage(true);
    printer.setPageLayout(FullPageLayout(Paper{kSheetWidth, kSheetHeight}));
    FigureLayout layout;
    {
        QPainter painter(&printer);
        painter.setRenderHint(QPainter::Antialiasing);
        PainterCanvas canvas(painter, std::max(1.0, printer.logicalDpiX() / 150.0));
        layout = DrawOnSheet(r, canvas);
    }
    return OfSheet(test::RasterPdf(path, kFileDpi), layout.plot, kFileDpi);
}

Picture AsPdf(Runs& r, const fs::path& dir) {
    const fs::path path = dir / "page.pdf";
    FigureLayout layout;
    {
        OutputFile file(path.string());
        PdfCanvas canvas(file, static_cast<int>(kSheetWidth * 1200 / 1440),
                         static_cast<int>(kSheetHeight * 1200 / 1440), 1200, 1200 / 150.0);
        layout = DrawOnSheet(r, canvas);
        canvas.End();
        file.Commit();
    }
    return OfSheet(test::RasterPdf(path, kFileDpi), layout.plot, kFileDpi);
}

Picture AsSvg(Runs& r, const fs::path& dir) {
    const fs::path path = dir / "page.svg";
    FigureLayout layout;
    {
        OutputFile file(path.string());
        const auto canvas = SvgPageOf(Paper{kSheetWidth, kSheetHeight},
                                      [&file](std::string_view bytes) { file.Write(bytes); });
        layout = DrawOnSheet(r, *canvas);
        canvas->End();
        file.Commit();
    }
    return OfSheet(test::RasterSvg(path, kFileDpi), layout.plot, kFileDpi);
}

// How much of the way from white to the ink of colour 1 the pixel is (by its red channel).
double Cover(const QImage& image, int x, int y, bool muted) {
    const int ink = muted ? MutedColor(1, true).red() : PaletteColor(1).red();
    return (255.0 - qRed(image.pixel(x, y))) / (255 - ink);
}

// The ink across the picture's column at x within reach pixels of y: a level line's width
// there, in pixels.
double InkAcross(const QImage& image, const QPointF& at, int reach, bool muted) {
    const int x = static_cast<int>(at.x()), y = static_cast<int>(at.y());
    double ink = 0;
    for (int row = y - reach; row <= y + reach; ++row)
        ink += Cover(image, x, row, muted);
    return ink;
}

// The figure's two lines level, both in colour 1, and the other run's the same 40 % higher: a
// solid one with a ring at each end, and a dashed one.
void LevelLines(Runs& r) {
    r.figure = LoadedFigure{};
    r.defaults.figures[1].lines[1].grfLineColor = 1;
    AddLine(r.figure, {{10, 15}, {90, 15}});
    AddLine(r.figure, {{10, 35}, {90, 35}});
    AddLine(r.there, {{10, 55}, {90, 55}});
    AddLine(r.there, {{10, 75}, {90, 75}});
}

// Every surface draws the other run's lines and symbols thinner than the figure's own: half as
// wide where the figure's are wider than a pixel, never thinner than one, with dashes as long.
TEST(OtherRunTest, TheOtherRunIsThinnerOnEverySurface) {
    test::EnsureGui();
    test::TempDir dir;
    struct Case {
        const char* surface;
        std::function<Picture(Runs&)> draw;
        double own, muted; // the lines' widths in pixels of the picture
    };
    const Case cases[] = {
        {"page window at 96 dpi", [](Runs& r) { return OnScreen(r, 1); }, 1, 1},
        {"page window at 192 dpi", [](Runs& r) { return OnScreen(r, 2); }, 2, 1},
        {"png at 150 dpi", [](Runs& r) { return OnPng(r, 150); }, 1, 1},
        {"png at 300 dpi", [](Runs& r) { return OnPng(r, 300); }, 2, 1},
        {"png at 600 dpi", [](Runs& r) { return OnPng(r, 600); }, 4, 2},
        {"printer", [&](Runs& r) { return OnPrinter(r, dir.path()); }, 2, 1},
        {"pdf", [&](Runs& r) { return AsPdf(r, dir.path()); }, 2, 1},
        {"svg", [&](Runs& r) { return AsSvg(r, dir.path()); }, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        Runs r;
        LevelLines(r);
        const Picture p = c.draw(r);
        ASSERT_FALSE(p.image.isNull());
        const int reach = static_cast<int>(c.own) + 3;
        // The solid lines, across the middle of the plot.
        EXPECT_NEAR(InkAcross(p.image, p.at(50, 15), reach, false), c.own, 0.25);
        EXPECT_NEAR(InkAcross(p.image, p.at(50, 55), reach, true), c.muted, 0.25);
        // The rings at the lines' right ends, by all the ink around them.
        const double half = p.at(94, 0).x() - p.at(90, 0).x();
        auto inkAround = [&](float y, bool muted) {
            const QPointF centre = p.at(90, y);
            double ink = 0;
            for (int x = static_cast<int>(centre.x() - half); x <= centre.x() + half; ++x)
                for (int row = static_cast<int>(centre.y() - half); row <= centre.y() + half; ++row)
                    ink += Cover(p.image, x, row, muted);
            return ink;
        };
        EXPECT_NEAR(inkAround(55, true) / inkAround(15, false), c.muted / c.own, 0.1);
        // The dashed lines: as many dashes along the same length.
        auto dashes = [&](float y, bool muted) {
            int count = 0;
            bool inDash = false;
            for (int x = static_cast<int>(p.at(20, y).x()); x < p.at(80, y).x(); ++x) {
                const bool ink = InkAcross(p.image, QPointF(x, p.at(20, y).y()), reach, muted) >
                                 0.5 * (muted ? c.muted : c.own);
                count += ink && !inDash ? 1 : 0;
                inDash = ink;
            }
            return count;
        };
        const int ownDashes = dashes(35, false);
        EXPECT_GT(ownDashes, 10);
        EXPECT_NEAR(dashes(75, true), ownDashes, 1);
    }
}

TEST(OtherRunTest, WhatDoesNotMatchIsSaidAndTheMatchingLinesAreDrawn) {
    struct Case {
        const char* what;
        int otherLines; // -1: the other run lacks the figure
        int drawn;
        std::string note;
    };
    for (const Case& c :
         {Case{"same lines", 2, 2, ""},
          Case{"lacking", -1, 0, "Figure 1 is not in RUN2: it is drawn alone."},
          Case{"fewer", 1, 1, "Figure 1 has 2 lines here and 1 in RUN2: line 1 is compared."},
          Case{"more", 3, 2, "Figure 1 has 2 lines here and 3 in RUN2: lines 1 to 2 are compared."},
          Case{"none", 0, 0,
               "Figure 1 has 2 lines here and 0 in RUN2: none of them are compared."}}) {
        Runs r;
        r.there.lineOffsets.push_back(0);
        for (int l = 1; l <= c.otherLines; ++l)
            AddLine(r.there, {{60, 60}, {70, 70}});
        if (c.otherLines < 0) r.other.figure = nullptr;
        const FigureLayout layout = r.OnPaper(&r.other, false);
        ASSERT_TRUE(layout.other) << c.what;
        EXPECT_EQ(layout.other->note, c.note) << c.what;
        EXPECT_EQ(layout.other->lineCount, c.drawn) << c.what;
        const auto muted = r.printer.Only("line");
        EXPECT_EQ(std::count_if(muted.begin(), muted.end(),
                                [](const std::string& l) { return l.ends_with("#c0c0c0"); }),
                  c.drawn)
            << c.what;
        EXPECT_TRUE(r.messages.warnings.empty()) << c.what << ": the caller shows the note";
    }
}

TEST(OtherRunTest, RunNameIsTheDirectoryOrTheFileBesideThePlotFile) {
    const std::string here = (fs::path("runs") / "new" / "RES.PLT").string();
    EXPECT_EQ(RunName(here, (fs::path("runs") / "old" / "RES.PLT").string()), "old");
    EXPECT_EQ(RunName(here, (fs::path("runs") / "new" / "RES2.PLT").string()), "RES2.PLT");
    EXPECT_EQ(RunName(here, "/RES.PLT"), "RES.PLT");
}

} // namespace
} // namespace curvista
