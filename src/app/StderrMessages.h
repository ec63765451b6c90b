#pragma once

#include "data/Messages.h"

#include <string>

namespace curvista {

// One line on stderr, its control characters and bytes that are not UTF-8 shown as \xNN.
void ShowError(const std::string& text);

// Warnings of a command-line run: one line each on stderr; the run goes on.
class StderrMessages : public Messages {
public:
    void Warning(const std::string& text) override;
};

} // namespace curvista
