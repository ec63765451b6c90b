/*
 * Turns wheel, drag, double click and menu actions on the plot into a new scaling for one figure.
 * A gesture becomes a request in data values, ScalingFor turns that into limits and divisions
 * based on the figure's block, and Show records both in the history before asking for a redraw.
 * The block itself is not changed here. The window last drawn is the starting point for the next
 * gesture, and gesture_ tells the event filter and the history which one is under way.
 */
#include "ui/PlotZoom.h"

#include "ui/Readout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace curvista {

namespace {

constexpr double kWheelStep = 0.8; // of the window, for each step of the wheel toward the plot
constexpr int kWheelTries = 30;    // steps of kWheelStep that a step of the wheel may take

// The window drawn is the one the fixed scaling gives.
bool Shows(const GrfFigure& scaling, const AxisWindow& w, bool polar) {
    // A polar view is zoomed by its outer limit alone, so no other value can differ.
    if (polar) return scaling.grfXMax == w.xHigh;
    return scaling.grfXMin == w.xLow && scaling.grfXMax == w.xHigh &&
           scaling.grfXMajor == w.xDivs && scaling.grfYMin == w.yLow &&
           scaling.grfYMax == w.yHigh && scaling.grfYMajor == w.yDivs;
}

} // namespace

PlotZoom::PlotZoom(QWidget* plot, const Program& program, int figure, const DrawResult& drawn,
                   std::function<void()> redraw)
    : plot_(plot), program_(program), figure_(figure), drawn_(drawn), redraw_(std::move(redraw)),
      band_(QRubberBand::Rectangle, plot) {
    // A click gives the plot the keys, so Space held there means a pan, not a button pressed.
    plot_->setFocusPolicy(Qt::ClickFocus);
    plot_->installEventFilter(this);
    // The plot widget owns the actions, while the connection ends with this object. They start
    // disabled, and EnableSteps turns them on once there is a view to leave or a step to undo.
    auto action = [this](const char* caption, QList<QKeySequence> keys, bool (PlotZoom::*run)()) {
        auto* item = new QAction(QString::fromLatin1(caption), plot_);
        item->setShortcuts(keys);
        item->setShortcutContext(Qt::WindowShortcut);
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, [this, run] { (this->*run)(); });
        plot_->addAction(item);
        return item;
    };
    mnuZoomHome = action("Figure's Own &Scaling", {QKeySequence(Qt::Key_Home)}, &PlotZoom::Home);
    mnuZoomBack = action("&Back to the Previous View",
                         {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::ALT | Qt::Key_Left)},
                         &PlotZoom::Back);
}

// Looked up at each use instead of being kept, since the plot defaults can be read anew while the
// window is open. Null when they hold no block for the figure.
const GrfFigure* PlotZoom::Block() const {
    const auto& defaults = program_.data.defaults;
    return defaults.HasFigure(figure_) ? &defaults.figures[figure_] : nullptr;
}

const GrfFigure* PlotZoom::Scaling() const {
    const ZoomHistory::View* view = history_.Current();
    const GrfFigure* block = Block();
    // A block read anew as another kind of figure has none of the zoom's limits.
    if (!view || !block || block->grfPolar != view->scaling.grfPolar) return nullptr;
    return &view->scaling;
}

bool PlotZoom::Zoomable() const {
    return drawn_.drawn == Drawn::Whole && Block();
}

// Prefers what was asked for over what was drawn. The drawn window is rounded outward to whole
// divisions, so starting from it would add that spare room again at each zoom.
ZoomRequest PlotZoom::CurrentRequest() const {
    const ZoomHistory::View* view = history_.Current();
    return view && Scaling() ? view->request : RequestOf(drawn_.window);
}

double PlotZoom::XPct(const QPointF& at) const {
    return at.x() / std::max(1, plot_->width()) * 100;
}

