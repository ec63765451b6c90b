/*
 * Turns PDF and SVG output into images with external programs, compares images with a tolerance
 * for anti-aliasing, and takes PNG files apart into chunks. The raster functions build a shell
 * command and leave running and loading to Read. ComparePictures blurs both images into per-pixel
 * sums, then searches each for the other's values within one pixel. PngText works on the list that
 * PngChunks returns.
 */
#include "Pictures.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace curvista::test {
namespace {

namespace fs = std::filesystem;

constexpr int kBlurRadius = 2; // a 5 x 5 square
// The blur keeps sums and never divides by this area, so tolerances are multiplied by it instead.
constexpr int kBlurArea = (2 * kBlurRadius + 1) * (2 * kBlurRadius + 1);

// Runs a reader that writes the picture file; its stderr must stay empty.
QImage Read(const std::string& command, const fs::path& picture) {
    // Paths are put between single quotes for the shell, so they must not contain one themselves.
    const fs::path err = picture.string() + ".err";
    EXPECT_EQ(Shell(command + " 2> '" + err.string() + "'"), 0) << command;
    const std::string complaint = ReadAll(err);
    EXPECT_EQ(complaint, "") << command;
    // A failed EXPECT does not end the function, so the null image has to be returned explicitly.
    if (!complaint.empty()) return {};
    return QImage(QString::fromStdString(picture.string()));
}

// Each pixel's three channels summed over the square around it, white beyond the edges, from a
// summed-area table: four look-ups a pixel. The table's unsigned sums may wrap around; the
// square's sum, far below the limit, comes out right all the same.
class Blurred {
public:
    // The table has a border of kBlurRadius white pixels on each side, plus a row and a column 0
    // that stay zero so that the sums need no edge cases. An image 4 pixels wide gives 9 columns:
    // column 0, then 1 to 8 for image columns -2 to 5.
    explicit Blurred(const QImage& image)
        : width_(image.width()), height_(image.height()),
          sums_(static_cast<std::size_t>(width_) * height_) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        const int pw = width_ + 2 * kBlurRadius + 1, ph = height_ + 2 * kBlurRadius + 1;
        std::vector<std::array<std::uint32_t, 3>> table(static_cast<std::size_t>(pw) * ph);
        auto at = [&](int x, int y) -> std::array<std::uint32_t, 3>& {
            return table[static_cast<std::size_t>(y) * pw + x];
        };
        for (int y = 1; y < ph; ++y) {
            const int iy = y - 1 - kBlurRadius;
            const auto* line = iy >= 0 && iy < height_
                                   ? reinterpret_cast<const QRgb*>(rgb.constScanLine(iy))
                                   : nullptr;
            for (int x = 1; x < pw; ++x) {
                const int ix = x - 1 - kBlurRadius;
                const QRgb p = line && ix >= 0 && ix < width_ ? line[ix] : qRgb(255, 255, 255);
                const std::uint32_t channel[3] = {std::uint32_t(qRed(p)), std::uint32_t(qGreen(p)),
                                                  std::uint32_t(qBlue(p))};
                // The sums above and to the left both contain the rectangle diagonally before this
                // cell, so it is subtracted once. Both must be finished already, hence the rising
                // order of x and y.
                for (int c = 0; c < 3; ++c)
                    at(x, y)[c] =
                        channel[c] + at(x - 1, y)[c] + at(x, y - 1)[c] - at(x - 1, y - 1)[c];
            }
        }
        const int side = 2 * kBlurRadius + 1;
        // The square around image column x covers table columns x + 1 to x + 5, so its sum is the
        // difference between columns x + 5 and x, and likewise for rows. An all-white square gives
        // 25 * 255 = 6375 a channel.
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                for (int c = 0; c < 3; ++c)
                    sums_[static_cast<std::size_t>(y) * width_ + x][c] =
                        static_cast<int>(at(x + side, y + side)[c] - at(x, y + side)[c] -
                                         at(x + side, y)[c] + at(x, y)[c]);
    }

