#include "app/FigureOutput.h"

#include "app/CommandLine.h"
#include "app/FiguresInPlace.h"
#include "plot/FigureJobs.h"
#include "render/PlotterFile.h"

#include <QThreadPool>

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

namespace curvista {

namespace {

// Draws the loaded figure into its file, which is handed over to later. Returns false when it
// was not written whole (its message has gone to messages).
bool WriteFigure(Program& program, ExportFormat format, const FigureInView& view,
                 const std::string& directory, Paper paper, Messages& messages,
                 WrittenFiles& later) {
    try {
        DrawResult result;
        const ExportFormatInfo& info = FormatInfo(format);
        if (!info.page) {
            result = WriteFigurePlotterFile(program, view, directory, paper, messages, &later);
        } else {
            const std::string path = (std::filesystem::path(directory.empty() ? "." : directory) /
                                      ExportFileName(format, view.number))
                                         .string();
            PrinterDocument document(*info.page, path, paper, program.colourOnPaper, &later);
            result = DrawFigureOnPaper(program, view, document, paper, messages);
            document.End();
        }
        if (result.drawn != Drawn::Whole) {
            messages.Warning(result.message);
            return false;
        }
        return true;
    } catch (const OutputError& failure) {
        messages.Warning(failure.what());
        return false;
    }
}

// A failure that ends the export (a data-file error) still puts the figures before it in place.
bool ExportOneAtATime(Program& program, ExportFormat format, const std::vector<int>& figures,
                      const std::string& directory, Paper paper, Messages& messages,
                      std::optional<bool> firstLoaded) {
    FiguresInPlace placed(messages);
    std::exception_ptr failure;
    for (const int f : figures) {
        FinishedFigure done;
        program.currentFigure = f;
        try {
            const bool loaded = f == figures.front() && firstLoaded
                                    ? *firstLoaded
                                    : LoadFigureForDrawing(program.data, f, program.data.figure,
                                                           done.messages, true);
            done.written = loaded && WriteFigure(program, format, ViewOf(f, program.data.figure),
                                                 directory, paper, done.messages, done.files);
        } catch (...) {
            failure = std::current_exception();
        }
        placed.Take(std::move(done));
        if (failure) break;
    }
    const bool allWritten = placed.Finish();
    if (failure) std::rethrow_exception(failure);
    return allWritten;
}

// Figures drawn at once hold at most this many points between them (two floats each: 128 MB),
// or the one figure that alone has more: jobs multiply the speed, not the memory.
constexpr std::int64_t kPointsAtOnce = std::int64_t{1} << 24;

// Each job takes the next figure, loads it and draws it with its own copy of the program's state.
// The caller's thread puts the files in place and shows the messages in figure order as the
// figures are done. Figures are taken in order, so when one fails with a data-file error every
// figure before it has been taken and is finished; the figures after it are not put in place
// and their messages are not shown, as if they had not been drawn, as one at a time would do.
//
// The jobs run on Qt's global thread pool: the raster engine hands a long fill to that pool
// unless it is called from one of the pool's threads, so there a figure stays on its thread.
bool ExportAtOnce(Program& program, ExportFormat format, const std::vector<int>& figures,
                  const std::string& directory, Paper paper, Messages& messages,
                  std::optional<bool> firstLoaded, int jobs) {
    struct Outcome {
        FinishedFigure figure;
        bool done = false;
        std::exception_ptr failure;
    };
    const std::size_t count = figures.size();
    std::vector<Outcome> outcomes(count);
    std::mutex state; // guards what follows and the outcomes' done
    std::condition_variable finished;
    std::size_t next = 0; // the next figure to take
    bool stop = false;    // a figure failed: take no more
    std::int64_t pointsHeld = 0;
    int held = 0; // figures taken and not done
    // Its text lines bound a figure's points.
    const auto points = [&](std::size_t i) {
        return program.data.directory.figFileLines[figures[i]];
    };

    // A figure loaded already stays with the caller's program; each job copies the rest.
    PreparedFigure first = std::move(program.data.figure);
    program.data.figure = PreparedFigure{};
    std::vector<Program> own(static_cast<std::size_t>(jobs), program);
    program.data.figure = std::move(first);

    const auto job = [&](Program& mine) {
        PreparedFigure figure;
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock lock(state);
                finished.wait(lock, [&] {
                    return stop || next == count || held == 0 ||
                           pointsHeld + points(next) <= kPointsAtOnce;
                });
                if (stop || next == count) return;
                i = next++;
                pointsHeld += points(i);
                ++held;
            }
            Outcome& outcome = outcomes[i];
            const int f = figures[i];
            const bool preloaded = i == 0 && firstLoaded;
            bool loaded = false;
            mine.currentFigure = f;
            try {
                loaded = preloaded ? *firstLoaded
                                   : LoadFigureForDrawing(mine.data, f, figure,
                                                          outcome.figure.messages, true);
            } catch (...) {
                outcome.failure = std::current_exception();
                const std::lock_guard lock(state);
                stop = true;
            }
            if (loaded) {
                try {
                    const FigureInView view = ViewOf(f, preloaded ? program.data.figure : figure);
                    outcome.figure.written =
                        WriteFigure(mine, format, view, directory, paper, outcome.figure.messages,
                                    outcome.figure.files);
                } catch (...) {
                    outcome.failure = std::current_exception();
                }
                figure = PreparedFigure{};
            }
            const std::lock_guard lock(state);
            outcome.done = true;
            pointsHeld -= points(i);
            --held;
            stop = stop || outcome.failure;
            finished.notify_all();
        }
    };

    QThreadPool& pool = *QThreadPool::globalInstance();
    if (pool.maxThreadCount() < jobs) pool.setMaxThreadCount(jobs);
    FiguresInPlace placed(messages);
    std::exception_ptr failure;
    try {
        for (Program& mine : own)
            pool.start([&job, &mine] { job(mine); });
        for (std::size_t i = 0; i < count; ++i) {
            std::unique_lock lock(state);
            finished.wait(lock, [&] { return outcomes[i].done || (stop && i >= next); });
            if (!outcomes[i].done) break;
            lock.unlock();
            failure = outcomes[i].failure;
            placed.Take(std::move(outcomes[i].figure));
            if (failure) break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(state);
        stop = true;
        finished.notify_all();
    }
    pool.waitForDone();
    const bool allWritten = placed.Finish();
    if (failure) std::rethrow_exception(failure);
    return allWritten;
}

} // namespace

std::vector<int> FiguresToExport(const PlotDirectory& directory, int figNo) {
    std::vector<int> figures;
    for (int f = 1; f <= directory.figCount; ++f)
        if (figNo != 0 ? f == figNo : directory.figIsDummy[f] == 0) figures.push_back(f);
    return figures;
}

int DefaultJobs() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0
                           ? CPU_COUNT(&cores)
                           : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(usable, 1, kMostJobs);
}

bool ExportFigures(Program& program, ExportFormat format, const std::vector<int>& figures,
                   const std::string& directory, Paper paper, Messages& messages,
                   std::optional<bool> firstLoaded, int jobs) {
    const int atOnce = std::min(jobs, static_cast<int>(figures.size()));
    if (atOnce <= 1)
        return ExportOneAtATime(program, format, figures, directory, paper, messages, firstLoaded);
    return ExportAtOnce(program, format, figures, directory, paper, messages, firstLoaded, atOnce);
}

} // namespace curvista
