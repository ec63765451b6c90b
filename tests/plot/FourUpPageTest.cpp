// Every demo figure laid out in each cell of a print-all page: its texts, measured in the fonts
// they are printed in, keep apart and stay in their cell.

#include "data/GraphicsDefaults.h"
#include "plot/FigureJobs.h"
#include "plot/LayOutFigure.h"
#include "plot/OnPaper.h"
#include "plot/PaperProfile.h"
#include "plot/StackedWords.h"
#include "render/PrinterDocument.h"
#include "render/TextCodec.h"

#include "TestFiles.h"
#include "app/Gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace curvista {
namespace {

// A text's box on the sheet, in twips with y up.
struct Box {
    std::string text;
    double left, bottom, right, top;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << '"' << b.text << "\" " << b.left << ".." << b.right << " x " << b.bottom << ".."
               << b.top;
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Every text of the layout in the order it is printed, measured on the canvas in the font the
// printer has for it: the one the text sets, else the one the texts before it left.
std::vector<Box> TextBoxes(const FigureLayout& layout, Canvas& fonts) {
    std::vector<const PlacedText*> texts;
    for (const PlacedText& t : layout.numbers)
        texts.push_back(&t);
    for (const PlacedText& t : layout.titles)
        texts.push_back(&t);
    for (const KeyEntry& k : layout.key)
        texts.push_back(&k.text);
    std::vector<Box> boxes;
    for (const PlacedText* t : texts) {
        if (t->fontName) fonts.SetFontName(ToQString(*t->fontName));
        if (t->fontSize) fonts.SetFontSize(*t->fontSize);
        const std::vector<std::string> lines =
            t->stacked ? StackedWords(t->text) : std::vector<std::string>{t->text};
        double width = 0, height = 0;
        for (const std::string& line : lines) {
            width = std::max(width, fonts.TextWidth(ToQString(line)));
            height += fonts.TextHeight(ToQString(line));
        }
        const PagePoint at =
            OnRect(t->area == PlacedText::Area::Page ? layout.page : layout.plot, t->x, t->y);
        boxes.push_back({t->text, at.x, at.y - height, at.x + width, at.y});
    }
    return boxes;
}

// No two texts overlap.
void ExpectApart(const std::vector<Box>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << boxes[i] << " overlaps " << boxes[j];
}

// No text leaves the page (a print-all page's cell).
void ExpectInside(const std::vector<Box>& boxes, const DeviceRect& page) {
    for (const Box& b : boxes)
        EXPECT_TRUE(b.left >= page.Left && b.right <= page.Left + page.Width &&
                    b.bottom >= page.Top - page.Height && b.top <= page.Top)
            << b << " leaves the page " << page.Left << ".." << page.Left + page.Width << " x "
            << page.Top - page.Height << ".." << page.Top;
}

// Every text of a layout, in the order it is printed.
std::vector<PlacedText> Texts(const FigureLayout& layout) {
    std::vector<PlacedText> texts = layout.numbers;
    texts.insert(texts.end(), layout.titles.begin(), layout.titles.end());
    for (const KeyEntry& k : layout.key)
        texts.push_back(k.text);
    return texts;
}

struct Demo {
    DataFiles data;
    test::RecordingMessages messages;

    Demo() {
        ReadPltSettings(test::Demo("CONFIGW.PLT"), data.plt);
        ReadPolSettings(test::Demo("CONFIGW.POL"), data.pol);
        data.paths.plotFileName = test::Demo("DEMO.PLT");
        ScanPlotFile(data.paths.plotFileName, data.directory);
        int blocks = 0;
        ReadGraphicsDefaults(test::Demo("GRFDEF.PAR"), data.directory.figCount, data.defaults,
                             messages, blocks);
    }
};

TEST(FourUpPageTest, EveryDemoFigureReadsInEveryCellOfAPrintAllPage) {
    test::EnsureGui();
    Demo demo;
    const PltSettings& plt = demo.data.plt;
    test::TempDir dir;
    for (const char* paperName : {"letter", "a4"}) {
        const Paper paper = *PaperByName(paperName);
        // The canvas print-all measures and prints on when it writes PDF pages.
        PrinterDocument document(PrintTarget::Pdf, (dir.path() / "page.pdf").string(), paper);
        Canvas& fonts = document.canvas();
        for (int f = 1; f <= demo.data.directory.figCount; ++f) {
            if (demo.data.directory.figIsDummy[f] != 0) continue;
            PreparedFigure prepared;
            ASSERT_TRUE(LoadFigureForDrawing(demo.data, f, prepared, demo.messages, false));
            const FigureInputs in{demo.data.plt,   demo.data.pol,      f,
                                  prepared.figure, demo.data.defaults, prepared.texts,
                                  prepared.polar};
            const auto layOut = [&](std::optional<LayoutPct> cell) {
                return LayOutFigure(in, PaperProfile(fonts, paper.width, paper.height, cell),
                                    demo.messages);
            };
            const FigureLayout single = layOut(std::nullopt);
            ASSERT_EQ(single.drawn, Drawn::Whole) << single.message;
            {
                SCOPED_TRACE(std::string(paperName) + " figure " + std::to_string(f) + " alone");
                // Texts apart on the page (on A4 the polar angle labels reach past the page's
                // frame, as the settings place them).
                ExpectApart(TextBoxes(single, fonts));
                // A cell the size of the page is the page: its texts stay as they are.
                const std::vector<PlacedText> page = Texts(single);
                const std::vector<PlacedText> same = Texts(layOut(plt.printerPageLayout));
                ASSERT_EQ(same.size(), page.size());
                for (std::size_t i = 0; i < page.size(); ++i) {
                    EXPECT_EQ(same[i].x, page[i].x) << page[i].text;
                    EXPECT_EQ(same[i].y, page[i].y) << page[i].text;
                    EXPECT_EQ(same[i].fontSize, page[i].fontSize) << page[i].text;
                }
            }
            // The cells of a page of two figures, then of a page of four.
            for (const int figures : {2, 4}) {
                for (int slot = 0; slot < figures; ++slot) {
                    SCOPED_TRACE(std::string(paperName) + " figure " + std::to_string(f) +
                                 " in cell " + std::to_string(slot + 1) + " of " +
                                 std::to_string(figures));
                    const LayoutPct cell = PrintAllCell(plt.printerPageLayout, figures, slot);
                    const FigureLayout inCell = layOut(cell);
                    const std::vector<Box> boxes = TextBoxes(inCell, fonts);
                    ExpectApart(boxes);
                    ExpectInside(boxes, inCell.page);
                    // The page's texts in the same fonts, scaled with the cell.
                    const std::vector<PlacedText> page = Texts(single), small = Texts(inCell);
                    const float scale = CellFontScale(plt.printerPageLayout, cell);
                    EXPECT_LT(scale, 1.0f);
                    ASSERT_EQ(small.size(), page.size());
                    for (std::size_t i = 0; i < page.size(); ++i) {
                        EXPECT_EQ(small[i].text, page[i].text);
                        EXPECT_EQ(small[i].fontName, page[i].fontName) << page[i].text;
                        ASSERT_TRUE(small[i].fontSize && page[i].fontSize) << page[i].text;
                        EXPECT_FLOAT_EQ(*small[i].fontSize, *page[i].fontSize * scale)
                            << page[i].text;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(demo.messages.warnings.empty());
}

} // namespace
} // namespace curvista
