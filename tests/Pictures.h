#pragma once

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

namespace curvista::test {

// The page of a PDF as poppler draws it (pdftoppm), and an SVG as librsvg draws it on white
// (rsvg-convert), at dpi dots an inch. A reader that fails or says anything on stderr fails the
// test and gives a null image.
QImage RasterPdf(const std::filesystem::path& pdf, int dpi);
QImage RasterSvg(const std::filesystem::path& svg, int dpi);

// Where two pictures of one size differ by more than anti-aliasing does. Both are blurred over
// 5 x 5 pixels first, so ink spread differently over a pixel or two (soft or sharp edges,
// hinted glyph stems, a sub-pixel shift) sums to the same, while ink that is missing, added or
// moved does not. A pixel then differs when its blurred value is more than kChannelTolerance
// from that of every pixel within one pixel of it in the other picture on some channel, looked
// at from both pictures; one pixel in kPixelsPerDifference may differ. Pictures of different
// sizes differ everywhere, and nothing is marked.
struct PictureDifference {
    static constexpr int kChannelTolerance = 28; // of 255
    static constexpr long long kPixelsPerDifference = 25000;

    long long differing = 0;
    long long allowed = 0;
    // The expected picture faded, with the differing pixels in red where the actual picture has
    // more ink and in blue where it has less.
    QImage marked;

    bool Same() const { return differing <= allowed; }
};
PictureDifference ComparePictures(const QImage& actual, const QImage& expected);

// The chunks of a PNG file in order, each its type and its data; none when the file does not
// start as a PNG or a chunk runs past its end.
struct PngChunk {
    std::string type, data;
};
std::vector<PngChunk> PngChunks(const std::filesystem::path& png);
// The text of a tEXt chunk (keyword, NUL, Latin-1 text) of that keyword; "?" when there is
// none, or more than one.
std::string PngText(const std::vector<PngChunk>& chunks, const std::string& keyword);

} // namespace curvista::test
