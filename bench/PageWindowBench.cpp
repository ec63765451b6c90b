// The page window on a figure of one long line, driven offscreen: the time to open it (load
// and first drawing), to show a picture after a resize (a quick one for many points), and
// until the exact drawing is shown after the resizing paused (the pause of the window's timer
// included). Run from bench/run.sh and bench/export_vs_gnuplot.sh.
//   curvista_page_bench RUN_DIR PLOT_FILE

#include "app/StartUp.h"
#include "app/StderrMessages.h"
#include "ui/PageWindow.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace curvista;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RUN_DIR PLOT_FILE\n", argv[0]);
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
    const auto opening = Clock::now();
    PageWindow page(program, 1, kLetter);
    page.show();
    QCoreApplication::processEvents();
    const double opened = seconds(opening);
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
