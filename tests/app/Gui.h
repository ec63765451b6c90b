#pragma once

#include <QApplication>

#include <cstdlib>

namespace curvista::test {

// Drawing and widgets need one application object for the whole test program; without a
// display it runs on the offscreen platform.
inline void EnsureGui() {
    static int argc = 1;
    static char name[] = "curvista-tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance()) return;
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(argc, argv);
}

} // namespace curvista::test
