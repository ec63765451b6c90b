#pragma once

#include "data/Messages.h"

#include <set>
#include <string>

namespace curvista {

// The messages of a page window's drawings while it is open: each distinct text is shown once,
// not again at every redraw and resize.
class OncePerOpening : public Messages {
public:
    explicit OncePerOpening(Messages& to) : to_(to) {}
    void Warning(const std::string& text) override {
        if (shown_.insert(text).second) to_.Warning(text);
    }
    void DrawingWarning(const std::string& text) override {
        if (shown_.insert(text).second) to_.DrawingWarning(text);
    }

private:
    Messages& to_;
    std::set<std::string> shown_;
};

} // namespace curvista
