#include "app/StderrMessages.h"

#include <cstdio>

namespace curvista {

void StderrMessages::Warning(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

} // namespace curvista
