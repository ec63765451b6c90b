// The SVG canvas read back with an XML reader: the document, each primitive's element, the pen
// styles, text placement, escaping, the arc rule, and a failed write.

#include "render/SvgCanvas.h"

#include "TestFiles.h"
#include "app/Gui.h"
#include "render/OutputFile.h"

#include <QFile>
#include <QFontMetricsF>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;

constexpr int kWidth = 12240, kHeight = 15840; // Letter in twips
constexpr double kPi = std::numbers::pi;

// One element as the XML reader reports it: name is the qualified name, space the namespace URI,
// and text has its escapes already undone.
struct Element {
    std::string name, space;
    std::vector<std::pair<std::string, std::string>> attributes; // in document order
    std::string text;

    // A missing attribute gives an empty string, the same as one that is present but empty;
    // Canonical tells the two apart.
    std::string Attribute(const std::string& key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return v;
        return {};
    }
    // name key="value" ..., the attributes sorted, then the text after a colon.
    std::string Canonical() const {
        // Sorting a copy frees the expected strings from the order in which the canvas writes
        // attributes: a box reads height, width, x, y here whatever the document has. The member
        // itself stays in document order.
        auto sorted = attributes;
        std::sort(sorted.begin(), sorted.end());
        std::string out = name;
        for (const auto& [k, v] : sorted)
            out += " " + k + "=\"" + v + "\"";
        return text.empty() ? out : out + ": " + text;
    }
};

// Every element of the document, or a test failure naming where the XML is not well formed.
std::vector<Element> Parse(const std::string& bytes) {
    std::vector<Element> elements;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    // A stack of the elements not yet closed. It holds indices, not pointers, because elements may
    // reallocate as it grows.
    std::vector<std::size_t> open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            Element e{xml.qualifiedName().toString().toStdString(),
                      xml.namespaceUri().toString().toStdString(),
                      {},
                      {}};
            for (const QXmlStreamAttribute& a : xml.attributes())
                e.attributes.emplace_back(a.qualifiedName().toString().toStdString(),
                                          a.value().toString().toStdString());
            open.push_back(elements.size());
            elements.push_back(std::move(e));
            break;
        }
        case QXmlStreamReader::Characters:
            // Text goes to the innermost open element and is appended, since the reader may
            // deliver it in several pieces. Pieces of pure white space are skipped, so the line
            // breaks between elements don't become text of svg or g.
            if (!open.empty() && !xml.isWhitespace())
                elements[open.back()].text += xml.text().toString().toStdString();
            break;
        case QXmlStreamReader::EndElement:
            // The stack can't be empty here: the reader reports a mismatched end tag as an error,
            // not as an EndElement.
            open.pop_back();
            break;
        default:
            break;
        }
    }
    // An EXPECT, because the fatal ASSERT macros need a function returning void. After an error
    // the elements read so far are still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                                 << xml.lineNumber();
    return elements;
}

// A Letter page in twips, set up as the printer document sets it: one unit a twip, lines a
// 150th of an inch wide; the scale is the page itself, y down. The document shows `shown`, and
// says info about itself.
class Page {
public:
    // The canvas has no file of its own; its bytes go through the callback to file_. The 1440 is
    // units per inch, and 1440 / 150 gives the line width of 9.6.
    explicit Page(const QRectF& shown = {}, DocumentInfo info = {})
        : file_((dir_.path() / "page.svg").string()),
          canvas_([this](std::string_view bytes) { file_.Write(bytes); }, kWidth, kHeight, 1440,
                  9.6, shown, std::move(info)) {
        canvas_.SetScale(0, 0, kWidth, kHeight);
    }

    SvgCanvas& canvas() { return canvas_; }
    std::string Path() const { return (dir_.path() / "page.svg").string(); }

