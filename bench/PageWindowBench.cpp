// The page window on a figure of one long line, driven offscreen: the time to open it (load
// and first drawing), to show a picture after a resize (a quick one for many points), and
// until the exact drawing is shown after the resizing paused (the pause of the window's timer
// included). Run from bench/run.sh and bench/export_vs_gnuplot.sh.
//   curvista_page_bench RUN_DIR PLOT_FILE
// With zoom, the zoom steps instead: the longest of eight steps until its picture is shown
// (wheel steps in and out, rectangles, a pan step), the exact drawing of the last one, and a
// Redraw of the figure unzoomed; with symbols, each line has a symbol at every point.
//   curvista_page_bench RUN_DIR PLOT_FILE zoom [symbols]

#include "app/StartUp.h"
#include "app/StderrMessages.h"
#include "ui/PageWindow.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

using namespace curvista;

int main(int argc, char** argv) {
    const bool zoom = argc >= 4 && std::strcmp(argv[3], "zoom") == 0;
    const bool symbols = argc == 5 && std::strcmp(argv[4], "symbols") == 0;
    if (argc != 3 && !(zoom && (argc == 4 || symbols))) {
        std::fprintf(stderr, "usage: %s RUN_DIR PLOT_FILE [zoom [symbols]]\n", argv[0]);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string plotFile = std::filesystem::absolute(argv[2]).string();
    std::filesystem::current_path(argv[1]);
    QApplication app(argc, argv);
    Program program;
    StderrMessages messages;
    ReadStartUpFiles(program.data, messages, plotFile);
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from) {
        return std::chrono::duration<double>(Clock::now() - from).count();
    };
    if (symbols) {
        program.data.plt.symbolSkipping = 0;
        for (int l = 1; l <= program.data.defaults.figures[1].grfLineCount; ++l)
            program.data.defaults.EditLine(l, 1).grfLineSymbol = 1;
    }
    const auto opening = Clock::now();
    PageWindow page(program, 1, kLetter);
    page.show();
    QCoreApplication::processEvents();
    const double opened = seconds(opening);
    if (zoom) {
        PlotZoom& z = *page.zoom();
        const std::function<void()> steps[] = {
            [&] { z.ZoomAbout(50, 50, 0.8, false); },
            [&] { z.ZoomAbout(30, 60, 0.8, true); },
            [&] {
                z.ZoomTo({0.40, 0.45, 0.2, 0.8});
            },
            [&] { z.ZoomAbout(50, 50, 1.25, false); },
            [&] { z.Back(); },
            [&] {
                z.ZoomTo({0.1, 0.9, 0.1, 0.9});
            },
            [&] { z.ZoomAbout(70, 40, 0.8, false); },
            [&] {
                z.ZoomTo({0.01, 0.3, -0.5, 1.5});
            },
        };
        double longest = 0;
        for (const auto& step : steps) {
            const auto from = Clock::now();
            step();
            QCoreApplication::processEvents();
            longest = std::max(longest, seconds(from));
        }
        const auto resting = Clock::now();
        while (page.ShowsQuickPicture())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        const double rested = seconds(resting);
        z.Home();
        while (page.ShowsQuickPicture())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        const auto redrawing = Clock::now();
        page.Redraw();
        QCoreApplication::processEvents();
        std::printf("open %.3f zoom-step %.3f zoom-exact %.3f redraw %.3f\n", opened, longest,
                    rested, seconds(redrawing));
        return 0;
    }
    const auto resizing = Clock::now();
    page.resize(page.width() * 3 / 4, page.height() * 3 / 4);
    QCoreApplication::processEvents();
    const double resized = seconds(resizing);
    while (page.ShowsQuickPicture())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    const double exact = seconds(resizing);
    std::printf("open %.3f resize %.3f exact %.3f\n", opened, resized, exact);
    return 0;
}
