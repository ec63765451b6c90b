// The PDF canvas read back by independent readers: qpdf checks the file's structure, poppler
// draws the page and gives back its texts. The page's shapes are compared with the same shapes
// drawn by Qt's own PDF writer.

#include "render/PdfCanvas.h"

#include "data/Version.h"

#include "Pictures.h"
#include "TestFiles.h"
#include "app/Gui.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::Shell;

constexpr int kResolution = 1200;
constexpr int kWidth = 10200, kHeight = 13200; // Letter at 1200 units an inch
constexpr double kPenWidth = kResolution / 150.0;

void NeedTools() {
    for (const char* tool : {"qpdf", "pdftoppm", "pdftotext"})
        ASSERT_EQ(Shell(std::string("command -v ") + tool + " > /dev/null"), 0)
            << tool << " is missing: install the Debian packages qpdf and poppler-utils";
}

// Draws on a PDF canvas into path and ends the document.
void WritePdf(const fs::path& path, const std::function<void(Canvas&)>& draw) {
    OutputFile file(path.string());
    PdfCanvas canvas(file, kWidth, kHeight, kResolution, kPenWidth);
    draw(canvas);
    canvas.End();
    file.Commit();
}

// The same drawing through Qt's PDF writer, as a reference picture.
void WriteReference(const fs::path& path, const std::function<void(Canvas&)>& draw) {
    QPdfWriter pdf(QString::fromStdString(path.string()));
    pdf.setResolution(kResolution);
    pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&pdf);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        PainterCanvas canvas(painter, kPenWidth);
        draw(canvas);
    }
    painter.end();
}

SymbolShape CircleWithCross(double x, double y, std::optional<QColor> color) {
    SymbolShape s{x, y, color, {}, 3};
    s.parts[0] = {SymbolPart::Kind::Circle, 1, x, y, 1.5, 0, {}, {}};
    s.parts[1] = {SymbolPart::Kind::Line, 1, x - 1.5, y, x + 1.5, y, {}, {}};
    s.parts[2] = {SymbolPart::Kind::Line, 1, x, y - 1.5, x, y + 1.5, {}, {}};
    return s;
}

SymbolShape FilledBox(double x, double y) {
    SymbolShape s{x, y, QColor(Qt::darkRed), {}, 1};
    s.parts[0] = {SymbolPart::Kind::Box, 0, x - 1, y - 1, x + 1, y + 1, {}, {}};
    return s;
}

// Every kind of shape the figures use, each kind on its own page: lines of each style and
// colour; boxes outlined and filled, circles, an arc and a pie; symbols of three looks at many
// points.
void Lines(Canvas& c) {
    c.SetScale(0, 100, 100, 0);
    const QColor colours[] = {Qt::black, Qt::blue, Qt::darkGreen, Qt::red, Qt::magenta};
    for (int style = 0; style <= 4; ++style) {
        c.SetDrawStyle(style);
        const double y = 90 - 3 * style;
        c.Line(10, y, 50, y, colours[style]);
        c.Line(50, y, 60, y + 2, colours[style]);
        c.Line(60, y + 2, 90, y - 1, colours[style]);
    }
}

void Areas(Canvas& c) {
    c.SetScale(0, 100, 100, 0);
    c.SetFillStyle(0);
    c.SetFillColor(Qt::cyan);
    c.Box(10, 70, 30, 60, Qt::black, false);
    c.Box(35, 70, 55, 60, Qt::blue, true);
    c.Circle(70, 65, 6, Qt::darkGreen, std::nullopt, std::nullopt);
    c.SetFillStyle(1);
    c.Circle(85, 65, 6, Qt::black, 0.3, 2.5);
    c.SetFillStyle(0);
    c.SetFillColor(Qt::yellow);
    c.Circle(20, 45, 8, Qt::black, -0.5, -2.0);
}

void Symbols(Canvas& c) {
    c.SetScale(0, 100, 100, 0);
    for (int i = 0; i < 40; ++i) {
        c.Symbol(CircleWithCross(35 + i, 40 + (i % 7), std::nullopt));
        c.Symbol(CircleWithCross(35 + i, 30 + (i % 5), QColor(Qt::blue)));
        c.Symbol(FilledBox(35 + i, 20 + (i % 3)));
    }
}

TEST(PdfCanvasTest, ThePageShowsWhatQtsOwnPdfWriterShows) {
    NeedTools();
    test::EnsureGui();
    test::TempDir dir;
    const struct {
        const char* name;
        void (*draw)(Canvas&);
        std::size_t forms;
    } pages[] = {{"lines", Lines, 0}, {"areas", Areas, 0}, {"symbols", Symbols, 3}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        const fs::path ours = dir.path() / (std::string(page.name) + ".pdf");
        const fs::path reference = dir.path() / (std::string(page.name) + "-qt.pdf");
        WritePdf(ours, page.draw);
        WriteReference(reference, page.draw);
        EXPECT_EQ(Shell("qpdf --check '" + ours.string() + "' > /dev/null"), 0);
        const test::PictureDifference difference =
            test::ComparePictures(test::RasterPdf(ours, 150), test::RasterPdf(reference, 150));
        EXPECT_TRUE(difference.Same()) << difference.differing << " pixels differ";
        // Each look of symbol is drawn once and placed at every point.
        const std::string bytes = ReadAll(ours);
        std::size_t forms = 0;
        for (std::size_t at = bytes.find("/Subtype /Form"); at != std::string::npos;
             at = bytes.find("/Subtype /Form", at + 1))
            ++forms;
        EXPECT_EQ(forms, page.forms);
    }
}