    // Ends the document and reads back every element.
    std::vector<Element> End() {
        // The order matters: End makes the canvas write what is left of the document, Commit then
        // finishes the file, and only after that is there a complete file to read under its final
        // name.
        canvas_.End();
        file_.Commit();
        bytes_ = ReadAll(Path());
        return Parse(bytes_);
    }
    // The drawn elements, the document and its group left out, canonical.
    std::vector<std::string> Drawn() {
        // Ends the document as well, so a test calls either this or End, once, after its drawing.
        // A title or desc element is not filtered out.
        std::vector<std::string> drawn;
        for (const Element& e : End())
            if (e.name != "svg" && e.name != "g") drawn.push_back(e.Canonical());
        return drawn;
    }
    // Empty until End or Drawn has run, as those read the file back.
    const std::string& bytes() const { return bytes_; }

private:
    // The order of the members is needed: file_ takes its path from dir_, and canvas_ writes
    // through file_. Destruction runs the other way, so the canvas goes before its file and the
    // file before its directory.
    test::TempDir dir_;
    OutputFile file_;
    SvgCanvas canvas_;
    std::string bytes_;
};

class SvgCanvasTest : public ::testing::Test {
protected:
    // Fonts and their metrics in Qt need a GUI application object, so it is made sure of before
    // the test body runs.
    void SetUp() override { test::EnsureGui(); }
};

TEST_F(SvgCanvasTest, DocumentIsWellFormedWithThePaperAsItsSize) {
    Page page;
    Canvas& c = page.canvas();
    c.Line(0, 0, 100, 100, std::nullopt);
    c.SetFillStyle(0);
    c.Box(10, 10, 20, 20, QColor(Qt::red), false);
    c.Circle(500, 500, 50, std::nullopt, -0.0, -kPi);
    c.SetCurrent(100, 100);
    c.Print("x < y & \"z\"");
    const std::vector<Element> elements = page.End();
    ASSERT_GE(elements.size(), 2u);
    EXPECT_EQ(elements[0].name, "svg");
    EXPECT_EQ(elements[0].Attribute("viewBox"), "0 0 12240 15840");
    // 12240 / 1440 is 8.5 inches, times 25.4 gives 215.9 mm; 15840 / 1440 is 11 inches, or 279.4
    // mm.
    EXPECT_EQ(elements[0].Attribute("width"), "215.9mm");
    EXPECT_EQ(elements[0].Attribute("height"), "279.4mm");
    for (const Element& e : elements)
        EXPECT_EQ(e.space, "http://www.w3.org/2000/svg") << e.name;
    // The group holds the default pen and no fill. Shapes inherit these, which is why the expected
    // elements in the other tests name just the attributes that differ.
    EXPECT_EQ(elements[1].Canonical(),
              "g fill=\"none\" fill-rule=\"evenodd\" stroke=\"#000000\" stroke-linecap=\"butt\" "
              "stroke-linejoin=\"bevel\" stroke-width=\"9.6\"");
    EXPECT_EQ(page.bytes().substr(0, 5), "<?xml");
    EXPECT_EQ(page.bytes().substr(page.bytes().size() - 7), "</svg>\n");
}

// The title and description come first in the document, escaped as texts are; a document
// without them has neither element.
TEST_F(SvgCanvasTest, TitleAndDescriptionOpenTheDocument) {
    Page page({}, {QStringLiteral("Flow <&> \"ratio\"\x01\u00e9"),
                   QStringLiteral("Figure 3 of R&D.PLT")});
    page.canvas().Line(0, 0, 100, 100, std::nullopt);
    const std::vector<Element> elements = page.End();
    ASSERT_GE(elements.size(), 4u);
    EXPECT_EQ(elements[1].Canonical(), "title: Flow <&> \"ratio\" \u00e9");
    EXPECT_EQ(elements[2].Canonical(), "desc: Figure 3 of R&D.PLT");
    EXPECT_EQ(elements[3].name, "g");
    // Checked on the raw bytes, since the reader has undone the escapes in the elements above. The
    // leading ">\n" ties the title to the end of the svg start tag, and the trailing "<g " puts
    // the drawing right after the description.
    EXPECT_NE(page.bytes().find(">\n<title>Flow &lt;&amp;&gt; &quot;ratio&quot; \u00e9</title>\n"
                                "<desc>Figure 3 of R&amp;D.PLT</desc>\n<g "),
              std::string::npos);

    // A null title must leave out the element altogether, not write an empty one, so desc moves up
    // to second place.
    Page untitled({}, {QString(), QStringLiteral("Figure 1 of A.PLT")});
    const std::vector<Element> described = untitled.End();
    ASSERT_GE(described.size(), 3u);
    EXPECT_EQ(described[1].Canonical(), "desc: Figure 1 of A.PLT");
    EXPECT_EQ(described[2].name, "g");
}

