#include "app/StderrMessages.h"

#include "data/DisplayText.h"

#include <cstdio>

namespace curvista {

void ShowError(const std::string& text) {
    // Written by length: a message may hold any byte, and escaped it holds no control.
    const std::string line = DisplayText(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void StderrMessages::Warning(const std::string& text) {
    ShowError(text);
}

} // namespace curvista
