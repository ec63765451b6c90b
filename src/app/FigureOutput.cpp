#include "app/FigureOutput.h"

#include "app/CommandLine.h"
#include "app/FiguresInPlace.h"
#include "plot/FigureJobs.h"
#include "render/CsvWriter.h"
#include "render/PlotterFile.h"

#include <QThreadPool>

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <thread>

namespace curvista {

namespace {

std::string ExportPath(const std::string& directory, ExportFormat format, int figure) {
    return (std::filesystem::path(directory.empty() ? "." : directory) /
            ExportFileName(format, figure))
        .string();
}

// Runs write, which returns whether its file was written; a file that could not be written is
// false too, with its message in messages.
template <class Write> bool Reported(Messages& messages, Write&& write) {
    try {
        return write();
    } catch (const OutputError& failure) {
        messages.Warning(failure.what());
        return false;
    }
}

// Draws the loaded figure into its file, which is left written and not in place in files.
// Returns false when it was not written whole (its message has gone to messages): a figure not
// drawn in full (without its data) then leaves the old file of its name as it was.
bool WriteFigure(const Program& program, ExportFormat format, const FigureInView& view,
                 const std::string& directory, Paper paper, int dpi, Messages& messages,
                 WrittenFiles& files) {
    return Reported(messages, [&] {
        DrawResult result;
        const ExportFormatInfo& info = FormatInfo(format);
        if (!info.page) {
            const std::size_t before = files.size();
            result = WriteFigurePlotterFile(program, view, directory, paper, messages, &files);
            if (result.drawn != Drawn::Whole && files.size() > before) files.pop_back();
        } else {
            const std::string path = ExportPath(directory, format, view.number);
            PrinterDocument document(*info.page, path, paper,
                                     {program.colourOnPaper, dpi,
                                      FiguresInfo(program.data.paths.plotFileName, view.number,
                                                  view.number, view.texts.titles[TopTitle])},
                                     &files);
            result = DrawFigureOnPaper(program, view, document, paper, messages);
            if (result.drawn == Drawn::Whole) document.End();
        }
        if (result.drawn != Drawn::Whole) {
            messages.Warning(result.message);
            return false;
        }
        if (!result.otherRunNote.empty()) messages.Warning(result.otherRunNote);
        return true;
    });
}

// Figures drawn at once hold at most this many points between them (two floats each: 128 MB),
// or the one figure that alone has more: jobs multiply the speed, not the memory.
constexpr std::int64_t kPointsAtOnce = std::int64_t{1} << 24;

// The jobs that draw PNG pages at once hold at most 1 GB of page images between them, or the
// one page: at 150 dots an inch that bounds nothing, at 1200 a colour page alone is 540 MB.
int PageImagesAtOnce(Paper paper, int dpi, bool inColour) {
    constexpr double kImageBytesAtOnce = 1 << 30;
    const double pixels = paper.width * dpi / 1440.0 * (paper.height * dpi / 1440.0);
    return static_cast<int>(std::clamp(kImageBytesAtOnce / (pixels * (inColour ? 4 : 1)), 1.0,
                                       static_cast<double>(kMostJobs)));
}

// Each figure taken and not yet in place keeps a descriptor open, and each job's thread one of
// its own: at most a quarter of what the process may open each, and 512 figures, so that a sync
// takes a few hundred files (with 256, 10^4 plotter files took 10 % longer with 15 jobs) and a
// low limit is met by a figure's open ("Too many open files") rather than by a thread that
// cannot start. The process's own limit is raised toward the system's for that as far as the
// system lets it (nothing here waits on descriptors with select).
constexpr rlim_t kMostFiguresAhead = 512;

rlim_t QuarterOfDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1;
    if (limit.rlim_cur < 4 * kMostFiguresAhead && limit.rlim_max > limit.rlim_cur) {
        rlimit raised = limit;
        raised.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4 * kMostFiguresAhead);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return std::max<rlim_t>(limit.rlim_cur / 4, 1);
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

bool ExportFigures(const Program& program, ExportFormat format, const std::vector<int>& figures,
                   const std::string& directory, Paper paper, Messages& messages,
                   std::optional<bool> firstLoaded, int jobs, int dpi) {
    if (figures.empty()) return true;
    // Its text lines bound a figure's points.
    std::vector<std::int64_t> points;
    for (const int f : figures)
        points.push_back(program.data.directory.figFileLines[f]);
    const rlim_t quarter = QuarterOfDescriptors();
    FiguresInPlace queue(messages, std::move(points), kPointsAtOnce,
                         static_cast<std::size_t>(std::min(quarter, kMostFiguresAhead)));

    // The jobs share the program, which drawing only reads; each loads the figures it takes
    // into a figure of its own. A figure loaded already is the program's.
    const auto job = [&] {
        try {
            PreparedFigure figure;
            while (const std::optional<std::size_t> taken = queue.Next()) {
                const int f = figures[*taken];
                const bool preloaded = *taken == 0 && firstLoaded;
                FinishedFigure done;
                try {
                    if (format == ExportFormat::Csv) {
                        // The values are read as the texts the file has, not loaded as numbers.
                        done.written = Reported(done.messages, [&] {
                            return WriteFigureCsv(program.data, f, ExportPath(directory, format, f),
                                                  done.messages, &done.files);
                        });
                    } else {
                        const bool loaded = preloaded
                                                ? *firstLoaded
                                                : LoadFigureForDrawing(program.data, f, figure,
                                                                       done.messages, true);
                        FigureInView view = ViewOf(f, preloaded ? program.data.figure : figure);
                        std::optional<OtherRunFigureLoad> other;
                        if (loaded && program.compared) {
                            other.emplace(*program.compared, f, program.data.defaults,
                                          done.messages);
                            view.other = &other->View();
                        }
                        done.written = loaded && WriteFigure(program, format, view, directory,
                                                             paper, dpi, done.messages, done.files);
                    }
                } catch (...) {
                    done.failure = std::current_exception();
                }
                // A large figure's points are not kept while the job waits.
                figure = PreparedFigure{};
                queue.Done(*taken, std::move(done));
            }
        } catch (...) {
            queue.Abort(std::current_exception());
        }
    };

    // The jobs run on Qt's global thread pool: the raster engine hands a long fill to that pool
    // unless it is called from one of the pool's threads, so there a figure stays on its thread.
    int atOnce = std::min({jobs, static_cast<int>(figures.size()),
                           static_cast<int>(std::min<rlim_t>(quarter, kMostJobs))});
    if (format == ExportFormat::Png)
        atOnce = std::min(atOnce, PageImagesAtOnce(paper, dpi, program.colourOnPaper));
    QThreadPool& pool = *QThreadPool::globalInstance();
    if (pool.maxThreadCount() < atOnce) pool.setMaxThreadCount(atOnce);
    try {
        for (int j = 0; j < atOnce; ++j)
            pool.start(job);
        queue.SyncUntilDone();
    } catch (...) {
        queue.Abort(std::current_exception());
    }
    pool.waitForDone();
    if (const std::exception_ptr failure = queue.Failure()) std::rethrow_exception(failure);
    return queue.AllWritten();
}

} // namespace curvista