// A document of part of the page draws the whole page and shows the part at its own size.
TEST_F(SvgCanvasTest, ADocumentOfPartOfThePageShowsThatPart) {
    Page part(QRectF(1440, 720, 9360, 12960.5));
    Page whole;
    for (Page* page : {&part, &whole})
        page->canvas().Line(0, 0, 12000, 15000, std::nullopt);
    // Drawn also ends both documents, which is what fills the bytes() parsed on the next line.
    EXPECT_EQ(part.Drawn(), whole.Drawn());
    const Element svg = Parse(part.bytes()).at(0);
    EXPECT_EQ(svg.Attribute("viewBox"), "1440 720 9360 12960.5");
    // 9360 / 1440 is 6.5 inches, or 165.1 mm. The height of 12960.5 units comes to 228.6088 mm and
    // is written with six significant digits as 228.609.
    EXPECT_EQ(svg.Attribute("width"), "165.1mm");
    EXPECT_EQ(svg.Attribute("height"), "228.609mm");
}

// A drawing and the canonical elements it must give, in document order; an empty list means that
// nothing may be drawn.
struct PrimitiveCase {
    const char* what;
    std::function<void(Canvas&)> draw;
    std::vector<std::string> elements;
};

TEST_F(SvgCanvasTest, EachPrimitiveGivesItsElement) {
    // No colour of its own: the element inherits the group's black, so no stroke attribute is
    // expected.
    const auto black = std::nullopt;
    const std::vector<PrimitiveCase> cases = {
        {"a segment",
         [&](Canvas& c) { c.Line(100, 200, 300, 400.4, black); },
         {"polyline points=\"100,200 300,400\""}},
        {"connected segments, points on the last one dropped",
         [&](Canvas& c) {
             // Points are compared after rounding to whole units: (300.2, 399.7) and (300.4, 400)
             // both land on (300, 400), the last point placed, and add nothing. The run goes on to
             // (500, 400) as one polyline.
             c.Line(100, 200, 300, 400, black);
             c.Line(300, 400, 300.2, 399.7, black);
             c.Line(300.2, 399.7, 300.4, 400, black);
             c.Line(300.4, 400, 500, 400, black);
         },
         {"polyline points=\"100,200 300,400 500,400\""}},
        {"a run that never leaves its point draws nothing",
         [&](Canvas& c) {
             // All the points round to (100, 200), so the run has a single point and no element is
             // written for it.
             c.Line(100, 200, 100, 200, black);
             c.Line(100, 200, 100.3, 200.2, black);
         },
         {}},
        {"halves away from zero",
         [&](Canvas& c) {
             // 10.5 becomes 11 and -10.5 becomes -11, while 10.499999 stays below the half and
             // becomes 10. Rounding halves up would give -10 for the negative one.
             c.Line(10.5, 20.5, -10.5, -20.5, black);
             c.Line(-10.5, -20.5, 10.499999, 20.4999, black);
         },
         {"polyline points=\"11,21 -11,-21 10,20\""}},
        {"a segment that does not start where the last ended starts a run",
         [&](Canvas& c) {
             c.Line(100, 200, 300, 400, black);
             c.Line(301, 400, 500, 400, black);
         },
         {"polyline points=\"100,200 300,400\"", "polyline points=\"301,400 500,400\""}},
        {"colour and pen style each start a run",
         [&](Canvas& c) {
             // The three segments join end to end, so it is the change of pen alone that splits
             // them. The point shared by two runs is written in both, which leaves no gap.
             c.Line(100, 200, 300, 400, black);
             c.Line(300, 400, 500, 400, QColor(255, 0, 0));
             c.SetDrawStyle(2);
             c.Line(500, 400, 600, 400, QColor(255, 0, 0));
         },
         {"polyline points=\"100,200 300,400\"",
          "polyline points=\"300,400 500,400\" stroke=\"#ff0000\"",
          "polyline points=\"500,400 600,400\" stroke=\"#ff0000\" stroke-dasharray=\"9.6,19.2\""}},
        {"y up",
         [&](Canvas& c) {
             // Swapping the vertical bounds turns the axis: y 200 lands at 15840 - 200 = 15640,
             // and 400 at 15440.
             c.SetScale(0, kHeight, kWidth, 0);
             c.Line(100, 200, 300, 400, black);
         },
         {"polyline points=\"100,15640 300,15440\""}},
        {"an outline box between any two corners",
         [&](Canvas& c) {
             c.SetFillStyle(0);
             // The corners come in the wrong order for a rect, which needs its smallest x and y
             // and positive sizes: x 50, y 20, width 100 - 50, height 200 - 20. The final true
             // asks for an outline, so the fill style 0 set before has no effect.
             c.Box(100, 200, 50, 20, black, true);
         },
         {"rect height=\"180\" width=\"50\" x=\"50\" y=\"20\""}},
        {"a filled box",
         [&](Canvas& c) {
             c.SetFillStyle(0);
             c.SetFillColor(QColor(0, 0, 255));
             // The colour passed is that of the outline; the inside takes the fill colour.
             c.Box(50, 20, 100, 200, QColor(0, 128, 0), false);
         },
         {"rect fill=\"#0000ff\" height=\"180\" stroke=\"#008000\" width=\"50\" x=\"50\" "
          "y=\"20\""}},
        {"a transparent box",
         [&](Canvas& c) {
             c.SetFillStyle(1);
             c.Box(50, 20, 100, 200, black, false);
         },
         {"rect height=\"180\" width=\"50\" x=\"50\" y=\"20\""}},
        {"a circle, filled",
         [&](Canvas& c) {
             // A circle's radius keeps its fraction, unlike the points of a polyline. With no fill
             // colour set, the second circle is filled in black.
             c.Circle(1000, 2000, 88.3872, black);
             c.SetFillStyle(0);
             c.Circle(1000, 2000, 50, black);
         },
         {"circle cx=\"1000\" cy=\"2000\" r=\"88.3872\"",
          "circle cx=\"1000\" cy=\"2000\" fill=\"#000000\" r=\"50\""}},
        {"no pen: lines vanish, fills stay",
         [&](Canvas& c) {
             // Style 5 has no pen. The line and the outline box then have nothing to show and give
             // no element; the filled box remains, with its stroke switched off.
             c.SetDrawStyle(5);
             c.Line(100, 200, 300, 400, black);
             c.Box(50, 20, 100, 200, black, true);
             c.SetFillStyle(0);
             c.Box(50, 20, 100, 200, black, false);
         },
         {"rect fill=\"#000000\" height=\"180\" stroke=\"none\" width=\"50\" x=\"50\" y=\"20\""}},
        {"a shape ends the run before it, keeping the order",
         [&](Canvas& c) {
             // Both lines have the same pen and meet at (300, 400), yet must not be joined: a
             // single polyline would put the second line before the box, or the first one after
             // it.
             c.Line(100, 200, 300, 400, black);
             c.Box(50, 20, 100, 200, black, true);
             c.Line(300, 400, 500, 400, black);
         },
         {"polyline points=\"100,200 300,400\"",
          "rect height=\"180\" width=\"50\" x=\"50\" y=\"20\"",
          "polyline points=\"300,400 500,400\""}},
    };
    for (const PrimitiveCase& c : cases) {
        // A new page for each case, so that fill and draw styles set by one don't carry over to
        // the next.
        Page page;
        c.draw(page.canvas());
        EXPECT_EQ(page.Drawn(), c.elements) << c.what;
    }
}

