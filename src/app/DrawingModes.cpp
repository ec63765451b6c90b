#include "app/DrawingModes.h"

#include "app/DesktopApplication.h"
#include "app/FigureOutput.h"
#include "app/MainWindow.h"
#include "app/PrintAll.h"
#include "app/StartUp.h"
#include "app/StderrMessages.h"
#include "data/Errors.h"
#include "plot/FigureJobs.h"
#include "render/OutputFile.h"
#include "ui/AppIcon.h"

#include <QApplication>
#include <QGuiApplication>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

using namespace curvista;

namespace {

// Qt's own notes about the platform (no runtime directory, font fallbacks) are not the
// program's output; only a fatal one is shown.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Whether Qt has a display to open windows on, or a platform chosen by the user.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// Drawing needs fonts and paint devices but no window: it draws offscreen unless the user chose
// a platform, so a display (or one that has gone) is neither opened nor needed, and its
// settings do not reach the files.
std::unique_ptr<QGuiApplication> StartGui(int& argc, char** argv) {
    qInstallMessageHandler(QuietQtMessages);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return std::make_unique<QGuiApplication>(argc, argv);
}

int Draw(const CommandLine& line, Program& program, StderrMessages& messages,
         std::optional<bool> firstLoaded) {
    const Paper paper = line.paper ? *PaperByName(*line.paper) : DefaultPaper();
    const std::string output = line.outputDir.value_or("");
    const PlotDirectory& d = program.data.directory;
    if (line.figure > d.figCount || (line.figure > 0 && d.figIsDummy[line.figure] != 0)) {
        ShowError("curvista: " + program.data.paths.plotFileName + " has no figure " +
                  std::to_string(line.figure) + " to draw");
        return 2;
    }
    if (line.mode == RunMode::Export)
        return ExportFigures(program, line.exportFormat, FiguresToExport(d, line.figure), output,
                             paper, messages, firstLoaded,
                             line.jobs > 0 ? line.jobs : DefaultJobs(), line.dpi)
                   ? 0
                   : 1;
    const bool whole = PrintAllPlots(
        program, paper,
        [&](int page) {
            if (!line.outputDir)
                return std::make_unique<PrinterDocument>(PrintTarget::SystemPrinter, "", paper);
            const auto path =
                std::filesystem::path(output) / ("PAGE" + std::to_string(page) + ".pdf");
            return std::make_unique<PrinterDocument>(
                PrintTarget::Pdf, path.string(), paper,
                DocumentOptions{program.colourOnPaper, kDefaultPngDpi, {}});
        },
        nullptr, messages);
    return whole ? 0 : 1;
}

int Run(const CommandLine& line, int argc, char** argv) {
    Program program;
    program.colourOnPaper = line.colour;
    if (line.mode == RunMode::Desktop) {
        if (!HasDisplay()) {
            ShowError("curvista: no display found (DISPLAY and WAYLAND_DISPLAY are not set), so "
                      "the desktop program cannot open its window. Without a display use --list, "
                      "--export or --print-all (see --help).");
            return 2;
        }
        DesktopApplication app(argc, argv);
        app.setWindowIcon(AppIcon());
        QGuiApplication::setDesktopFileName(QStringLiteral("org.curvista.Curvista"));
        // The user's choices (recent files, watching, colour on paper) are kept under this name
        // in the user's configuration directory.
        QCoreApplication::setOrganizationName(QStringLiteral("curvista"));
        QCoreApplication::setApplicationName(QStringLiteral("curvista"));
        try {
            MainWindow window(program, DefaultPaper(), line.plotFile);
            window.show();
            return app.exec();
        } catch (...) {
            // Only the start-up reads fail here: without the configuration there is nothing to
            // show.
            ShowFailure(std::current_exception());
            return 1;
        }
    }
    // Figures drawn one after another allocate and free buffers of the same large sizes: the
    // memory freed stays for the next figure instead of going back to the system and faulting
    // in again (for a figure of 100 points that was a third of its time, and with many jobs
    // the page-table updates stall every thread). The peak stays that of the largest figure.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    StderrMessages messages;
    try {
        // The plotter file needs no fonts or paint devices; the others start the drawing
        // platform while the data files are read and the first figure is loaded.
        std::unique_ptr<QGuiApplication> gui;
        std::optional<bool> firstLoaded;
        if (line.mode == RunMode::Export && !FormatInfo(line.exportFormat).page) {
            ReadStartUpFiles(program.data, messages, line.plotFile);
        } else {
            std::exception_ptr failure;
            std::thread reader([&] {
                try {
                    ReadStartUpFiles(program.data, messages, line.plotFile);
                    const auto figures = FiguresToExport(program.data.directory, line.figure);
                    if (line.mode == RunMode::Export && !figures.empty() &&
                        figures.front() <= program.data.directory.figCount)
                        firstLoaded = LoadFigureForDrawing(program.data, figures.front(),
                                                           program.data.figure, messages, true);
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            gui = StartGui(argc, argv);
            reader.join();
            if (failure) std::rethrow_exception(failure);
        }
        return Draw(line, program, messages, firstLoaded);
    } catch (const DataFileError& failure) {
        ShowError(failure.what());
        return 1;
    } catch (const OutputError& failure) {
        ShowError(failure.what());
        return 1;
    }
}

} // namespace

int curvista::RunDrawingModes(const CommandLine& options, int argc, char** argv) {
    RemoveUnfinishedOutputsOnSignals();
    return Run(options, argc, argv);
}
