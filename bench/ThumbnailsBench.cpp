// The main window's figure list as pictures (View > Thumbnails), driven offscreen in a window
// of 1280 x 900 pixels: the time from opening the file (the pictures chosen in an earlier run)
// until every picture of the first screen is shown, then the list scrolled to its end and back
// a quarter screen every 16 ms (a wheel turned steadily), then the pictures chosen anew from
// the buttons. Beside each, the longest the window's thread was busy at once (the longest pass
// of its event loop: a stall), the pictures kept, and the peak memory of the process. With a
// file name, the window is saved there once its first screen is drawn. Settings and figure
// edits go to a temporary directory that is removed at the end.
//   curvista_thumbs_bench RUN_DIR PLOT_FILE [SCREENSHOT]

#include "app/MainWindow.h"

#include <QApplication>
#include <QScrollBar>
#include <QSettings>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

using namespace curvista;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

bool FirstScreenDrawn(const ThumbnailView& view) {
    const std::vector<int> shown = view.FiguresInView();
    return !shown.empty() && std::all_of(shown.begin(), shown.end(), [&](int figNo) {
        return view.cache().Picture(figNo) != nullptr;
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s RUN_DIR PLOT_FILE [SCREENSHOT]\n", argv[0]);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string settings = (std::filesystem::temp_directory_path() / "curvista-bench-XXXXXX");
    if (!mkdtemp(settings.data())) return 1;
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    setenv("XDG_DATA_HOME", (settings + "/data").c_str(), 1);
    const std::string plotFile = std::filesystem::absolute(argv[2]).string();
    const std::string screenshot = argc == 4 ? std::filesystem::absolute(argv[3]).string() : "";
    std::filesystem::current_path(argv[1]);
    int status = 0;
    {
        QApplication app(argc, argv);
        double longest = 0;
        const auto pass = [&] {
            const auto from = Clock::now();
            QCoreApplication::processEvents();
            longest = std::max(longest, Since(from));
        };
        const auto untilFirstScreen = [&](const ThumbnailView& view) {
            while (!FirstScreenDrawn(view)) {
                pass();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        // Opened with the pictures chosen in an earlier run: the file read, the window shown.
        QSettings().setValue("thumbnails", true);
        const auto opening = Clock::now();
        Program program;
        MainWindow window(program, kLetter, plotFile);
        window.resize(1280, 900);
        window.show();
        const double built = Since(opening);
        const ThumbnailView& view = *window.thumbnails;
        untilFirstScreen(view);
        const double opened = Since(opening);
        const double openStall = longest;
        if (!screenshot.empty()) {
            while (view.cache().busy())
                pass();
            if (!window.grab().save(QString::fromStdString(screenshot))) status = 1;
        }
        longest = 0;
        QScrollBar* bar = window.thumbnails->verticalScrollBar();
        std::size_t mostKept = 0;
        const auto scroll = [&](int step) {
            const int target = step > 0 ? bar->maximum() : 0;
            while (bar->value() != target) {
                bar->setValue(bar->value() + step);
                const auto frame = Clock::now();
                do {
                    pass();
                    mostKept = std::max(mostKept, view.cache().kept());
                } while (Since(frame) < 0.016);
            }
        };
        const auto scrolling = Clock::now();
        const int step = std::max(1, bar->pageStep() / 4);
        scroll(step);
        scroll(-step);
        const double scrolled = Since(scrolling);
        const double scrollStall = longest;
        // Chosen from the buttons: the buttons go, the pictures come.
        window.mnuThumbnails->trigger();
        QCoreApplication::processEvents();
        longest = 0;
        const auto choosing = Clock::now();
        window.mnuThumbnails->trigger();
        const double chosen = Since(choosing);
        untilFirstScreen(view);
        const double switched = Since(choosing);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("figures %d in view %zu\n"
                    "opened: first screen %.3f s (window built %.3f s, then longest pass %.1f ms)\n"
                    "scrolled to the end and back in %.1f s: longest pass %.1f ms, pictures kept "
                    "at most %zu\n"
                    "chosen from the buttons: first screen %.3f s (the choice %.1f ms, then "
                    "longest pass %.1f ms)\n"
                    "peak RSS %ld MB\n",
                    view.model()->rowCount(), view.FiguresInView().size(), opened, built,
                    openStall * 1000, scrolled, scrollStall * 1000, mostKept, switched,
                    chosen * 1000, longest * 1000, usage.ru_maxrss / 1024);
    }
    std::error_code ignored;
    std::filesystem::remove_all(settings, ignored);
    return status;
}
