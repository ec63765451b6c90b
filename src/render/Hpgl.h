#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace curvista {

// Formats HP-GL commands into a buffer and hands the buffer to its sink in large blocks: a
// figure can have millions of segments, so nothing is allocated or streamed per command.
//
// Every command is one line ended by CR LF. A number is written as a field: its sign position
// (a blank, or '-' for a negative value), its digits and one blank. Integers are plain digits.
// Reals are rounded to 7 significant digits and written in the shortest form, without trailing
// zeros and without a zero before the point (.25, -.5, 90). A magnitude of 10^7 or more, or
// below 10^-4, takes the exponent form of printf's %.7G: the shortest mantissa, E, the
// exponent's sign and at least two digits (1.234568E+07, 1E-05). A NaN is written as 0 and an
// infinity as the largest single, so the file always holds numbers a plotter can read.
class HpglWriter {
public:
    using Sink = std::function<void(std::string_view bytes)>;
    static constexpr std::size_t kBlockBytes = 1 << 18;

    // The sink receives the bytes in order; it may throw to stop the output.
    explicit HpglWriter(Sink sink);
    HpglWriter(const HpglWriter&) = delete;
    HpglWriter& operator=(const HpglWriter&) = delete;

    // Hands the buffered bytes to the sink. Bytes still buffered when the writer is destroyed
    // are dropped: an output that failed half-way must not be completed.
    void Flush();

    // The pieces of a command line, for the command writers below; inline, because a figure's
    // segments are millions of calls.
    void Text(std::string_view text) {
        if (text.empty()) return;
        if (capacity_ - used_ < text.size()) MakeRoom(text.size());
        std::memcpy(buffer_.get() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void Integer(int value) {
        if (capacity_ - used_ < kIntegerField) MakeRoom(kIntegerField);
        char* const start = buffer_.get() + used_;
        char* p = start;
        if (value >= 0) *p++ = ' ';
        p = std::to_chars(p, start + kIntegerField, value).ptr;
        *p++ = ' ';
        used_ += static_cast<std::size_t>(p - start);
    }
    void Real(float value);
    void EndLine() { Text("\r\n"); }
    // x and y as two fields with a comma between them. A connected line starts each segment
    // where the last one ended, so the last point written is kept as written and copied.
    void Point(int x, int y) {
        if (x != lastX_ || y != lastY_ || lastBytes_ == 0) {
            if (capacity_ - used_ < sizeof last_) MakeRoom(sizeof last_);
            const std::size_t from = used_;
            Integer(x);
            Text(",");
            Integer(y);
            lastBytes_ = used_ - from;
            std::memcpy(last_, buffer_.get() + from, lastBytes_);
            lastX_ = x;
            lastY_ = y;
            return;
        }
        Text(std::string_view(last_, lastBytes_));
    }

private:
    // A sign position, the digits of a 32-bit integer and the closing blank.
    static constexpr std::size_t kIntegerField = 1 + 10 + 1;

    // Flushes, and grows the buffer when bytes do not fit in an empty one.
    void MakeRoom(std::size_t bytes);

    Sink sink_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = kBlockBytes;
    std::size_t used_ = 0;
    int lastX_ = 0, lastY_ = 0;
    char last_[2 * kIntegerField + 1];
    std::size_t lastBytes_ = 0;
};

// "IP;", or with a rotation other than 0 degrees "RO" n ";IP;".
void HpglStartPlot(HpglWriter& out, float plotterRotation);
// "SP" and the pen number without blanks: SP1;, SP12;, SP-1;.
void HpglSelectPen(HpglWriter& out, int pen);
// User units from x min .. x max and y min .. y max.
void HpglScale(HpglWriter& out, int xMin, int xMax, int yMin, int yMax);
// Pen style codes 0 solid, 1 long dash, 2 dotted, 3 short dash, 5 invisible; any other code
// writes nothing, so the line type in force stays.
void HpglLineType(HpglWriter& out, int penStyle);
void HpglLine(HpglWriter& out, int x1, int y1, int x2, int y2);
void HpglFilledRect(HpglWriter& out, int x1, int y1, int x2, int y2);
void HpglCircle(HpglWriter& out, int x, int y, int radius);
// A filled wedge; angles in degrees.
void HpglWedge(HpglWriter& out, int x, int y, int radius, float startAngle, float sweepAngle);
// The label direction: DI 1 , 0 ; is horizontal, DI 0 , 1 ; upwards.
void HpglDirection(HpglWriter& out, float run, float rise);
// Character width in centimetres; the height is plotterCharAspect times the width.
void HpglCharSize(HpglWriter& out, float width, float plotterCharAspect);
// Pen up, then to (x, y).
void HpglMoveTo(HpglWriter& out, int x, int y);
// "LB", the text, the end-of-text character (code 3). Control characters in the text (codes
// 0..31 and 127) are written as blanks: they would end the label early or be taken as commands.
// Every other byte is written as it is, in the text's own encoding (render/TextCodec.h).
void HpglLabel(HpglWriter& out, std::string_view text);
void HpglPageEnd(HpglWriter& out);

} // namespace curvista
