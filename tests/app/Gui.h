#pragma once

#include <QGuiApplication>

namespace curvista::test {

// Drawing needs one application object for the whole test program.
inline void EnsureGui() {
    static int argc = 1;
    static char name[] = "curvista-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app =
        QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace curvista::test