// Placement is (v - origin) / span * size rounded, halves away from zero, on every device. Points
// put at the halves of a scale of percent onto the page are where a product with the
// reciprocal rounds the other way as often as not.
TEST_F(SvgCanvasTest, PointsAtHalvesLandWhereTheQuotientRounds) {
    Page page;
    page.canvas().SetScale(0, 100, 100, 0);
    std::vector<std::pair<double, double>> expected;
    for (int k = -3000; k < 3000; ++k) {
        // Chosen so that the way back lands on k + 0.5, or a hair beside it. For k = 0, x is 50 /
        // 12240, about 0.0041 percent, which is half a unit on the page. Negative k cover points
        // off the page.
        const double x = (k + 0.5) * 100 / kWidth, y = (k + 0.5) * 100 / kHeight;
        // A box without size serves as a marker: it still gives a rect with its own x and y, where
        // equal or neighbouring points of a line would be dropped or merged into a run.
        page.canvas().Box(x, y, x, y, std::nullopt, true);
        // The operations must stay in this order, subtract, divide, then multiply. An
        // algebraically equal form can differ in the last bit and round a half to the other side.
        expected.emplace_back(std::round(x / 100 * kWidth), std::round((y - 100) / -100 * kHeight));
    }
    std::vector<std::pair<double, double>> placed;
    for (const Element& e : page.End())
        if (e.name == "rect")
            placed.emplace_back(std::stod(e.Attribute("x")), std::stod(e.Attribute("y")));
    EXPECT_EQ(placed, expected);
}

