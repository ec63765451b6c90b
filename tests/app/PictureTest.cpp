// Pictures of small figures, each showing one behaviour (tests/fixtures/pictures, drawn with the
// demo's settings): the program exports each as PNG (150 dots an inch), PDF and SVG, poppler and
// librsvg draw the PDF and the SVG (100 dots an inch, the line types 300 so that their dash
// patterns stand out), and every picture is compared with its reference in tests/pictures.
//
// Tolerance (Pictures.h): after a 5 x 5 blur a pixel differs when no pixel within one pixel of
// it in the other picture comes within 28 of 255 on every channel, and one pixel in 25,000 may
// differ (37 on a Letter page at 100 dots an inch, 84 at 150, 336 at 300). Poppler's other
// renderer, pdftocairo, with its own anti-aliasing and hinted glyphs, differs from these
// references in at most 10 pixels; one open box left out differs in 132 to 327 pixels, a point
// moved by 0.5 % of the plot height in 99 to 966, a key text left out in 371 to 976, solid and
// long dash swapped in 3795 at 300 dots an inch. The PNG's dash patterns, 1 to 4 pixels, are
// finer than the tolerance: its line types picture shows where the lines run, not their dashes.
//
// On a failure the actual picture and a picture of the differences (red: ink only in the actual
// picture, blue: ink only in the reference) are written to picture-output/ in the build's tests
// directory as <case>-<format>-actual.png and <case>-<format>-diff.png, and removed again by the
// next run that matches. CURVISTA_UPDATE_PICTURES=1 rewrites the references: look at every one
// before committing it.

#include "Pictures.h"
#include "TestFiles.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    int figure; // in PICTURES.PLT
    bool colour;
    int dpi; // of the PDF and SVG pictures
};

const Case kCases[] = {
    {"symbols_and_key", 1, false, 100}, // three symbols; a line without one has no key entry
    {"polar", 2, false, 100},           // the polar grid, its labels and a cardioid
    {"line_types", 3, false, 300}, // solid, long dash, short dash, dotted; invisible with symbols
    {"clipping", 4, false, 100},   // a line out and back in through every edge of the plot area
    {"colour", 5, true, 100},      // the line colours on paper (--colour)
};

// One case in one format.
struct Param {
    Case c;
    std::string format;
};

std::vector<Param> EveryPicture() {
    std::vector<Param> pictures;
    for (const Case& c : kCases)
        for (const char* format : {"png", "pdf", "svg"})
            pictures.push_back({c, format});
    return pictures;
}

std::string NameOf(const Param& p) {
    return std::string(p.c.name) + "_" + p.format;
}

void PrintTo(const Param& p, std::ostream* out) {
    *out << NameOf(p);
}

class PictureTest : public testing::TestWithParam<Param> {};

// The figure drawn in format: the exported PNG itself, or the PDF or SVG as its reader draws it.
QImage Picture(const Case& c, const std::string& format) {
    test::TempDir dir;
    for (const char* name : {"CONFIG.DAT", "CONFIGW.PLT", "CONFIGW.POL"})
        fs::copy_file(test::Demo(name), dir.path() / name);
    for (const char* name : {"PICTURES.PLT", "GRFDEF.PAR"})
        fs::copy_file(test::Fixture(std::string("pictures/") + name), dir.path() / name);
    const fs::path err = dir.path() / "stderr.txt";
    const std::string command = "'" CURVISTA_BINARY "' --workdir '" + dir.path().string() +
                                "' --plot-file '" + (dir.path() / "PICTURES.PLT").string() +
                                "' --export " + format + " --figure " + std::to_string(c.figure) +
                                " --paper letter --output '" + dir.path().string() + "'" +
                                (c.colour ? " --colour" : "") + " 2> '" + err.string() + "'";
    EXPECT_EQ(test::Shell(command), 0) << command;
    EXPECT_EQ(test::ReadAll(err), "");
    const fs::path file = dir.path() / ("FIGURE" + std::to_string(c.figure) + "." + format);
    if (format == "pdf") return test::RasterPdf(file, c.dpi);
    if (format == "svg") return test::RasterSvg(file, c.dpi);
    return QImage(QString::fromStdString(file.string()));
}

// Stored as grey levels where the picture has no colour, to keep the references small.
bool SaveReference(const QImage& picture, const fs::path& path) {
    const QImage stored =
        picture.allGray() ? picture.convertToFormat(QImage::Format_Grayscale8) : picture;
    return stored.save(QString::fromStdString(path.string()), "PNG", 0);
}

TEST_P(PictureTest, MatchesTheReference) {
    const auto& [c, format] = GetParam();
    const char* const tool = format == "pdf" ? "pdftoppm" : "rsvg-convert";
    if (format != "png") {
        ASSERT_EQ(test::Shell(std::string("command -v ") + tool + " > /dev/null"), 0)
            << tool << " is missing: install the Debian packages poppler-utils and librsvg2-bin";
    }
    const std::string name = std::string(c.name) + "-" + format;
    const QImage actual = Picture(c, format);
    ASSERT_FALSE(actual.isNull()) << "no picture of " << name;

    const fs::path reference = fs::path(CURVISTA_PICTURES) / (name + ".png");
    if (std::getenv("CURVISTA_UPDATE_PICTURES")) {
        ASSERT_TRUE(SaveReference(actual, reference)) << reference;
        return;
    }
    const QImage expected(QString::fromStdString(reference.string()));
    ASSERT_FALSE(expected.isNull())
        << "no reference picture " << reference << " (CURVISTA_UPDATE_PICTURES=1 makes it)";

    const fs::path output = CURVISTA_PICTURE_OUTPUT;
    const fs::path actualPath = output / (name + "-actual.png");
    const fs::path diffPath = output / (name + "-diff.png");
    fs::remove(actualPath);
    fs::remove(diffPath);
    const test::PictureDifference difference = test::ComparePictures(actual, expected);
    if (difference.Same()) return;
    fs::create_directories(output);
    actual.save(QString::fromStdString(actualPath.string()));
    if (actual.size() != expected.size()) {
        ADD_FAILURE() << name << " is " << actual.width() << " x " << actual.height()
                      << " pixels, the reference " << reference << " " << expected.width() << " x "
                      << expected.height() << ".\nActual picture: " << actualPath;
        return;
    }
    difference.marked.save(QString::fromStdString(diffPath.string()));
    ADD_FAILURE() << name << ": " << difference.differing << " pixels differ from " << reference
                  << ", at most " << difference.allowed << " may.\nActual picture: " << actualPath
                  << "\nDifferences: " << diffPath
                  << " (red: ink only in the actual picture, blue: ink only in the reference)";
}

INSTANTIATE_TEST_SUITE_P(Figures, PictureTest, testing::ValuesIn(EveryPicture()),
                         [](const testing::TestParamInfo<Param>& info) {
                             return NameOf(info.param);
                         });

} // namespace
} // namespace curvista
