#pragma once

#include "data/DisplaySettings.h"
#include "render/Canvas.h"

#include <string>

namespace curvista {

// A control's place in twips: Left and Top from its container's upper-left corner, y down.
struct ControlRect {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

enum class LabelAxis { X, Y };

// The page window's controls as the figure drawing uses them: the frame standing for the page,
// the plot picture inside it, the five title boxes, the axis-label arrays, the key pictures and
// key texts. The desktop window implements it with widgets; tests record it.
class ScreenPage {
public:
    virtual ~ScreenPage() = default;

    // The window's outer size, twips.
    virtual double WindowWidth() const = 0;
    virtual double WindowHeight() const = 0;
    // Where a control placed at place comes to lie: the window places controls on its pixels.
    virtual ControlRect Placed(const ControlRect& place) const = 0;

    // The frame (fraGrid), placed in the window.
    virtual void SetFrame(const ControlRect& place) = 0;
    // The plot picture (picDataGrid), placed in the frame; placing it clears it to white.
    virtual void SetPlotPicture(const ControlRect& place) = 0;
    virtual Canvas& PlotCanvas() = 0;

    // The least height of a one-line text box (the top title, the legend, the bottom title, a
    // key text) at which it shows every glyph of its font whole, accents on capitals and
    // descenders, inside its frame and margins; twips.
    virtual double TextBoxHeight() const = 0;

    // Title boxes. Showing one places it; the text is the user's and is never changed here.
    virtual void HideTitle(TitleLine title) = 0;
    virtual void ShowTitle(TitleLine title, const ControlRect& place) = 0;

    // Axis labels lblXaxis and lblYaxis, elements 0 .. LabelCount() - 1.
    virtual int LabelCount() const = 0;
    virtual double LabelHeight(LabelAxis axis, int index) const = 0;
    virtual void PlaceLabel(LabelAxis axis, int index, const ControlRect& place,
                            const std::string& caption) = 0;
    // Width of a text in the window's own font, twips.
    virtual double TextWidth(const std::string& text) const = 0;

    // Key pictures picKey and key texts txtKey, elements 0 .. KeyCount() - 1.
    virtual int KeyCount() const = 0;
    virtual void PlaceKeyPicture(int index, const ControlRect& place) = 0;
    virtual Canvas& KeyCanvas(int index) = 0;
    // The key text of the figure's line (from 1) in element index; line 0 is an entry of
    // another run drawn with the figure, which is not the figure's to edit.
    virtual void PlaceKeyText(int index, int line, const ControlRect& place,
                              const std::string& text) = 0;
};

} // namespace curvista
