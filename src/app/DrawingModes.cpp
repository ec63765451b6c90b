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
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace curvista;

namespace {

// The words Qt is given, kept as long as the application that holds them: the program's name
// and the options chosen here. None of the user's: every word given is the program's own (a
// plot file named -platform stays a plot file).
class QtArguments {
public:
    QtArguments(const char* program, std::vector<std::string> options)
        : words_(std::move(options)) {
        words_.insert(words_.begin(), program);
        for (std::string& word : words_)
            pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
        count_ = static_cast<int>(words_.size());
    }
    int& Count() { return count_; }
    char** Words() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

// Set while Qt starts the offscreen platform: a fatal message then is a platform that could not
// start (a plugin missing, no descriptor left), which ends the program with its own message
// and status instead of Qt's abort.
std::atomic<bool> platformStarting = false;

// Qt's own notes about the platform (no runtime directory, font fallbacks) are not the
// program's output; only a fatal one is shown.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) return;
    if (platformStarting) {
        ShowError("curvista: the offscreen drawing platform could not be started: " +
                  message.section(QLatin1Char('\n'), 0, 0).toStdString());
        _exit(1);
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

constexpr const char* kNoWindow = ", so the desktop program cannot open its window. Without a "
                                  "display use --list, --export or --print-all (see --help).";

// The variables that name the display Qt opens windows on, or a platform chosen by the user, as
// "DISPLAY is :0"; empty when none is set.
std::string DisplayNamed() {
    std::string named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            named += (named.empty() ? "" : ", ") + std::string(name) + " is " + value;
    }
    return named;
}

// A message of Qt's while the desktop program opens its display, held back: if the display
// cannot be opened (no server there, a refused connection), Qt's notes about the attempt and its
// fatal text naming the platform plugins are not the user's answer; if it opens they are Qt's
// again.
struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};
std::vector<HeldMessage> heldMessages;

void HoldQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        ShowError("curvista: the display could not be opened (" + DisplayNamed() + ")" + kNoWindow);
        _exit(2);
    }
    const auto text = [](const char* value) { return std::string(value ? value : ""); };
    heldMessages.push_back({type, text(context.file), text(context.function),
                            text(context.category), context.line, message});
}

// Opens the desktop program's display, the platform Qt chooses from the environment (the user's
// choice in QT_QPA_PLATFORM, else Wayland or X as the session has them). Qt's own choice is
// followed rather than a display probed beforehand: a probe would have to guess the platform
// Qt then takes (WAYLAND_DISPLAY set without the Wayland plugin ends on X) and could not see
// every platform's faults.
std::unique_ptr<DesktopApplication> OpenDisplay(const char* program) {
    static QtArguments arguments(program, {});
    const QtMessageHandler before = qInstallMessageHandler(HoldQtMessages);
    auto app = std::make_unique<DesktopApplication>(arguments.Count(), arguments.Words());
    qInstallMessageHandler(before);
    const auto pointer = [](const std::string& text) {
        return text.empty() ? nullptr : text.c_str();
    };
    for (const HeldMessage& held : heldMessages)
        qt_message_output(held.type,
                          QMessageLogContext(pointer(held.file), held.line, pointer(held.function),
                                             pointer(held.category)),
                          held.text);
    heldMessages.clear();
    return app;
}

// Drawing needs fonts and paint devices but no window: it draws on Qt's offscreen platform with
// its own theme whatever the environment names, so a display (or one that has gone) is neither
// opened nor needed, and no platform or theme of the user's session reaches the files.
std::unique_ptr<QGuiApplication> StartGui(const char* program) {
    static QtArguments arguments(program,
                                 {"-platform", "offscreen", "-platformtheme", "offscreen"});
    qInstallMessageHandler(QuietQtMessages);
    platformStarting = true;
    auto gui = std::make_unique<QGuiApplication>(arguments.Count(), arguments.Words());
    platformStarting = false;
    return gui;
}

int Draw(const CommandLine& line, Program& program, StderrMessages& messages,
         std::optional<bool> firstLoaded) {
    const Paper paper = line.paper ? *PaperByName(*line.paper) : DefaultPaper();
    const std::string output = line.outputDir.value_or("");
    const PlotDirectory& d = program.data.directory;
    if (line.figure > d.figCount || (line.figure > 0 && d.figIsDummy[line.figure] != 0)) {
        ShowError("curvista: " + program.data.paths.plotFileName + " has no figure " +
                  std::to_string(line.figure) + " to draw");
        return 1;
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

int Run(const CommandLine& line, const char* programName) {
    Program program;
    program.colourOnPaper = line.colour;
    if (line.mode == RunMode::Desktop) {
        if (DisplayNamed().empty()) {
            ShowError(std::string("curvista: no display found (DISPLAY and WAYLAND_DISPLAY are "
                                  "not set)") +
                      kNoWindow);
            return 2;
        }
        const std::unique_ptr<DesktopApplication> app = OpenDisplay(programName);
        app->setWindowIcon(AppIcon());
        QGuiApplication::setDesktopFileName(QStringLiteral("org.curvista.Curvista"));
        // The user's choices (recent files, watching, colour on paper) are kept under this name
        // in the user's configuration directory.
        QCoreApplication::setOrganizationName(QStringLiteral("curvista"));
        QCoreApplication::setApplicationName(QStringLiteral("curvista"));
        try {
            MainWindow window(program, DefaultPaper(), line.plotFile);
            window.show();
            return app->exec();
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
        // The plotter file and the values need no fonts or paint devices; the others start the
        // drawing platform while the data files are read and the first figure is loaded.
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
            gui = StartGui(programName);
            reader.join();
            if (failure) std::rethrow_exception(failure);
        }
        if (line.compareFile)
            program.compared = std::make_shared<const ComparedRun>(
                *line.compareFile, RunName(program.data.paths.plotFileName, *line.compareFile));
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

int curvista::RunDrawingModes(const CommandLine& options, const char* programName) {
    RemoveUnfinishedOutputsOnSignals();
    return Run(options, programName);
}
