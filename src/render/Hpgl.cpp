/*
 * Writes plot commands as HP-GL text. Each free function appends one command line piece by piece
 * to an HpglWriter, which gathers the lines in one buffer and hands it to the sink when the next
 * piece does not fit. The caller must call Flush after the last command, or the tail never reaches
 * the sink. Pen, scale, line type and text direction are not remembered here: they stay in force
 * in the plotter, so the order of calls matters.
 */
#include "render/Hpgl.h"

#include "data/NumberLayout.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace curvista {

namespace {

constexpr int kSignificantDigits = 7;

// The real number field; printf would do the rounding as well, but it follows the locale's
// decimal point, which the desktop sets from the user's language.
char* FormatReal(char* p, float value) {
    // Both replacements come before the rounding, which then gets finite values only; infinity
    // keeps its sign.
    if (std::isnan(value)) value = 0;
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
    p = WriteGeneral(p, RoundedDecimal(value, kSignificantDigits), kSignificantDigits);
    *p++ = ' ';
    return p;
}

} // namespace

HpglWriter::HpglWriter(Sink sink)
    : sink_(std::move(sink)), buffer_(std::make_unique_for_overwrite<char[]>(kBlockBytes)) {}

void HpglWriter::MakeRoom(std::size_t bytes) {
    Flush();
    if (capacity_ < bytes) {
        // The old contents need no copying, since Flush has just emptied the buffer. A text of
        // 300000 bytes, above the 262144 of a block, gets a buffer of its own size.
        buffer_ = std::make_unique_for_overwrite<char[]>(bytes);
        capacity_ = bytes;
    }
}

void HpglWriter::Flush() {
    if (used_ == 0) return;
    sink_(std::string_view(buffer_.get(), used_));
    // Reached only when the sink returns; if it throws, the bytes still count as buffered.
    used_ = 0;
}

void HpglWriter::Real(float value) {
    char field[kGeneralBytes + 1];
    Text(std::string_view(field, static_cast<std::size_t>(FormatReal(field, value) - field)));
}

void HpglStartPlot(HpglWriter& out, float plotterRotation) {
    if (plotterRotation != 0) {
        out.Text("RO");
        out.Real(plotterRotation);
        out.Text(";");
    }
    out.Text("IP;");
    out.EndLine();
}

void HpglSelectPen(HpglWriter& out, int pen) {
    // Integer would put blanks around the number, so the digits are formatted here.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, pen).ptr;
    out.Text("SP");
    out.Text(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    out.Text(";");
    out.EndLine();
}

void HpglScale(HpglWriter& out, int xMin, int xMax, int yMin, int yMax) {
    out.Text("SC");
    out.Integer(xMin);
    out.Text(",");
    out.Integer(xMax);
    out.Text(",");
    out.Integer(yMin);
    out.Text(",");
    out.Integer(yMax);
    out.Text(";");
    out.EndLine();
}

void HpglLineType(HpglWriter& out, int penStyle) {
    switch (penStyle) {
    case 0:
        out.Text("LT;");
        break;
    case 1:
        out.Text("LT 2, 0;");
        break;
    case 2:
        out.Text("LT 1, 0;");
        break;
    case 3:
        out.Text("LT 2, 1;");
        break;
    case 5:
        out.Text("LT 0, 0;");
        break;
    default:
        // Returns before EndLine, so an unknown code such as 4 leaves no empty line.
        return;
    }
    out.EndLine();
}

void HpglLine(HpglWriter& out, int x1, int y1, int x2, int y2) {
    // PA moves with the pen as it stands, so this relies on the drawing commands here ending in
    // PU. A line from (0, 0) to (100, 50) reads "PA 0 , 0 ;PD 100 , 50 ;PU;".
    out.Text("PA");
    out.Point(x1, y1);
    out.Text(";PD");
    out.Point(x2, y2);
    out.Text(";PU;");
    out.EndLine();
}

void HpglFilledRect(HpglWriter& out, int x1, int y1, int x2, int y2) {
    out.Text("PA");
    out.Integer(x1);
    out.Text(",");
    out.Integer(y1);
    // RA takes the opposite corner in absolute coordinates, so x2 and y2 are not a width and
    // height.
    out.Text(";PD;RA");
    out.Integer(x2);
    out.Text(",");
    out.Integer(y2);
    out.Text(";PU;");
    out.EndLine();
}

void HpglCircle(HpglWriter& out, int x, int y, int radius) {
    out.Text("PA");
    out.Integer(x);
    out.Text(",");
    out.Integer(y);
    out.Text(";PD;CI");
    out.Integer(radius);
    out.Text(";PU;");
    out.EndLine();
}

void HpglWedge(HpglWriter& out, int x, int y, int radius, float startAngle, float sweepAngle) {
    out.Text("PA");
    out.Integer(x);
    out.Text(",");
    out.Integer(y);
    out.Text(";PD;WG");
    out.Integer(radius);
    out.Text(",");
    out.Real(startAngle);
    out.Text(",");
    out.Real(sweepAngle);
    out.Text(";PU;");
    out.EndLine();
}

void HpglDirection(HpglWriter& out, float run, float rise) {
    out.Text("DI");
    out.Real(run);
    out.Text(",");
    out.Real(rise);
    out.Text(";");
    out.EndLine();
}

void HpglCharSize(HpglWriter& out, float width, float plotterCharAspect) {
    const float height = plotterCharAspect * width;
    out.Text("SI");
    out.Real(width);
    out.Text(",");
    out.Real(height);
    out.Text(";");
    out.EndLine();
}

void HpglMoveTo(HpglWriter& out, int x, int y) {
    out.Text("PU;PA");
    out.Integer(x);
    out.Text(",");
    out.Integer(y);
    out.Text(";");
    out.EndLine();
}

void HpglLabel(HpglWriter& out, std::string_view text) {
    out.Text("LB");
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // As a signed char, a byte from 128 up would be negative and pass for a control character.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c == 127) {
            // Writes the run before the control character in one piece: "A", tab, "B" gives "A", a
            // blank, then "B" after the loop.
            out.Text(text.substr(start, i - start));
            out.Text(" ");
            start = i + 1;
        }
    }
    out.Text(text.substr(start));
    out.Text("\x03");
    out.EndLine();
}

void HpglPageEnd(HpglWriter& out) {
    out.Text("PG1;");
    out.EndLine();
}

} // namespace curvista