// Pixel rows count downward but the percentage counts up from the bottom edge: in a plot 400 high,
// row 100 gives 75. Both conversions treat a size of zero as one to avoid dividing by it.
double PlotZoom::YPct(const QPointF& at) const {
    const double height = std::max(1, plot_->height());
    return (height - at.y()) / height * 100;
}

// Also rewrites the request for a kept axis, so the caller must store the request it gets back
// together with the scaling. The keep flags have no effect on a polar figure. Empty when there is
// no block or ZoomScaling gives nothing.
std::optional<GrfFigure> PlotZoom::ScalingFor(ZoomRequest& request, bool keepX, bool keepY) const {
    const GrfFigure* block = Block();
    if (!block) return std::nullopt;
    auto scaling = ZoomScaling(*block, request, program_.data.pol.polarRadialDivs);
    // An axis the gesture did not zoom keeps the window it is drawn in.
    const AxisWindow& w = drawn_.window;
    if (scaling && !drawn_.polar && keepX) {
        request.xLow = w.xLow;
        request.xHigh = w.xHigh;
        scaling->grfXMin = w.xLow;
        scaling->grfXMax = w.xHigh;
        scaling->grfXMajor = w.xDivs;
    }
    if (scaling && !drawn_.polar && keepY) {
        request.yLow = w.yLow;
        request.yHigh = w.yHigh;
        scaling->grfYMin = w.yLow;
        scaling->grfYMax = w.yHigh;
        scaling->grfYMajor = w.yDivs;
    }
    return scaling;
}

// Home while a zoomed view is shown, Back while there is a step to undo.
void PlotZoom::EnableSteps() {
    mnuZoomHome->setEnabled(history_.Current() != nullptr);
    mnuZoomBack->setEnabled(!history_.Empty());
}

// The history comes first, so that Scaling() already answers for the new view while redraw_ runs.
void PlotZoom::Show(ZoomHistory::View view, bool replace) {
    history_.Show(std::move(view), replace);
    EnableSteps();
    redraw_();
}

bool PlotZoom::ZoomTo(const ZoomRequest& request) {
    return ZoomTo(request, false, false);
}

bool PlotZoom::ZoomTo(ZoomRequest request, bool keepX, bool keepY) {
    // Ends a run of wheel steps, so the next turn of the wheel starts a history step of its own.
    gesture_ = Gesture::None;
    auto scaling = Zoomable() ? ScalingFor(request, keepX, keepY) : std::nullopt;
    if (scaling) Show({request, std::move(*scaling)}, false);
    // Moving the scaling out leaves the optional filled, so this still tells whether a view was
    // shown.
    return scaling.has_value();
}

bool PlotZoom::ZoomAbout(double xPct, double yPct, double factor, bool xOnly) {
    if (!Zoomable()) return false;
    // The nice window holds the request with up to a division to spare on each side: the
    // request is scaled on until the window changes, so every step of the wheel shows one.
    const double x = DataX(drawn_.window, xPct), y = DataY(drawn_.window, yPct);
    ZoomRequest request = CurrentRequest();
    for (int tries = 0; tries < kWheelTries; ++tries) {
        // Each try scales the result of the one before: with a factor of 0.8 the tries ask for
        // 80%, 64%, then about 51% of the starting range. A polar figure ignores the pointer's
        // position and changes only its outer limit.
        if (drawn_.polar)
            request.xHigh *= factor;
        else
            request = ZoomedAbout(request, x, y, factor, xOnly ? 1 : factor);
        // ScalingFor may pin the y axis in the request it is given, so it gets a copy and the loop
        // goes on scaling the original.
        ZoomRequest shown = request;
        auto scaling = ScalingFor(shown, false, xOnly);
        if (!scaling) return false;
        if (Shows(*scaling, drawn_.window, drawn_.polar)) continue;
        // A run of wheel steps is one step of the history.
        Show({shown, std::move(*scaling)}, gesture_ == Gesture::Wheel);
        // Set only after Show, whose replace argument depends on the gesture before this step.
        gesture_ = Gesture::Wheel;
        return true;
    }
    return false;
}

