/*
 * Stands in for a real canvas and page in tests by writing calls down as text. The canvas also
 * keeps the scale, current position, font size and fill style, because later calls depend on them:
 * Print moves the position, and the fill style decides whether shapes are recorded as filled. The
 * page appends a line for each label or key control placed and keeps the latest key text and line
 * by index.
 */
#include "RecordingCanvas.h"

#include <cstdio>

namespace curvista::test {

// Values that differ only beyond the sixth digit come out the same: 0.1 + 0.2 gives "0.3", and
// 1234567 gives "1.23457e+06".
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

namespace {

// Brings its own leading space, so a call without a color ends with no trailing blank.
std::string Color(const std::optional<QColor>& color) {
    return color ? " " + color->name().toStdString() : "";
}

} // namespace

void RecordingCanvas::SetScale(double left, double top, double right, double bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    Add("scale " + Num(left) + " " + Num(top) + " " + Num(right) + " " + Num(bottom));
}

// Not recorded itself; the position shows up in the next print line.
void RecordingCanvas::SetCurrent(double x, double y) {
    x_ = x;
    y_ = y;
}

void RecordingCanvas::SetFontName(const QString& name) {
    Add("font " + name.toStdString());
}

void RecordingCanvas::SetFontSize(float points) {
    // A size of zero or less is recorded, but measuring goes on with the last positive size.
    if (points > 0) size_ = points;
    Add("size " + Num(points));
}

void RecordingCanvas::SetDrawStyle(int code) {
    Add("style " + std::to_string(code));
}

void RecordingCanvas::SetFillStyle(int code) {
    fillStyle_ = code;
    Add("fillstyle " + std::to_string(code));
}

void RecordingCanvas::SetFillColor(const QColor& color) {
    Add("fillcolor " + color.name().toStdString());
}

void RecordingCanvas::SetThinLines(bool thin) {
    Add(thin ? "thin 1" : "thin 0");
}

void RecordingCanvas::Line(double x1, double y1, double x2, double y2,
                           std::optional<QColor> color) {
    Add("line " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + Color(color));
}

void RecordingCanvas::Box(double x1, double y1, double x2, double y2, std::optional<QColor> color,
                          bool outlineOnly) {
    // Only fill style 0 fills, and outlineOnly overrides it.
    Add("box " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) +
        (!outlineOnly && fillStyle_ == 0 ? " fill" : "") + Color(color));
}

void RecordingCanvas::Circle(double x, double y, double r, std::optional<QColor> color,
                             std::optional<double> start, std::optional<double> end) {
    std::string line = "circle " + Num(x) + " " + Num(y) + " " + Num(r);
    // An arc needs both angles; with just one, a full circle is recorded.
    if (start && end) line += " arc " + Num(*start) + " " + Num(*end);
    Add(line + (fillStyle_ == 0 ? " fill" : "") + Color(color));
}

void RecordingCanvas::Print(const QString& text) {
    // Recorded before the move, so the line holds where the text starts.
    Add("print " + Num(x_) + " " + Num(y_) + " " + text.toStdString());
    x_ = left_;
    // Goes one line towards the bottom of the scale: at size 10, y grows by 200 when bottom is
    // above top in value, and falls by 200 otherwise.
    y_ += TextHeight(text) * (bottom_ > top_ ? 1 : -1);
}

double RecordingCanvas::TextWidth(const QString& text) const {
    return 100.0 * size_ * static_cast<double>(text.size());
}

double RecordingCanvas::TextHeight(const QString&) const {
    return 20.0 * size_;
}

// The space after the word is compared too, so "fill" does not pick up "fillstyle 0".
std::vector<std::string> RecordingCanvas::Only(const std::string& word) const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
        if (call.compare(0, word.size() + 1, word + " ") == 0) out.push_back(call);
    return out;
}

// Drops the plot's recorded calls, but its canvas keeps its scale, position, font size and fill
// style.
void RecordingPage::SetPlotPicture(const ControlRect& place) {
    plot = place;
    ++plotClears;
    plotCanvas.calls.clear();
}

void RecordingPage::PlaceLabel(LabelAxis axis, int index, const ControlRect& place,
                               const std::string& caption) {
    labels.push_back(std::string(axis == LabelAxis::X ? "x " : "y ") + std::to_string(index) + " " +
                     caption + " " + Num(place.Left) + " " + Num(place.Top) + " " +
                     Num(place.Width));
}

void RecordingPage::PlaceKeyPicture(int index, const ControlRect& place) {
    keys.push_back("picture " + std::to_string(index) + " " + Num(place.Left) + " " +
                   Num(place.Top) + " " + Num(place.Width));
}

// The maps hold the last text and line for an index, while keys keeps every placement in order,
// mixed with the pictures.
void RecordingPage::PlaceKeyText(int index, int line, const ControlRect& place,
                                 const std::string& text) {
    keyTexts[index] = text;
    keyLines[index] = line;
    keys.push_back("text " + std::to_string(index) + " " + text + " " + Num(place.Left));
}

} // namespace curvista::test