    const std::array<int, 3>& operator()(int x, int y) const {
        return sums_[static_cast<std::size_t>(y) * width_ + x];
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    // The sizes must be declared before sums_, whose initializer uses them.
    int width_, height_;
    std::vector<std::array<int, 3>> sums_;
};

bool Close(const std::array<int, 3>& p, const std::array<int, 3>& q) {
    // 28 * 25 = 700 on the sums: two black pixels on white change a sum by 510 and pass, three
    // change it by 765 and do not.
    const int tolerance = PictureDifference::kChannelTolerance * kBlurArea;
    return std::abs(p[0] - q[0]) <= tolerance && std::abs(p[1] - q[1]) <= tolerance &&
           std::abs(p[2] - q[2]) <= tolerance;
}

// Whether some pixel within one pixel of (x, y) in other is close to (x, y) in one; the pixel
// itself first, where nearly all match.
bool Matched(const Blurred& one, const Blurred& other, int x, int y) {
    const std::array<int, 3>& p = one(x, y);
    if (Close(p, other(x, y))) return true;
    // The search is cut off at the picture's edges, since Blurred does not check its coordinates.
    for (int qy = std::max(0, y - 1); qy <= std::min(other.height() - 1, y + 1); ++qy)
        for (int qx = std::max(0, x - 1); qx <= std::min(other.width() - 1, x + 1); ++qx)
            if (Close(p, other(qx, qy))) return true;
    return false;
}

} // namespace

QImage RasterPdf(const fs::path& pdf, int dpi) {
    const fs::path page = pdf.parent_path() / (pdf.stem().string() + "-page");
    // pdftoppm adds ".ppm" to the name it is given, so the command gets the name without it and
    // Read the full one.
    return Read("pdftoppm -r " + std::to_string(dpi) + " -singlefile '" + pdf.string() + "' '" +
                    page.string() + "'",
                page.string() + ".ppm"); // not compressed: written and read at once
}

QImage RasterSvg(const fs::path& svg, int dpi) {
    const fs::path png = svg.parent_path() / (svg.stem().string() + "-svg.png");
    const std::string d = std::to_string(dpi);
    return Read("rsvg-convert -d " + d + " -p " + d + " -b white -o '" + png.string() + "' '" +
                    svg.string() + "'",
                png);
}

PictureDifference ComparePictures(const QImage& actual, const QImage& expected) {
    PictureDifference result;
    // Rounded down: 1000 x 800 pixels allow 32 differences, and a picture under 25000 pixels
    // allows none.
    result.allowed = static_cast<long long>(expected.width()) * expected.height() /
                     PictureDifference::kPixelsPerDifference;
    if (actual.size() != expected.size()) {
        // At least 1, so that an empty expected picture, which allows 0, still differs from a
        // non-empty one.
        result.differing =
            std::max(1LL, static_cast<long long>(expected.width()) * expected.height());
        return result;
    }
    const Blurred a(actual), e(expected);
    result.marked = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < e.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.marked.scanLine(y));
        for (int x = 0; x < e.width(); ++x) {
            // Keeps a quarter of the darkness, so black becomes 192 and white stays 255, and the
            // marks stand out.
            const int faded = 255 - (255 - qGray(line[x])) / 4;
            line[x] = qRgb(faded, faded, faded);
            // Both directions are needed: where a thin line is missing from the actual picture,
            // its blank pixel can match blank paper beside the expected line, and only the search
            // from the expected side finds the loss.
            if (Matched(a, e, x, y) && Matched(e, a, x, y)) continue;
            ++result.differing;
            const auto& pa = a(x, y);
            const auto& pe = e(x, y);
            // A lower sum is darker, which counts as more ink.
            const bool moreInk = pa[0] + pa[1] + pa[2] < pe[0] + pe[1] + pe[2];
            line[x] = moreInk ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
        }
    }
    return result;
}

std::vector<PngChunk> PngChunks(const fs::path& png) {
    const std::string bytes = ReadAll(png);
    if (!bytes.starts_with("\x89PNG\r\n\x1A\n")) return {};
    std::vector<PngChunk> chunks;
    // A chunk takes 12 bytes besides its data: length and type of 4 each before it and a checksum
    // of 4 after, which is not verified. Fewer than 12 bytes left at the end are ignored.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length = length << 8 | static_cast<unsigned char>(bytes[at + i]);
        // Compared by subtraction, which cannot go below zero because the loop condition
        // guarantees 12 bytes from here.
        if (length > bytes.size() - at - 12) return {};
        chunks.push_back({bytes.substr(at + 4, 4), bytes.substr(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

std::string PngText(const std::vector<PngChunk>& chunks, const std::string& keyword) {
    std::vector<std::string> texts;
    // The NUL is part of the match, so a keyword does not find a longer one that begins with it.
    for (const PngChunk& chunk : chunks)
        if (chunk.type == "tEXt" && chunk.data.starts_with(keyword + '\0'))
            texts.push_back(chunk.data.substr(keyword.size() + 1));
    return texts.size() == 1 ? texts.front() : "?";
}

} // namespace curvista::test
