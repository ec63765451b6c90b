#pragma once

#include "data/Messages.h"

namespace curvista {

// Warnings of a command-line run: one line each on stderr; the run goes on.
class StderrMessages : public Messages {
public:
    void Warning(const std::string& text) override;
};

} // namespace curvista