// False when no zoomed view is shown, which lets a double click pass on to the plot's other
// handling.
bool PlotZoom::Home() {
    gesture_ = Gesture::None;
    if (!history_.Current()) return false;
    history_.Home();
    EnableSteps();
    redraw_();
    return true;
}

bool PlotZoom::Back() {
    gesture_ = Gesture::None;
    if (!history_.Back()) return false;
    EnableSteps();
    redraw_();
    return true;
}

// Adopts a scaling set elsewhere: an automatic one leaves the zoom, a fixed one becomes a view
// whose request is its own limits. Unlike Home and Back this does not redraw, so the caller has
// to.
void PlotZoom::Take(const GrfFigure& scaling) {
    gesture_ = Gesture::None;
    if (scaling.grfIfAuto != 0) {
        history_.Home();
    } else {
        history_.Show(
            {{scaling.grfXMin, scaling.grfXMax, scaling.grfYMin, scaling.grfYMax}, scaling}, false);
    }
    EnableSteps();
}

void PlotZoom::ZoomToRectangle(const QPoint& from, const QPoint& to) {
    ZoomRequest request;
    const int least = QApplication::startDragDistance();
    // An axis counts only when the drag covers the drag distance along it. With a distance of 10,
    // dragging 120 across and 4 down zooms x and keeps y as drawn.
    const bool acrossX = std::abs(to.x() - from.x()) >= least;
    const bool acrossY = std::abs(to.y() - from.y()) >= least;
    if (!acrossX && !acrossY) return;
    if (drawn_.polar) {
        const AxisWindow& w = drawn_.window;
        // The largest coordinate of the rectangle, whatever its sign, becomes the outer limit: x
        // from -3 to 2 and y from 1 to 4 give 4.
        request.xHigh = std::max({std::abs(DataX(w, XPct(from))), std::abs(DataX(w, XPct(to))),
                                  std::abs(DataY(w, YPct(from))), std::abs(DataY(w, YPct(to)))});
    } else {
        // Each axis dragged across, in the direction the window draws it.
        request.xLow = DataX(drawn_.window, XPct(QPointF(std::min(from.x(), to.x()), 0)));
        request.xHigh = DataX(drawn_.window, XPct(QPointF(std::max(from.x(), to.x()), 0)));
        // The lower edge on screen has the larger pixel row, so the maximum gives the low limit.
        request.yLow = DataY(drawn_.window, YPct(QPointF(0, std::max(from.y(), to.y()))));
        request.yHigh = DataY(drawn_.window, YPct(QPointF(0, std::min(from.y(), to.y()))));
    }
    ZoomTo(request, !acrossX, !acrossY);
}

// Measures from where the pan began, not from the last move, so rounding to whole steps does not
// add up. For a window of 0 to 100 with steps of 20, dragging right by a fifth of the width gives
// a shift of -1 step and a window of -20 to 80.
void PlotZoom::PanTo(const QPoint& at) {
    const AxisWindow& w = panFrom_;
    const double xShift = -(XPct(at) - XPct(pressedAt_)) / 100 * (double(w.xHigh) - w.xLow);
    const double yShift = -(YPct(at) - YPct(pressedAt_)) / 100 * (double(w.yHigh) - w.yLow);
    // The clamp keeps the rounded count within the range of int before the cast.
    const auto steps = [](double shift, float step) {
        return static_cast<int>(std::clamp(std::nearbyint(shift / step), -1e6, 1e6));
    };
    const int x = steps(xShift, w.xStep), y = steps(yShift, w.yStep);
    // Moves that stay within the same step redraw nothing.
    if (x == panX_ && y == panY_) return;
    const GrfFigure* block = Block();
    auto scaling = block ? ShiftedScaling(*block, w, x, y) : std::nullopt;
    if (!scaling) return;
    // The request moves by the same whole steps as the window, so a later zoom continues from the
    // panned place.
    ZoomRequest request = panRequest_;
    request.xLow += double(x) * w.xStep;
    request.xHigh += double(x) * w.xStep;
    request.yLow += double(y) * w.yStep;
    request.yHigh += double(y) * w.yStep;
    // The first step of a pan is a new view, the later ones move it.
    const bool replace = panShown_;
    panShown_ = true;
    panX_ = x;
    panY_ = y;
    Show({request, std::move(*scaling)}, replace);
}

