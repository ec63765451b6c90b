#pragma once

#include "data/GraphicsDefaults.h"
#include "plot/ZoomScaling.h"

#include <optional>
#include <vector>

namespace curvista {

// The views a page window has shown, back to the figure's own scaling: each zoomed view is the
// fixed scaling it is drawn with and the request it answers, which the next wheel step scales.
class ZoomHistory {
public:
    struct View {
        ZoomRequest request;
        GrfFigure scaling;
    };
    static constexpr std::size_t kSteps = 100; // the oldest steps beyond are forgotten

    // The zoomed view shown; none while the figure shows its own scaling.
    const View* Current() const {
        return steps_.empty() || !steps_.back() ? nullptr : &*steps_.back();
    }
    // A view one step further; with replace, in place of the current one (a gesture going on),
    // unless that is the figure's own scaling.
    void Show(View view, bool replace) {
        if (replace && Current())
            steps_.back() = std::move(view);
        else
            Push(std::move(view));
    }
    // The figure's own scaling, as a step that Back undoes; nothing when it is shown already.
    void Home() {
        if (Current()) Push(std::nullopt);
    }
    bool Empty() const { return steps_.empty(); }
    // The view before the current one; false when there is none.
    bool Back() {
        if (steps_.empty()) return false;
        steps_.pop_back();
        return true;
    }

private:
    void Push(std::optional<View> view) {
        if (steps_.size() == kSteps) steps_.erase(steps_.begin());
        steps_.push_back(std::move(view));
    }

    std::vector<std::optional<View>> steps_;
};

} // namespace curvista
