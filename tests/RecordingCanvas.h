#pragma once

#include "render/Canvas.h"
#include "render/ScreenPage.h"

#include <map>
#include <string>
#include <vector>

namespace curvista::test {

// Writes one canonical line per drawing call: "line 10 20 30 40", "box 1 2 3 4 fill",
// "circle 50 50 1.5 pie -1.5708 -4.71239", "print 10 20 Text", "style 2", "thin 1" and so on.
// Numbers are written with 6 significant digits. Text is measured as 100 units a character per
// point of font size, one line 20 units a point high, so tests can compute placements.
class RecordingCanvas : public Canvas {
public:
    void SetScale(double left, double top, double right, double bottom) override;
    void SetCurrent(double x, double y) override;
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void SetFontName(const QString& name) override;
    void SetFontSize(float points) override;
    void SetDrawStyle(int code) override;
    void SetFillStyle(int code) override;
    void SetFillColor(const QColor& color) override;
    void SetThinLines(bool thin) override;
    void Line(double x1, double y1, double x2, double y2, std::optional<QColor> color) override;
    void Box(double x1, double y1, double x2, double y2, std::optional<QColor> color,
             bool outlineOnly) override;
    void Circle(double x, double y, double r, std::optional<QColor> color,
                std::optional<double> start, std::optional<double> end) override;
    void Print(const QString& text) override;
    double TextWidth(const QString& text) const override;
    double TextHeight(const QString& text) const override;

    // The recorded lines; calls that only set state (scale, font, styles) are kept too.
    std::vector<std::string> calls;
    // Only the calls starting with the given word.
    std::vector<std::string> Only(const std::string& word) const;

private:
    void Add(const std::string& line) { calls.push_back(line); }
    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    double x_ = 0, y_ = 0;
    float size_ = 10;
    int fillStyle_ = 1;
};

std::string Num(double v);

// A page window (12000 x 9000 twips unless set) whose controls are recorded.
class RecordingPage : public ScreenPage {
public:
    double WindowWidth() const override { return windowWidth; }
    double WindowHeight() const override { return windowHeight; }
    ControlRect Placed(const ControlRect& place) const override { return place; }
    void SetFrame(const ControlRect& place) override { frame = place; }
    void SetPlotPicture(const ControlRect& place) override;
    Canvas& PlotCanvas() override { return plotCanvas; }
    double TextBoxHeight() const override { return textBoxHeight; }
    void HideTitle(TitleLine title) override { titlesShown.erase(title); }
    void ShowTitle(TitleLine title, const ControlRect& place) override {
        titlesShown[title] = place;
    }
    int LabelCount() const override { return 21; }
    double LabelHeight(LabelAxis, int) const override { return 240; }
    void PlaceLabel(LabelAxis axis, int index, const ControlRect& place,
                    const std::string& caption) override;
    double TextWidth(const std::string& text) const override {
        return 100.0 * static_cast<double>(text.size());
    }
    int KeyCount() const override { return 21; }
    void PlaceKeyPicture(int index, const ControlRect& place) override;
    Canvas& KeyCanvas(int index) override { return keyCanvas[index]; }
    void PlaceKeyText(int index, int line, const ControlRect& place,
                      const std::string& text) override;

    double windowWidth = 12000, windowHeight = 9000;
    double textBoxHeight = 0;
    ControlRect frame, plot;
    int plotClears = 0;
    RecordingCanvas plotCanvas;
    std::map<TitleLine, ControlRect> titlesShown;
    std::vector<std::string> labels; // "x 0 caption left top width"
    std::map<int, RecordingCanvas> keyCanvas;
    std::map<int, std::string> keyTexts;
    std::map<int, int> keyLines;   // the line each key element shows
    std::vector<std::string> keys; // "picture 0 ..." and "text 0 ..."
};

} // namespace curvista::test