TEST_F(SvgCanvasTest, RunsHoldAtMost128Points) {
    Page page;
    // These 200 segments have 201 points. The first run takes x 0 to 127, which is 128 points; the
    // second repeats 127 to stay connected and ends at 200.
    for (int i = 0; i < 200; ++i)
        page.canvas().Line(i, 100, i + 1, 100, std::nullopt);
    const std::vector<std::string> drawn = page.Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    std::string first = "polyline points=\"0,100", second = "polyline points=\"127,100";
    for (int i = 1; i <= 127; ++i)
        first += " " + std::to_string(i) + ",100";
    for (int i = 128; i <= 200; ++i)
        second += " " + std::to_string(i) + ",100";
    EXPECT_EQ(drawn[0], first + "\"");
    EXPECT_EQ(drawn[1], second + "\"");
}

TEST_F(SvgCanvasTest, PenStylesGiveThePaintersDashesInLineWidths) {
    // Lengths at the line width of 9.6: a dash is 4 widths (38.4), a dot 1 (9.6) and a gap 2
    // (19.2). The codes 7 and -1 give a solid line like 0.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""},
        {1, " stroke-dasharray=\"38.4,19.2\""},
        {2, " stroke-dasharray=\"9.6,19.2\""},
        {3, " stroke-dasharray=\"38.4,19.2,9.6,19.2\""},
        {4, " stroke-dasharray=\"38.4,19.2,9.6,19.2,9.6,19.2\""},
        {7, ""},
        {-1, ""},
    };
    for (const auto& [code, dashes] : cases) {
        Page page;
        page.canvas().SetDrawStyle(code);
        page.canvas().Box(50, 20, 100, 200, std::nullopt, true);
        const std::vector<std::string> drawn = page.Drawn();
        ASSERT_EQ(drawn.size(), 1u) << code;
        // The dashes stand between height and width because Canonical sorts by name; each
        // non-empty string brings its own leading blank.
        EXPECT_EQ(drawn[0], "rect height=\"180\"" + dashes + " width=\"50\" x=\"50\" y=\"20\"")
            << code;
    }
}

// Angles are in radians, anticlockwise from the right. A negative end also asks for the radius to
// it: two of them make a closed pie, one adds a separate line. That is why the pies use -0.0,
// whose sign bit marks the end as negative although its value is zero.
struct ArcCase {
    const char* what;
    double start, end;
    std::vector<std::string> elements;
};

