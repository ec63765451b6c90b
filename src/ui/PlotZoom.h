#pragma once

#include "plot/FigureDriver.h"
#include "plot/Program.h"
#include "ui/ZoomHistory.h"

#include <QAction>
#include <QObject>
#include <QPoint>
#include <QRubberBand>
#include <QWidget>

#include <functional>
#include <optional>

namespace curvista {

// Zoom and pan on a page window's plot picture. A zoomed view is drawn with fixed limits in
// nice divisions (plot/ZoomScaling.h), which every output of the window draws too.
// - A drag with the left button zooms into the rectangle dragged; a drag along one axis
//   (less than the drag distance across) zooms that axis alone. A click without a drag is
//   left to the window (it marks the nearest point).
// - The wheel zooms about the pointer, by 0.8 of the window a step, as many steps as the
//   nice divisions need to show a change; with Ctrl the x axis alone.
// - A drag with the middle button, or with the left one while Space is held on the plot (a
//   click on it gives it the keys), pans by whole major divisions, so the numbers stay on them.
// - A double click and Home return to the figure's own scaling; Backspace and Alt+Left step
//   back through the views shown (a run of wheel steps, or one pan, is one step). The two keys work
//   wherever the window's focus is, except in a text box, which keeps them for its editing.
// A polar figure zooms about its centre: the wheel and the rectangle change the radius; it
// does not pan.
class PlotZoom : public QObject {
public:
    // drawn is the page window's last drawing (zooms start from its window); redraw draws the
    // view again, quickly first for a figure of many points.
    PlotZoom(QWidget* plot, const Program& program, int figure, const DrawResult& drawn,
             std::function<void()> redraw);

    // The fixed scaling of the zoomed view; none while the figure shows its own.
    const GrfFigure* Scaling() const;

    // Each shows its view and redraws; false (and nothing changes) when the view cannot be
    // drawn (finer than single precision, or the figure's window unusable) or there is none.
    bool ZoomTo(const ZoomRequest& request);
    bool ZoomAbout(double xPct, double yPct, double factor, bool xOnly);
    bool Home();
    bool Back();
    // Takes the fixed scaling the modify dialog left of the zoomed view as the next view, or
    // the figure's own when its boundaries were no longer set; the caller redraws.
    void Take(const GrfFigure& scaling);

    QAction *mnuZoomHome, *mnuZoomBack;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Gesture { None, Pressed, Rectangle, Pan, Wheel };
    bool Zoomable() const;
    const GrfFigure* Block() const;
    ZoomRequest CurrentRequest() const;
    void EnableSteps();
    double XPct(const QPointF& at) const;
    double YPct(const QPointF& at) const;
    // The scaling for the request; an axis kept keeps its drawn window (and request).
    std::optional<GrfFigure> ScalingFor(ZoomRequest& request, bool keepX, bool keepY) const;
    bool ZoomTo(ZoomRequest request, bool keepX, bool keepY);
    void Show(ZoomHistory::View view, bool replace);
    void ZoomToRectangle(const QPoint& from, const QPoint& to);
    void PanTo(const QPoint& at);

    QWidget* plot_;
    const Program& program_;
    int figure_;
    const DrawResult& drawn_;
    std::function<void()> redraw_;
    ZoomHistory history_;
    QRubberBand band_;
    Gesture gesture_ = Gesture::None; // the last one, while it may go on
    QPoint pressedAt_;
    bool spaceHeld_ = false;
    // A pan: the window and request it started from, and the steps it has moved.
    AxisWindow panFrom_;
    ZoomRequest panRequest_;
    int panX_ = 0, panY_ = 0;
    bool panShown_ = false; // the pan has its view in the history
};

} // namespace curvista
