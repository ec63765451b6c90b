// The PNG page of a printer document: its size and pHYs at each resolution, the text chunks that
// say what it is, and lines antialiased as its text is, level ones on whole pixels.

#include "render/PrinterDocument.h"

#include "Pictures.h"
#include "TestFiles.h"
#include "app/Gui.h"
#include "data/Version.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace curvista {
namespace {

namespace fs = std::filesystem;

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

TEST(PrinterDocumentTest, APngPageSaysWhatItIsAndItsResolution) {
    test::EnsureGui();
    struct Case {
        int dpi;
        std::uint32_t width, height, dotsPerMetre; // Letter at dpi
        QString title;
    };
    // A title Latin-1 holds is a tEXt chunk, others iTXt in UTF-8, short or long.
    const Case cases[] = {
        {72, 612, 792, 2835, QStringLiteral("Map <&> \"1\"")},
        {150, 1275, 1650, 5906, QStringLiteral("Druck p\u2082/p\u2081 \u2013 \u00e9t\u00e9")},
        {1200, 10200, 13200, 47244,
         QStringLiteral("A title longer than forty characters, kept as it is")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        test::TempDir dir;
        const fs::path path = dir.path() / "page.png";
        PrinterDocument page(PrintTarget::Png, path.string(), kLetter,
                             {false, c.dpi, {c.title, QStringLiteral("Figure 3 of DEMO.PLT")}});
        page.canvas().Line(0, 0, 1, 1, std::nullopt);
        page.End();

        const std::vector<test::PngChunk> chunks = test::PngChunks(path);
        ASSERT_FALSE(chunks.empty());
        ASSERT_EQ(chunks.front().type, "IHDR");
        EXPECT_EQ(BigEndian(chunks.front().data, 0), c.width);
        EXPECT_EQ(BigEndian(chunks.front().data, 4), c.height);
        int physical = 0, titles = 0;
        for (const test::PngChunk& chunk : chunks) {
            if (chunk.type == "pHYs") {
                ++physical;
                ASSERT_EQ(chunk.data.size(), 9u);
                EXPECT_EQ(BigEndian(chunk.data, 0), c.dotsPerMetre);
                EXPECT_EQ(BigEndian(chunk.data, 4), c.dotsPerMetre);
                EXPECT_EQ(chunk.data[8], 1); // the metre
            }
            if ((chunk.type == "tEXt" || chunk.type == "zTXt" || chunk.type == "iTXt") &&
                chunk.data.starts_with(std::string("Title") + '\0'))
                ++titles;
        }
        EXPECT_EQ(physical, 1);
        EXPECT_EQ(titles, 1);
        EXPECT_EQ(test::PngText(chunks, "Software"), "CURVISTA " CURVISTA_VERSION);
        EXPECT_EQ(test::PngText(chunks, "Description"), "Figure 3 of DEMO.PLT");
        if (c.dpi == 72) {
            EXPECT_EQ(test::PngText(chunks, "Title"), c.title.toStdString());
        }
        // A reader finds the title without decoding the page.
        QImageReader reader(QString::fromStdString(path.string()));
        EXPECT_EQ(reader.text(QStringLiteral("Title")), c.title);
    }
}

// At 150, 300 and 450 dots an inch lines are 1, 2 and 3 pixels wide.
TEST(PrinterDocumentTest, PngLinesAreAntialiasedAndLevelOnesCoverWholePixels) {
    test::EnsureGui();
    for (const int width : {1, 2, 3}) {
        SCOPED_TRACE(width);
        test::TempDir dir;
        const fs::path path = dir.path() / "page.png";
        const int dpi = 150 * width;
        PrinterDocument page(PrintTarget::Png, path.string(), kLetter, {false, dpi, {}});
        Canvas& canvas = page.canvas();
        canvas.SetScale(0, 0, 1275 * width, 1650 * width); // pixels, y down
        canvas.Line(100, 100, 1100, 700, std::nullopt);
        canvas.Line(100, 1000, 1100, 1000, std::nullopt);
        page.End();
        const QImage image(QString::fromStdString(path.string()));
        ASSERT_EQ(image.format(), QImage::Format_Grayscale8);

        // Along the sloped line most columns have pixels of partial ink: unaliased, none would.
        int partial = 0;
        for (int y = 90; y < 710; ++y)
            for (int x = 90; x < 1110; ++x)
                if (const int v = image.constScanLine(y)[x]; v > 0 && v < 255) ++partial;
        EXPECT_GT(partial, 900);

        // The level line is its rows in black and nothing around them.
        const int top = 1000 - width / 2;
        int wrong = 0;
        for (int x = 102; x < 1098; ++x) {
            for (int y = top - 1; y <= top + width; ++y) {
                const bool ink = y >= top && y < top + width;
                wrong += image.constScanLine(y)[x] != (ink ? 0 : 255);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
} // namespace curvista