// Centre (1000, 1000), radius 100 on a page whose y runs down: the right is (1100, 1000), the
// top (1000, 900).
TEST_F(SvgCanvasTest, ArcsAndPiesFollowThePlottersWedgeRule) {
    // The direction follows from comparing the signed angles. If start is greater, the arc runs
    // clockwise from start by their difference: -π/2 to -3π/2 goes from the bottom by half a turn
    // over the left to the top. If end is greater, it runs anticlockwise from end: 0 to π/2 begins
    // at the top and covers a quarter turn to the left. In the SVG flags, 0,1 is clockwise and 0,0
    // anticlockwise; the first flag is 1 for more than half a turn.
    const std::vector<ArcCase> cases = {
        {"pie, left half",
         -kPi / 2,
         -3 * kPi / 2,
         {"path d=\"M1000,1000 L1000,1100 A100,100 0 0,1 1000,900 Z\""}},
        {"pie, right half",
         -3 * kPi / 2,
         -kPi / 2,
         {"path d=\"M1000,1000 L1000,1100 A100,100 0 0,0 1000,900 Z\""}},
        {"pie, upper half",
         -kPi,
         -0.0,
         {"path d=\"M1000,1000 L1100,1000 A100,100 0 0,0 900,1000 Z\""}},
        {"pie, lower half",
         -0.0,
         -kPi,
         {"path d=\"M1000,1000 L1100,1000 A100,100 0 0,1 900,1000 Z\""}},
        {"pie, three quarters",
         -kPi / 2,
         -2 * kPi,
         {"path d=\"M1000,1000 L1000,1100 A100,100 0 1,1 1100,1000 Z\""}},
        {"arc from the end anticlockwise",
         0,
         kPi / 2,
         {"path d=\"M1000,900 A100,100 0 0,0 900,1000\""}},
        {"arc from the start clockwise",
         kPi / 2,
         0,
         {"path d=\"M1000,900 A100,100 0 0,1 1100,1000\""}},
        {"arc with a radius to its negative end",
         0,
         -kPi / 2,
         {"path d=\"M1100,1000 A100,100 0 0,1 1000,1100\"",
          "line x1=\"1000\" x2=\"1000\" y1=\"1000\" y2=\"1100\""}},
        {"a whole turn in two halves",
         0,
         2 * kPi,
         {"path d=\"M1100,1000 A100,100 0 0,0 900,1000 A100,100 0 0,0 1100,1000\""}},
    };
    // The whole turn is expected in two halves because an SVG arc whose end points coincide is not
    // drawn.
    for (const ArcCase& c : cases) {
        Page page;
        page.canvas().Circle(1000, 1000, 100, std::nullopt, c.start, c.end);
        EXPECT_EQ(page.Drawn(), c.elements) << c.what;
    }
    // The fill colour reaches a pie as it does a box; the path is the one of the left half above.
    Page filled;
    filled.canvas().SetFillStyle(0);
    filled.canvas().SetFillColor(QColor(255, 0, 0));
    filled.canvas().Circle(1000, 1000, 100, std::nullopt, -kPi / 2, -3 * kPi / 2);
    EXPECT_EQ(filled.Drawn(), std::vector<std::string>{"path d=\"M1000,1000 L1000,1100 A100,100 0 "
                                                       "0,1 1000,900 Z\" fill=\"#ff0000\""});
}

// Text is measured in the same font at the same resolution as the painter measures it, and
// printed with its upper-left corner at the current position.
TEST_F(SvgCanvasTest, TextIsMeasuredAndPlacedAsThePainterDoesAtThePagesResolution) {
    // The reference needs a device with the page's resolution: 1440 / 0.0254 rounds to 56693 dots
    // per metre. At one bit a pixel the image takes about 24 MB, where 32 bits would take some 775
    // MB. It serves for measuring alone, so its pixels are not cleared.
    QImage twips(kWidth, kHeight, QImage::Format_Mono);
    const int dotsPerMetre = static_cast<int>(std::lround(1440 / 0.0254));
    twips.setDotsPerMeterX(dotsPerMetre);
    twips.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&twips);
    PainterCanvas reference(painter, 9.6);
    reference.SetScale(0, 0, kWidth, kHeight);

    struct Font {
        const char* name;
        float points;
    };
    for (const Font font :
         {Font{"Arial", 10}, Font{"Courier New", 12.5f}, Font{"Times New Roman", 9}}) {
        Page page;
        Canvas& c = page.canvas();
        for (Canvas* canvas : {static_cast<Canvas*>(&c), static_cast<Canvas*>(&reference)}) {
            // The blanks around the name must be trimmed: the font-family attribute is compared
            // with the bare name below.
            canvas->SetFontName(QString(" ") + font.name + " ");
            canvas->SetFontSize(font.points);
        }
        for (const QString& text : {QString("Deflection (mm)"), QString("W"), QString("0.5")}) {
            EXPECT_DOUBLE_EQ(c.TextWidth(text), reference.TextWidth(text)) << font.name;
            EXPECT_DOUBLE_EQ(c.TextHeight(text), reference.TextHeight(text)) << font.name;
        }
        c.SetCurrent(2815, 11769);
        c.Print("Position");
        // Print ends the line: x goes back to 0 and y moves down by the height of the text.
        EXPECT_EQ(c.CurrentX(), 0);
        EXPECT_DOUBLE_EQ(c.CurrentY(), 11769 + c.TextHeight("Position"));
        QFont qfont(font.name);
        qfont.setStyleHint(QFont::SansSerif);
        qfont.setPointSizeF(font.points);
        // An SVG text is placed by its baseline, while the current position is the upper-left
        // corner, so y is expected one ascent lower. The metrics are taken on the same image to
        // get the ascent in page units.
        const double ascent = QFontMetricsF(qfont, &twips).ascent();
        const std::vector<Element> elements = page.End();
        ASSERT_EQ(elements.size(), 3u);
        const Element& text = elements[2];
        EXPECT_EQ(text.name, "text");
        EXPECT_EQ(text.Attribute("x"), "2815");
        EXPECT_NEAR(std::stod(text.Attribute("y")), 11769 + ascent, 0.05) << font.name;
        EXPECT_EQ(text.Attribute("font-family"), font.name);
        // A point is 20 units at 1440 to the inch, so 12.5 points give 250.
        EXPECT_DOUBLE_EQ(std::stod(text.Attribute("font-size")), font.points * 20.0);
        EXPECT_EQ(text.Attribute("fill"), "#000000");
        EXPECT_EQ(text.Attribute("stroke"), "none");
        EXPECT_EQ(text.text, "Position");
    }
    reference.Finish();
}