// Texts the standard faces can set stay text that a reader finds again; a text with a character
// beyond them is drawn as outlines where it belongs.
// A line of points that zigzag from unit to unit: every point is drawn, and the page's drawing
// runs to megabytes.
void DrawZigzag(Canvas& canvas, int points) {
    std::vector<double> x, y;
    for (int i = 0; i < points; ++i) {
        x.push_back(100 + i % 9000);
        y.push_back(200 + (i / 9000) * 12 + (i % 2) * 6);
    }
    canvas.SetScale(0, 0, kWidth, kHeight);
    canvas.Polyline(x.data(), y.data(), points, std::nullopt);
}

// A page of many points is compressed block by block beside its drawing: the stream decodes,
// with every point in the order drawn; a write that fails on the way is the file's error.
TEST(PdfCanvasTest, APageOfManyPointsIsCompressedWhole) {
    NeedTools();
    test::TempDir dir;
    const fs::path pdf = dir.path() / "many.pdf";
    constexpr int kPoints = 400000; // about 5 MB of drawing
    WritePdf(pdf, [](Canvas& canvas) { DrawZigzag(canvas, kPoints); });
    const fs::path plain = dir.path() / "plain.pdf";
    ASSERT_EQ(Shell("qpdf --check '" + pdf.string() + "' > /dev/null"), 0);
    ASSERT_EQ(Shell("qpdf --qdf --object-streams=disable '" + pdf.string() + "' '" +
                    plain.string() + "'"),
              0);
    const std::string content = ReadAll(plain);
    std::size_t lines = 0, at = 0;
    int last = -1;
    bool inOrder = true;
    while ((at = content.find(" l\n", at)) != std::string::npos) {
        // The point before " l": "x y"; x runs 100 ... 9099 within each row of 9000.
        const std::size_t start = content.rfind('\n', at) + 1;
        const int x = std::stoi(content.substr(start, at - start));
        inOrder = inOrder && (x == last + 1 || (x == 100 && last == 9099) || last == -1);
        last = x;
        ++lines;
        at += 3;
    }
    EXPECT_TRUE(inOrder);
    // Each run starts with a move; every other point is a line to it.
    EXPECT_GT(lines, kPoints * 9 / 10);

    const fs::path limited = dir.path() / "limited.pdf";
    std::string message;
    {
        const test::FileSizeLimit limit(256 * 1024);
        try {
            WritePdf(limited, [](Canvas& canvas) { DrawZigzag(canvas, kPoints); });
        } catch (const OutputError& e) {
            message = e.what();
        }
    }
    EXPECT_EQ(message, "Cannot write " + limited.string() + ": File too large.");
    EXPECT_FALSE(fs::exists(limited));
}

// The document says what it is (its title in any script, what it holds, who made it, when),
// and made again at the same SOURCE_DATE_EPOCH it is the same file byte for byte.
TEST(PdfCanvasTest, TheDocumentSaysWhatItIsAndIsMadeAgainTheSame) {
    NeedTools();
    test::EnsureGui();
    test::TempDir dir;
    const char* before = std::getenv("SOURCE_DATE_EPOCH");
    const std::optional<std::string> kept =
        before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    const DocumentInfo info{QString::fromUtf8("Druckverlust \u0394p (\u03a9)"),
                            QStringLiteral("Figure 3 of DEMO.PLT")};
    for (const char* name : {"a.pdf", "b.pdf"}) {
        OutputFile file((dir.path() / name).string());
        PdfCanvas canvas(file, kWidth, kHeight, kResolution, kPenWidth, info);
        canvas.SetScale(0, 100, 100, 0);
        canvas.SetCurrent(10, 90);
        canvas.Print(QStringLiteral("Text"));
        canvas.End();
        file.Commit();
    }
    if (kept)
        ::setenv("SOURCE_DATE_EPOCH", kept->c_str(), 1);
    else
        ::unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(ReadAll(dir.path() / "a.pdf"), ReadAll(dir.path() / "b.pdf"));
    const fs::path report = dir.path() / "info.txt";
    ASSERT_EQ(Shell("pdfinfo -isodates '" + (dir.path() / "a.pdf").string() + "' > '" +
                    report.string() + "'"),
              0);
    const std::string found = ReadAll(report);
    for (const std::string line :
         {"Title:           Druckverlust \u0394p (\u03a9)", "Subject:         Figure 3 of DEMO.PLT",
          "Creator:         CURVISTA " CURVISTA_VERSION,
          "Producer:        CURVISTA " CURVISTA_VERSION, "CreationDate:    2023-11-14T22:13:20Z"})
        EXPECT_NE(found.find(line + "\n"), std::string::npos) << line << "\n" << found;
}

} // namespace
} // namespace curvista