// Returning true keeps an event from the plot's other handling. An ordinary left press or click is
// only noted here and passes on.
bool PlotZoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched != plot_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier) break;
        // Repeats of a held key are swallowed without acting on them. During a pan the closed hand
        // stays, and the button's release picks the next cursor.
        if (!key->isAutoRepeat()) {
            spaceHeld_ = event->type() == QEvent::KeyPress;
            if (gesture_ != Gesture::Pan) {
                if (spaceHeld_)
                    plot_->setCursor(Qt::OpenHandCursor);
                else
                    plot_->unsetCursor();
            }
        }
        return true;
    }
    case QEvent::FocusOut:
        // Once the focus is gone the release of Space may never arrive here, so the key counts as
        // released.
        spaceHeld_ = false;
        if (gesture_ != Gesture::Pan) plot_->unsetCursor();
        break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool pan = mouse->button() == Qt::MiddleButton ||
                         (mouse->button() == Qt::LeftButton && spaceHeld_);
        if (pan) {
            // A pan press that cannot pan is still consumed, so it does not pass on as a click.
            if (!Zoomable() || drawn_.polar) return true;
            gesture_ = Gesture::Pan;
            pressedAt_ = mouse->position().toPoint();
            // Later drawings change drawn_, so the pan keeps the window and request it started
            // with.
            panFrom_ = drawn_.window;
            panRequest_ = CurrentRequest();
            panX_ = panY_ = 0;
            panShown_ = false;
            plot_->setCursor(Qt::ClosedHandCursor);
            return true;
        }
        if (mouse->button() == Qt::LeftButton) {
            gesture_ = Gesture::Pressed;
            pressedAt_ = mouse->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (gesture_ == Gesture::Pan) {
            PanTo(at);
            return true;
        }
        // Once a rectangle has begun it stays one, even when the pointer comes back near its
        // start.
        if ((gesture_ == Gesture::Pressed &&
             (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) ||
            gesture_ == Gesture::Rectangle) {
            gesture_ = Gesture::Rectangle;
            band_.setGeometry(QRect(pressedAt_, at).normalized());
            band_.show();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (gesture_ == Gesture::Pan) {
            gesture_ = Gesture::None;
            if (spaceHeld_)
                plot_->setCursor(Qt::OpenHandCursor);
            else
                plot_->unsetCursor();
            return true;
        }
        if (gesture_ == Gesture::Rectangle && mouse->button() == Qt::LeftButton) {
            band_.hide();
            gesture_ = Gesture::None;
            if (Zoomable()) ZoomToRectangle(pressedAt_, mouse->position().toPoint());
            return true;
        }
        if (gesture_ == Gesture::Pressed) gesture_ = Gesture::None;
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && Home()) return true;
        break;
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Some platforms report a wheel turned with a modifier key held as horizontal movement, so
        // that is used when there is no vertical one.
        const int delta =
            wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        // One notch is 120: toward the plot it gives a factor of 0.8, away from it 1.25, and half
        // a notch about 0.89. Ctrl limits the zoom to the x axis.
        if (delta != 0)
            ZoomAbout(XPct(wheel->position()), YPct(wheel->position()),
                      std::pow(kWheelStep, delta / 120.0),
                      wheel->modifiers().testFlag(Qt::ControlModifier));
        // Consumed even when the view did not change, so the wheel does not scroll something
        // around the plot.
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace curvista