TEST_F(SvgCanvasTest, TextIsEscapedAndControlCharactersAreBlanks) {
    Page page;
    Canvas& c = page.canvas();
    c.SetFontName("A \"quoted\" & <odd> font");
    c.Print("x<y & \"z\" > 1");
    // Each control character becomes one blank and none is dropped: \x01, 0x7F and 0x85 leave
    // three between "line" and "end".
    c.Print(QString("tab\tnew\nline\x01") + QChar(0x7F) + QChar(0x85) + "end");
    // A lone surrogate and U+FFFF are not allowed in XML and come back as U+FFFD. A character
    // beyond the first plane, held in a QString as a valid pair of surrogates, must survive whole.
    c.Print(QString("lone ") + QChar(0xD800) + " and " + QChar(0xFFFF) + " and " +
            QString::fromUcs4(U"\U0001D11E") + " and \u00e9");
    std::vector<std::string> texts, families;
    for (const Element& e : page.End()) {
        if (e.name != "text") continue;
        texts.push_back(e.text);
        families.push_back(e.Attribute("font-family"));
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"x<y & \"z\" > 1", "tab new line   end",
                                        "lone \uFFFD and \uFFFD and \U0001D11E and \u00e9"}));
    EXPECT_EQ(families, std::vector<std::string>(3, "A \"quoted\" & <odd> font"));
    EXPECT_NE(page.bytes().find("x&lt;y &amp; &quot;z&quot; &gt; 1"), std::string::npos);
    for (const char byte : page.bytes())
        EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 || byte == '\n')
            << "control character " << int(byte);
}

TEST_F(SvgCanvasTest, AFailedWriteIsTheFilesErrorAndLeavesNoFile) {
    test::TempDir dir;
    const fs::path path = dir.path() / "FIGURE1.svg";
    std::string message;
    {
        // The block ends the limit before the checks below. Inside it, file and canvas live in the
        // try, so they are destroyed, and the unfinished file with them, before the directory is
        // looked at.
        const test::FileSizeLimit limit(64 * 1024);
        try {
            OutputFile file(path.string());
            SvgCanvas canvas([&file](std::string_view bytes) { file.Write(bytes); }, kWidth,
                             kHeight, 1440, 9.6);
            canvas.SetScale(0, 0, kWidth, kHeight);
            // Successive points differ in x, so none is dropped, and at four bytes or more a point
            // the output far exceeds the 64 KB allowed. The error may surface from Line, End or
            // Commit, hence all of them stand in the try.
            for (int i = 0; i < 200000; ++i)
                canvas.Line(i % 10000, i % 7, (i + 1) % 10000, (i + 1) % 7, std::nullopt);
            canvas.End();
            file.Commit();
        } catch (const OutputError& e) {
            message = e.what();
        }
    }
    EXPECT_EQ(message, "Cannot write " + path.string() + ": File too large.");
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A polyline draws what its segments drawn one by one draw, across the runs it fills and the
// points that fall on the last one, in each pen style.
TEST_F(SvgCanvasTest, APolylineDrawsWhatItsSegmentsDraw) {
    std::vector<double> x, y;
    for (int i = 0; i < 1000; ++i) {
        // Steps of a third of a unit: most points repeat the last one placed.
        x.push_back(100 + i / 3.0);
        y.push_back(5000 + 2000 * std::sin(i / 40.0) + (i % 17 == 0 ? 300 : 0));
    }
    for (const int style : {0, 1, 3}) {
        SCOPED_TRACE(style);
        Page segments, polyline;
        for (Page* page : {&segments, &polyline})
            page->canvas().SetDrawStyle(style);
        for (std::size_t i = 0; i + 1 < x.size(); ++i)
            segments.canvas().Line(x[i], y[i], x[i + 1], y[i + 1], QColor(Qt::blue));
        polyline.canvas().Polyline(x.data(), y.data(), static_cast<int>(x.size()),
                                   QColor(Qt::blue));
        const std::vector<std::string> drawn = segments.Drawn();
        // Makes sure that the curve is long enough to fill more than one run; otherwise the joint
        // between runs would go untested.
        EXPECT_GT(drawn.size(), 2u);
        EXPECT_EQ(polyline.Drawn(), drawn);
        // Stricter than comparing the elements: the order of attributes and the line breaks must
        // agree too. It has to follow Drawn, which fills the bytes.
        EXPECT_EQ(polyline.bytes(), segments.bytes());
    }
}

// Points in percent of a rectangle go where the polyline of their page points puts them: on
// random points, and on points whose page point lies on a half unit, which the page points'
// rounding and the shorter sum of the rectangle's own can round apart.
TEST_F(SvgCanvasTest, APolylineInARectangleDrawsWhatItsPagePointsDraw) {
    struct Case {
        double left, size; // of the rectangle, on both axes
        std::vector<float> percent;
    };
    // The middle and last percentages aim at a half unit in x: 96 percent of 1625 is 1560, and
    // with the left edge of 8.5 that makes 1568.5.
    std::vector<Case> cases = {
        {24.5, 6331.5, {10, 20, 0, 30, 0}},       {8.5, 1625, {10, 20, 96, 30, 96}},
        {5.25, 6790, {10, 20, 57.5f, 30, 57.5f}}, {261.75, 350, {10, 20, 64.5f, 30, 64.5f}},
        {67, 7150, {10, 20, 51, 30, 51}},
    };
    // A fixed seed repeats the same sequence in each run, so a failure can be reproduced. The
    // range goes past 0 and 100 to include points outside the rectangle.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> percent(-20, 120);
    Case randomCase{1234.5, 9000.3, {}};
    for (int i = 0; i < 3000; ++i)
        randomCase.percent.push_back(percent(random));
    cases.push_back(randomCase);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        const DeviceRect rect{c.size, c.size, c.left, c.left + c.size};
        const std::vector<float>& pct = c.percent;
        // The same percentages backwards, so that x and y differ, while the middle point of the
        // five keeps its half-unit value on both axes.
        std::vector<float> y(pct.rbegin(), pct.rend());
        std::vector<double> pageX, pageY;
        for (std::size_t i = 0; i < pct.size(); ++i) {
            // The expected path: each point is first placed on the page and then drawn by
            // Polyline, which the other tests compare with single segments.
            const PagePoint p = OnRect(rect, pct[i], y[i]);
            pageX.push_back(p.x);
            pageY.push_back(p.y);
        }
        Page pagePoints, inRect;
        for (Page* page : {&pagePoints, &inRect})
            page->canvas().SetScale(0, kHeight, kWidth, 0);
        pagePoints.canvas().Polyline(pageX.data(), pageY.data(), static_cast<int>(pct.size()),
                                     QColor(Qt::red));
        inRect.canvas().PolylineInRect(pct.data(), y.data(), static_cast<int>(pct.size()), rect,
                                       QColor(Qt::red));
        const std::vector<std::string> drawn = pagePoints.Drawn();
        // Without this, two empty drawings would compare equal and pass.
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(inRect.Drawn(), drawn);
        EXPECT_EQ(inRect.bytes(), pagePoints.bytes());
    }
}

} // namespace
} // namespace curvista
