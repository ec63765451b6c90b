/*
 * Builds the main window and runs its commands on one shared Program: opening and rereading plot
 * files, showing a figure in a page window, and printing. Both ways of reading fill a DataFiles of
 * their own and bring it into program_ only once the files could be read. They then note in read_
 * how the files looked, and FilesSettled compares that with the disk when the watcher asks. A
 * print run lets events through between figures, so the commands that would disturb it test
 * printing_ first.
 */
#include "app/MainWindow.h"

#include "app/RecentFiles.h"
#include "app/StartUp.h"
#include "data/DisplayText.h"
#include "data/TextRoutines.h"
#include "data/Version.h"
#include "render/TextCodec.h"
#include "ui/AboutDialog.h"
#include "ui/ConfigurationDialog.h"
#include "ui/ControlNames.h"
#include "ui/FigureButton.h"
#include "ui/Hourglass.h"
#include "ui/OncePerOpening.h"
#include "ui/PlotSettingsDialog.h"
#include "ui/PolarSettingsDialog.h"
#include "ui/PrintJob.h"
#include "ui/TextFit.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QResizeEvent>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <utility>

namespace curvista {

namespace {

// Sizes and places are reckoned in twips, 1440 to the inch, and turned into pixels when a widget
// is placed.
constexpr double kButtonWidth = 1455;
constexpr double kFigureButtonSize = 375;
// The caption sits a little lower than its button, level with the button's text.
constexpr double kLabelDrop = 120;

// The user's choices, in the user's own configuration.
const QString kWatchSetting = QStringLiteral("watchForChanges");
// The keys are what the stored configuration is searched by: under a changed key the user's
// earlier choice would not be found and the default would apply.
const QString kColourSetting = QStringLiteral("colourOnPaper");
const QString kThumbnailsSetting = QStringLiteral("thumbnails");

// The messages of a reading, kept for the status line; shown as well when the user asked for
// the reading, not when it came by itself.
class Collected : public Messages {
public:
    explicit Collected(Messages* shown) : shown_(shown) {}
    void Warning(const std::string& text) override {
        texts.push_back(text);
        if (shown_) shown_->Warning(text);
    }
    std::vector<std::string> texts;

private:
    // Not owned, and null for a reading that came by itself.
    Messages* shown_;
};

QString Shown(const std::string& text) {
    return ToQString(DisplayControls(text));
}

// Swaps what a reading replaces: the layouts, the figure directory and the defaults.
void Exchange(DataFiles& a, DataFiles& b) {
    // The paths are not swapped. A second call with the same two undoes the first, which is how
    // ReloadFiles goes back when the page window's figure cannot be loaded.
    std::swap(a.plt, b.plt);
    std::swap(a.pol, b.pol);
    std::swap(a.directory, b.directory);
    std::swap(a.defaults, b.defaults);
}

} // namespace

// The widgets come first, then the configuration, then the first reading. LoadPlotFile needs them
// all: BuildFigureList measures from cmdDump and asks mnuThumbnails, WatchFiles asks mnuWatch and
// uses the watcher, and ShowStatus writes to lblStatus. The program is held by reference and must
// outlive the window.
MainWindow::MainWindow(Program& program, Paper paper, const std::optional<std::string>& plotFile)
    : program_(program), paper_(paper), messages_(this),
      edits_(program, EditsStore(EditsStore::UserDirectory()), [this](const std::string& text) {
          ShowStatus(Shown(text), MessageHistory::Kind::Warning);
      }) {
    surface = new QWidget(this);
    setCentralWidget(surface);
    thumbnails = new ThumbnailView(surface);
    thumbnails->setObjectName(QStringLiteral("lstThumbnails"));
    thumbnails->hide();
    connect(thumbnails, &ThumbnailView::Open, this, [this](int index) { OpenFigure(index); });
    lblStatus = new QLabel(this);
    statusBar()->addWidget(lblStatus, 1);
    cmdWarnings = new QToolButton(this);
    cmdWarnings->setAutoRaise(true);
    cmdWarnings->hide();
    statusBar()->addPermanentWidget(cmdWarnings);
    connect(cmdWarnings, &QToolButton::clicked, this, [this] { ShowMessages(); });
    QSettings settings;
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuOpen = mnuFile->addAction(QStringLiteral("&Open..."), this, [this] { OpenFile(); });
    mnuRecent = mnuFile->addMenu(QStringLiteral("Recent &Files"));
    // Another run of the program may have opened files meanwhile.
    connect(mnuRecent, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    mnuReload = mnuFile->addAction(QStringLiteral("&Reload"), this, [this] { Reload(); });
    mnuReload->setShortcut(QKeySequence(Qt::Key_F5));
    mnuWatch = mnuFile->addAction(QStringLiteral("&Watch for Changes"));
    mnuWatch->setCheckable(true);
    // Checked before the signal is connected, so that restoring the choice does not run
    // SetWatching, which would store it again and look at files not yet configured. The thumbnails
    // and colour items below follow the same order.
    mnuWatch->setChecked(settings.value(kWatchSetting, true).toBool());
    connect(mnuWatch, &QAction::toggled, this, [this](bool on) { SetWatching(on); });
    mnuPrint = mnuFile->addAction(QStringLiteral("&Print..."), this, [this] { PrintWithDialog(); });
    compare = new CompareRun(program_, mnuFile, mnuPrint, this, messages_, [this] {
        if (page) page->Redraw();
    });
    mnuPrintPreviewAll = mnuFile->addAction(QStringLiteral("Print Pre&view All..."), this,
                                            [this] { PreviewAllPlots(); });
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"), this, [this] { Quit(); });
    mnuView = menuBar()->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuThumbnails = mnuView->addAction(QStringLiteral("&Thumbnails"));
    mnuThumbnails->setObjectName(QStringLiteral("mnuThumbnails"));
    mnuThumbnails->setCheckable(true);
    mnuThumbnails->setChecked(settings.value(kThumbnailsSetting, false).toBool());
    connect(mnuThumbnails, &QAction::toggled, this, [this](bool on) { SetThumbnails(on); });
    mnuSetup = menuBar()->addMenu(QStringLiteral("&Setup"));
    mnuConShow = mnuSetup->addAction(QStringLiteral("Config Settings..."), this, [this] {
        ConfigurationDialog dialog(program_.data.paths, this);
        dialog.exec();
    });
    mnuPltShow = mnuSetup->addAction(QStringLiteral("Standard Settings..."), this, [this] {
        PlotSettingsDialog dialog(program_.data.plt, this);
        dialog.exec();
    });
    mnuPolShow = mnuSetup->addAction(QStringLiteral("Polar Settings..."), this, [this] {
        PolarSettingsDialog dialog(program_.data.pol, this);
        dialog.exec();
    });
    mnuColourOnPaper = mnuSetup->addAction(QStringLiteral("&Colour on Paper"));
    mnuColourOnPaper->setCheckable(true);
    mnuColourOnPaper->setChecked(settings.value(kColourSetting, false).toBool());
    // Set by hand, because the toggled signal is not connected yet and SetColourOnPaper has not
    // run.
    program_.colourOnPaper = mnuColourOnPaper->isChecked();
    connect(mnuColourOnPaper, &QAction::toggled, this, [this](bool on) { SetColourOnPaper(on); });
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuMessages =
        mnuHelp->addAction(QStringLiteral("&Messages..."), this, [this] { ShowMessages(); });
    mnuAbout = mnuHelp->addAction(QStringLiteral("About CURVISTA..."), this, [this] {
        AboutDialog dialog(this);
        dialog.exec();
    });
    watcher = new PlotFileWatcher([this] { return FilesSettled(); }, this);
    setAcceptDrops(true);
    cancelKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { RequestCancel(); });
    // SetPrinting enables the key for the length of a print run; at other times Esc is left to
    // whatever has the focus.
    cancelKey_->setEnabled(false);
    // A long figure list scrolls to the button that takes the focus, by Tab or access key.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // now is null when the focus leaves the program, and fraFigureList is null while the list
        // fits the window or the thumbnails are shown.
        if (fraFigureList && now && fraFigureList->widget()->isAncestorOf(now))
            fraFigureList->ensureWidgetVisible(now);
    });

    // Start-up: 95 % of the screen, centred; the configuration; the two big buttons.
    const double sw = ScreenWidthTwips(), sh = ScreenHeightTwips();
    const double width = 0.95 * sw, height = 0.95 * sh;
    setGeometry(TwipsToPixels((sw - width) / 2, (sh - height) / 2, width, height));
    // Started where no run directory is (from the desktop's menu, in the home directory), the
    // window opens empty and a plot file opened makes its own directory the run directory.
    inRunDirectory_ = std::filesystem::exists(kConfigFile);
    if (inRunDirectory_) {
        // A failure thrown by either reading is not caught here: it leaves the constructor and
        // reaches whoever makes the window.
        ReadConfig(kConfigFile, program_.data.paths);
        read_.plt = StampOf(kPltFile);
        ReadPltSettings(kPltFile, program_.data.plt);
    }
    // Comes after ReadConfig, so that a plot file given by the caller wins over the configured
    // one.
    if (plotFile) program_.data.paths.plotFileName = *plotFile;
    cmdExit = new QPushButton(QStringLiteral("&Quit"), surface);
    cmdDump = new QPushButton(QStringLiteral("&Print All Plots"), surface);
    PlaceButtons();
    NameControls({{cmdExit, "cmdExit"},
                  {cmdDump, "cmdDump"},
                  {lblStatus, "lblStatus"},
                  {cmdWarnings, "cmdWarnings"}});
    cmdWarnings->setAccessibleName(QStringLiteral("Warnings not yet looked at"));
    connect(cmdExit, &QPushButton::clicked, this, [this] { Quit(); });
    connect(cmdDump, &QPushButton::clicked, this, [this] { PrintAllPlots(); });
    if (!inRunDirectory_) {
        setWindowTitle(QStringLiteral("CURVISTA (" CURVISTA_VERSION ")"));
        BuildFigureList();
        ShowStatus(QStringLiteral("No plot file is open: ") +
                   (plotFile ? Shown(*plotFile) + QStringLiteral(" has no CONFIG.DAT beside it.")
                             : QStringLiteral("this directory holds no CONFIG.DAT.")) +
                   QStringLiteral(" Open one with File > Open or File > Recent Files."));
    } else if (!LoadPlotFile()) {
        // No file is current; File > Open can make one current, and so can the calculation
        // program that writes the configured one.
        setWindowTitle(QStringLiteral("CURVISTA (" CURVISTA_VERSION ")"));
        BuildFigureList();
        // Remembers how the files looked when the reading failed, so that FilesSettled does not
        // try the same files again until one of them changes.
        failed_ = LooksNow();
        WatchFiles();
    }
    FillRecentMenu();
}

MainWindow::~MainWindow() {
    // The window's widgets are destroyed after its members, and the focus leaves each as it
    // goes: the focus handler must not run on what is left of the window.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The page window draws with this window's program, which may end right after this window;
    // a closed one still takes events until it is deleted.
    delete page;
    // The page window was given a pointer to edits_, so edits_ is closed only when that window is
    // gone.
    edits_.Close();
}

double MainWindow::WindowWidth() const {
    return frameGeometry().width() * TwipsPerPixelX();
}
double MainWindow::WindowHeight() const {
    return frameGeometry().height() * TwipsPerPixelY();
}

void MainWindow::PlaceButtons() {
    const double w = WindowWidth(), h = WindowHeight();
    // The percentages are of the width left beside one button, which puts the two at equal
    // distances from the sides. At w = 10000 the left edges are 2990.75 and 5554.25, and the
    // second button ends 2990.75 before the right edge.
    cmdExit->setGeometry(TwipsToPixels((w - kButtonWidth) * 35 / 100, 0.8 * h, kButtonWidth, 495));
    cmdDump->setGeometry(TwipsToPixels((w - kButtonWidth) * 65 / 100, 0.8 * h, kButtonWidth, 495));
    FitButtonRow(std::array<QPushButton*, 2>{cmdExit, cmdDump});
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The buttons and the figure list stand in percent of the window: placed again at each new
    // size, the focus staying on its control.
    if (event->size() == laidOut_) return;
    // The thumbnail view is kept and only given its new place; the button list below is made anew,
    // because its columns and scrolling depend on the size.
    if (mnuThumbnails->isChecked()) {
        PlaceButtons();
        PlaceThumbnails();
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    const auto button = std::find(cmdFigure.begin(), cmdFigure.end(), focused);
    // Taken as a number before BuildFigureList deletes the buttons it counts.
    const auto index = button - cmdFigure.begin();
    PlaceButtons();
    BuildFigureList();
    if (button != cmdFigure.end() && index < static_cast<long>(cmdFigure.size()))
        cmdFigure[static_cast<std::size_t>(index)]->setFocus();
    else if (focused && button == cmdFigure.end())
        focused->setFocus();
}

bool MainWindow::LoadPlotFile() {
    return LoadPlotFile(program_.data.paths.plotFileName);
}

bool MainWindow::LoadPlotFile(const std::string& path) {
    return OpenPlotFileAs(path, messages_);
}

bool MainWindow::OpenPlotFileAs(const std::string& path, Messages& messages) {
    // The file is read beside the current one, which a failed read leaves untouched. Each file
    // is looked at before it is read: a change while it is read is seen as a change after.
    // A plot file in a run directory of its own (a CONFIG.DAT beside it) is read there: that
    // directory becomes the working one, and its CONFIG.DAT and layout files are read; a
    // failed read goes back to the run directory before. Another plot file is read in the
    // current run, as before.
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path before = fs::current_path(error);
    const fs::path file = fs::absolute(path, error);
    // With an error code given, a check that fails reads as false instead of throwing, and the
    // file then counts as having no CONFIG.DAT beside it.
    const bool ownRun = fs::exists(file.parent_path() / kConfigFile, error);
    if (!inRunDirectory_ && !ownRun) {
        messages.Warning("Cannot open " + path +
                         ": there is no CONFIG.DAT beside it to say how to read it.");
        return false;
    }
    // The directories are compared on disk and not as text, so a link or another spelling of the
    // working directory is no move. A window that has no run directory yet moves whenever it gets
    // this far.
    const bool moves =
        ownRun && (!inRunDirectory_ || !fs::equivalent(file.parent_path(), before, error));
    DataFiles next;
    // Starts from the current run's values: without a move neither the configuration nor the
    // standard layout is read, and what stands here is what the new file is shown with.
    next.paths = program_.data.paths;
    next.paths.plotFileName = path;
    next.pol = program_.data.pol;
    next.plt = program_.data.plt;
    if (moves) {
        fs::current_path(file.parent_path(), error);
        if (error) {
            messages.Warning("Cannot open " + path + ": cannot work in its directory (" +
                             error.message() + ").");
            return false;
        }
    }
    // plt starts as the look already recorded, since the standard layout is read again only on a
    // move.
    FileLook plt = read_.plt, plot, defaults, pol;
    try {
        Hourglass busy;
        if (moves) {
            ReadConfig(kConfigFile, next.paths);
            // Puts the file asked for over any name ReadConfig took from CONFIG.DAT. The working
            // directory is the file's own by now, so the bare name finds it.
            next.paths.plotFileName = file.filename().string();
            plt = StampOf(kPltFile);
            ReadPltSettings(kPltFile, next.plt);
        }
        plot = StampOf(next.paths.plotFileName);
        defaults = StampOf(GraphicsDefaultsPath(next.paths.runDir));
        pol = StampOf(kPolFile);
        OpenPlotFile(next, messages);
    } catch (const DataFileError& failure) {
        if (moves) fs::current_path(before, error);
        messages.Warning(failure.what());
        return false;
    }
    if (moves) {
        program_.data.plt = std::move(next.plt);
        read_.plt = plt;
        // The polar look recorded so far belongs to the directory before. Until a polar file is
        // read here, the settings must not pass for read.
        polRead_ = false;
        inRunDirectory_ = true;
    }
    // An open page window belongs to the file it was loaded from, and so do the edits.
    if (page) page->close();
    // edits_ works on this same program_, so it is closed while the old file's data is still there
    // and opened again after the new data is in.
    edits_.Close();
    DataFiles& data = program_.data;
    data.paths = std::move(next.paths);
    data.directory = std::move(next.directory);
    data.defaults = std::move(next.defaults);
    data.pol = std::move(next.pol);
    const std::vector<std::string> notes = edits_.Open(data.paths.plotFileName);
    read_.plot = plot;
    read_.defaults = defaults;
    // Without a polar figure the look is not recorded. If a later version of the plot file has
    // one, ChangedSinceRead then lists the polar layout even if it has not changed since.
    if (data.directory.anyPolar == 1) {
        read_.pol = pol;
        polRead_ = true;
    }
    failed_.reset();
    hasFile_ = true;
    compare->Read(false);
    setWindowTitle(QStringLiteral("CURVISTA (" CURVISTA_VERSION ") - ") +
                   ToQString(data.paths.plotFileName));
    BuildFigureList();
    RecentFiles::Add(QString::fromStdString(data.paths.plotFileName));
    FillRecentMenu();
    WatchFiles();
    QStringList told;
    for (const std::string& note : notes)
        told << Shown(note);
    if (!told.isEmpty()) ShowStatus(told.join(' '), MessageHistory::Kind::Warning);
    return true;
}

MainWindow::ReadLooks MainWindow::LooksNow() const {
    const Paths& paths = program_.data.paths;
    // The order is that of the fields of ReadLooks: plot, defaults, plt, pol. The looks are of one
    // type, so two of them swapped would still compile and compare the wrong files.
    return {StampOf(paths.plotFileName), StampOf(GraphicsDefaultsPath(paths.runDir)),
            StampOf(kPltFile), StampOf(kPolFile)};
}

std::vector<std::string> MainWindow::ChangedSinceRead(const ReadLooks& now) const {
    const Paths& paths = program_.data.paths;
    std::vector<std::string> changed;
    // Looks are tested for being different, not for being newer, so a file replaced by an older
    // copy counts as changed too.
    if (now.plot != read_.plot) changed.push_back(paths.plotFileName);
    if (now.defaults != read_.defaults) changed.push_back(GraphicsDefaultsPath(paths.runDir));
    if (now.plt != read_.plt) changed.push_back(kPltFile);
    // The polar settings matter only while a figure is polar.
    if (program_.data.directory.anyPolar == 1 && (!polRead_ || now.pol != read_.pol))
        changed.push_back(kPolFile);
    return changed;
}

void MainWindow::WatchFiles() {
    if (!mnuWatch->isChecked()) {
        watcher->Stop();
        return;
    }
    const Paths& paths = program_.data.paths;
    // The polar layout is watched even while no figure is polar. A change in it then wakes
    // FilesSettled, which finds nothing changed that matters and answers true.
    watcher->Watch({paths.plotFileName, GraphicsDefaultsPath(paths.runDir), kPltFile, kPolFile});
}

// Answers the watcher: true when this change is dealt with, false to be asked again. Files that
// look as they did at the last failure, or as they were read, need no new reading, so repeated
// calls cost four looks at the disk.
bool MainWindow::FilesSettled() {
    // Not under a running print-all or an open dialog (the Modify dialog works on the page
    // window's figure): the watcher asks again.
    if (printing_ || QApplication::activeModalWidget()) return false;
    const ReadLooks now = LooksNow();
    if (failed_ && *failed_ == now) return true;
    if (hasFile_ && ChangedSinceRead(now).empty()) return true;
    // Put off: asked again until the writer has been quiet long enough.
    if (putOff_ && *putOff_ == now && WrittenWithin(now.plot, PlotFileWatcher::kWriterAtWorkMs))
        return false;
    ReloadPlotFile(true);
    // A reading that was tried and failed leaves putOff_ empty and so counts as settled; failed_
    // then keeps it from being tried again before the next change.
    return !putOff_;
}

// Reads the files again and tells the outcome in the status line. Returns true only when they were
// read. An automatic reading is more careful than one the user asks for: it refuses a file that
// ends within a line, and it may be put off while the plot file has fewer figures than before.
bool MainWindow::ReloadPlotFile(bool automatic) {
    if (printing_) return false;
    const Paths& paths = program_.data.paths;
    const ReadLooks now = LooksNow();
    // The files read anew: those that changed, and the plot file whenever the user asks.
    std::vector<std::string> changed =
        hasFile_ ? ChangedSinceRead(now) : std::vector<std::string>();
    // If the user asks and only the defaults changed, the list becomes the plot file and then the
    // defaults; an automatic reading lists the defaults alone. Without a current file there is
    // nothing to compare, the list starts empty, and the plot file goes in either way.
    if ((!automatic || changed.empty()) &&
        std::find(changed.begin(), changed.end(), paths.plotFileName) == changed.end())
        changed.insert(changed.begin(), paths.plotFileName);
    if (automatic) {
        for (const std::string& file : changed) {
            if (!EndsWithinLine(file)) continue;
            // Recorded like a failure, so that FilesSettled rests until the writer changes a file
            // again.
            failed_ = now;
            ShowStatus(Shown(file) + QStringLiteral(" is still being written (its last line has "
                                                    "no end): it is read again once it is "
                                                    "complete, or press F5 to read it as it is."),
                       MessageHistory::Kind::Warning);
            return false;
        }
    }
    Collected collected(automatic ? nullptr : &messages_);
    std::string note;
    putOff_.reset();
    Reading outcome = Reading::Failed;
    // Without a current file there is no state to keep, so the whole opening is run, which may
    // also change the working directory.
    if (hasFile_)
        outcome = ReloadFiles(collected, now, automatic, note);
    else if (OpenPlotFileAs(paths.plotFileName, collected))
        outcome = Reading::Read;
    if (outcome == Reading::PutOff) {
        // FilesSettled compares this with later looks: while they are equal and the last write is
        // recent, it answers false without reading.
        putOff_ = now;
        ShowStatus(
            Shown(paths.plotFileName) +
                QStringLiteral(" has fewer figures than before while it is being written: it "
                               "is read once it has not changed for %1 seconds, or press F5 "
                               "to read it as it is.")
                    .arg(PlotFileWatcher::kWriterAtWorkMs / 1000),
            MessageHistory::Kind::Warning);
        return false;
    }
    // Read and Failed are left here. The messages of the reading, gathered in order, are put
    // behind whichever of the texts below applies.
    const bool read = outcome == Reading::Read;
    QString text;
    for (const std::string& message : collected.texts)
        text += ' ' + Shown(message);
    if (!read) {
        failed_ = now;
        if (!hasFile_)
            ShowStatus(QStringLiteral("Could not read the plot file:") + text +
                           (automatic ? QStringLiteral(" It is read again at its next change.")
                                      : QString()),
                       MessageHistory::Kind::Warning);
        else
            ShowStatus(QStringLiteral("Could not read the files again:") + text +
                           (automatic ? QStringLiteral(" The figures shown are kept; the files are "
                                                       "read again at their next change.")
                                      : QStringLiteral(" The figures shown are kept.")),
                       MessageHistory::Kind::Warning);
        return false;
    }
    QStringList names;
    for (const std::string& file : changed)
        names.append(Shown(file));
    ShowStatus(QStringLiteral("Read again: ") + names.join(QStringLiteral(", ")) + '.' + text +
                   (note.empty() ? QString() : ' ' + Shown(note)),
               text.isEmpty() && note.empty() ? MessageHistory::Kind::Note
                                              : MessageHistory::Kind::Warning);
    return true;
}

// Reads everything into next and leaves program_ alone until the first Exchange. A failure before
// it returns with nothing swapped, and one after it swaps back. read_ takes over the new looks
// only on the way to Reading::Read, so after Failed or PutOff the files still count as changed.
MainWindow::Reading MainWindow::ReloadFiles(Messages& messages, const ReadLooks& now,
                                            bool automatic, std::string& note) {
    DataFiles& data = program_.data;
    DataFiles next;
    next.plt = data.plt;
    next.pol = data.pol;
    GraphicsDefaults fresh;
    const bool defaultsChanged = now.defaults != read_.defaults;
    bool polReadNow = false;
    try {
        Hourglass busy;
        if (now.plt != read_.plt) ReadPltSettings(kPltFile, next.plt);
        // Scanned even when only another file changed, because next.directory starts empty and
        // replaces the current one whole. It comes before the defaults, which are read for the new
        // figCount.
        ScanPlotFile(data.paths.plotFileName, next.directory);
        if (defaultsChanged) {
            int blocks = 0;
            ReadGraphicsDefaults(GraphicsDefaultsPath(data.paths.runDir), next.directory.figCount,
                                 fresh, messages, blocks);
        }
        if (next.directory.anyPolar == 1 && (!polRead_ || now.pol != read_.pol)) {
            ReadPolSettings(kPolFile, next.pol);
            polReadNow = true;
        }
    } catch (const DataFileError& failure) {
        messages.Warning(failure.what());
        return Reading::Failed;
    }
    // The edits over what the files say now, a block changed in memory kept first.
    AppliedEdits applied = edits_.Reread(next.directory, defaultsChanged ? fresh : edits_.asRead());
    // Copied and not moved, because applied is handed whole to edits_.Take further down.
    next.defaults = applied.defaults;
    // A file that ends after fewer figures may be one its writer has not finished.
    if (automatic && next.directory.figCount < data.directory.figCount &&
        WrittenWithin(now.plot, PlotFileWatcher::kWriterAtWorkMs))
        return Reading::PutOff;
    // The page window's figure, loaded anew from what was read; when it cannot be, everything
    // stays as it was.
    const int figure = page ? page->figure() : 0;
    // The count is tested first, so that figIsDummy is not indexed with a figure past the new
    // figCount.
    const bool gone =
        page && (figure > next.directory.figCount || next.directory.figIsDummy[figure] != 0);
    // The page window loads its figure from program_, so the new data must be there before
    // ReloadFigure runs. next holds the old data from here on, ready for the way back.
    Exchange(data, next);
    if (page && !gone) {
        bool loaded = false;
        try {
            loaded = page->ReloadFigure(messages);
        } catch (const DataFileError& failure) {
            messages.Warning(failure.what());
        }
        if (!loaded) {
            Exchange(data, next);
            return Reading::Failed;
        }
    }
    if (gone)
        note = "Figure " + std::to_string(figure) + " is no longer in " + data.paths.plotFileName +
               ": its page window keeps the figure as it was.";
    for (const std::string& told : applied.notes)
        note += (note.empty() ? "" : " ") + told;
    // fresh was filled only if the defaults were read again. Otherwise it is empty and must not be
    // handed on as what the file says.
    if (defaultsChanged)
        edits_.Take(std::move(fresh), std::move(applied));
    else
        edits_.Take(std::move(applied));
    if (page && !gone) edits_.Keep(figure, page->Edits());
    // These looks were taken before the reading began, so a file written in the meantime differs
    // from them and is read again.
    read_.plot = now.plot;
    read_.defaults = now.defaults;
    read_.plt = now.plt;
    if (polReadNow) {
        read_.pol = now.pol;
        polRead_ = true;
    }
    failed_.reset();
    // Read stands first in the test so that it runs even when no page window is open.
    if (compare->Read(true) && page && !gone) page->Redraw();
    BuildFigureList();
    return Reading::Read;
}

// Makes the list anew from program_: thumbnails, or a button and a caption for each figure that is
// no dummy. The places are reckoned first, then tested against the window, and laid out again for
// a scrolling list if they do not fit; the widgets are made last, in whichever parent was chosen.
void MainWindow::BuildFigureList() {
    // The buttons and captions go before fraFigureList, which may hold them: deleting it first
    // would delete them too, and these pointers would be deleted twice.
    for (QPushButton* button : cmdFigure)
        delete button;
    for (QLabel* label : lblFigure)
        delete label;
    cmdFigure.clear();
    lblFigure.clear();
    delete fraFigureList;
    fraFigureList = nullptr;
    if (mnuThumbnails->isChecked()) {
        thumbnails->SetFigures(program_, paper_);
        thumbnails->setEnabled(!printing_);
        PlaceThumbnails();
        thumbnails->show();
        thumbnails->setFocus();
        // cmdFigure stays empty in this mode, so the count comes from the rows of the view.
        program_.figureButtonCount = thumbnails->model()->rowCount();
        setTabOrder(thumbnails, cmdDump);
        setTabOrder(cmdDump, cmdExit);
        return;
    }
    thumbnails->hide();
    const PlotDirectory& d = program_.data.directory;
    const double w = WindowWidth(), h = WindowHeight();
    const QFontMetricsF metrics(font());
    // The widest caption, dummy figures included, sets one width for the whole list, so that the
    // captions line up and a single test tells whether a column has room.
    double labelWidth = 0;
    for (int f = 1; f <= d.figCount; ++f)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(ToQString(d.figCaption[f])) *
                                              TwipsPerPixelX());

    // One centred column up to 12 figures, else a second column from figure 13 on.
    struct Place {
        int figure;
        double left, top;
    };
    std::vector<Place> places;
    const double firstRow = 0.015 * h, rowStep = 0.06 * h, labelOffset = 0.06 * w;
    const double columnStep = 0.48 * w;
    double rowTop = firstRow, columnLeft = d.figCount > 12 ? 0.01 * w : (w - labelWidth) / 2;
    for (int f = 1; f <= d.figCount; ++f) {
        if (d.figIsDummy[f] == 0) {
            places.push_back({f, columnLeft, rowTop});
            rowTop += rowStep;
        }
        // The column ends after figure number 12 and not after the twelfth button. Dummies take no
        // row but still count: if figures 3 and 5 are dummies, the first column holds 10 buttons.
        // The test stands outside the one above because figure 12 may itself be a dummy.
        if (f == 12) {
            rowTop = firstRow;
            columnLeft += columnStep;
        }
    }
    // It fits when every caption ends before the next column and the window's right edge,
    // and the last row above the two big buttons.
    const double rowHeight = kLabelDrop + kFigureButtonSize, bottom = 0.8 * h - kLabelDrop;
    // This allows captions of up to 0.41 of the window's width: 0.48 for the column step, less
    // 0.01 for the gap and 0.06 for the button.
    const bool twoColumnsFit = labelOffset + labelWidth <= columnStep - 0.01 * w;
    // For example, the twelfth row begins at 0.015 h + 11 * 0.06 h = 0.675 h. Its 495 twips must
    // end by 0.8 h - 120, which holds from h = 4920 twips upward. A lower window gets the
    // scrolling list.
    const bool fits = (d.figCount <= 12 || twoColumnsFit) &&
                      std::all_of(places.begin(), places.end(), [&](const Place& p) {
                          return p.left >= 0 && p.left + labelOffset + labelWidth <= w &&
                                 p.top + rowHeight <= bottom;
                      });

    QWidget* list = surface;
    if (!fits) {
        // Too long or too wide for the window: the list scrolls above the two big buttons,
        // in two columns of equal length when the captions leave room for two.
        const int count = static_cast<int>(places.size());
        const int columns = count > 12 && twoColumnsFit ? 2 : 1;
        // Rounded up, so that the last column is the one that may be short: 13 places in 2 columns
        // give 7 rows, and places 0 to 6 stand in the first column and 7 to 12 in the second.
        const int rows = (count + columns - 1) / columns;
        for (int i = 0; i < count; ++i) {
            places[static_cast<std::size_t>(i)].left = 0.01 * w + (i / rows) * columnStep;
            places[static_cast<std::size_t>(i)].top = firstRow + (i % rows) * rowStep;
        }
        fraFigureList = new QScrollArea(surface);
        fraFigureList->setFrameShape(QFrame::NoFrame);
        // The area itself takes no focus, so Tab goes from button to button; the focus handler set
        // up in the constructor does the scrolling.
        fraFigureList->setFocusPolicy(Qt::NoFocus);
        fraFigureList->setGeometry(0, 0, width(), cmdDump->y() - TwipsToPixelsY(kLabelDrop));
        // Made without a parent because setWidget hands it to the scroll area, which deletes it
        // along with itself. No layout sizes it, so it must be given its full size here, or the
        // area would have nothing to scroll.
        list = new QWidget;
        list->resize(TwipsToPixelsX(0.01 * w + (columns - 1) * columnStep + labelOffset +
                                    labelWidth + 0.01 * w),
                     TwipsToPixelsY(firstRow + (rows - 1) * rowStep + rowHeight + firstRow));
        fraFigureList->setWidget(list);
        fraFigureList->show();
    }
    for (const Place& p : places) {
        // k counts buttons, not figures. If figure 2 is a dummy, button 2 stands for figure 3 and
        // bears its caption, and OpenFigure looks the figure up in plotFigure by this number.
        const int k = static_cast<int>(cmdFigure.size()) + 1;
        auto* button = new FigureButton(k, list);
        button->setGeometry(TwipsToPixels(p.left, p.top, kFigureButtonSize, kFigureButtonSize));
        // The caption labels its button; a buddy's text would take an & for an access key.
        const QString caption = ToQString(d.figCaption[p.figure]);
        auto* label = new QLabel(list);
        label->setTextFormat(Qt::PlainText);
        label->setText(QString(caption).replace('&', QStringLiteral("&&")));
        label->setBuddy(button);
        NameControls({{button, "cmdFigure"}, {label, "lblFigure"}});
        button->setAccessibleName(QStringLiteral("%1: %2").arg(k).arg(caption));
        label->setGeometry(
            TwipsToPixels(p.left + labelOffset, p.top + kLabelDrop, labelWidth, kFigureButtonSize));
        const int index = k - 1;
        connect(button, &QPushButton::clicked, this, [this, index] { OpenFigure(index); });
        button->setEnabled(!printing_);
        // A child made after its parent was shown stays hidden until it is shown itself, which is
        // the case whenever the list is made anew.
        button->show();
        label->show();
        cmdFigure.push_back(button);
        lblFigure.push_back(label);
    }
    // Tells resizeEvent that this size is laid out, so that an event for the same size does not
    // make the list again.
    laidOut_ = size();
    program_.figureButtonCount = static_cast<int>(cmdFigure.size());
    for (std::size_t i = 1; i < cmdFigure.size(); ++i)
        setTabOrder(cmdFigure[i - 1], cmdFigure[i]);
    if (!cmdFigure.empty()) {
        setTabOrder(cmdFigure.back(), cmdDump);
        cmdFigure.front()->setFocus();
    }
    setTabOrder(cmdDump, cmdExit);
}

// Measures from the top of cmdDump, so PlaceButtons must have run for the present size.
void MainWindow::PlaceThumbnails() {
    thumbnails->setGeometry(0, 0, width(), cmdDump->y() - TwipsToPixelsY(kLabelDrop));
    laidOut_ = size();
}

// index counts from 0 and plotFigure from 1. There is one page window at a time: while it is open,
// index is disregarded and the window is brought to the front.
void MainWindow::OpenFigure(int index) {
    if (printing_) return;
    if (page) {
        page->raise();
        page->activateWindow();
        return;
    }
    program_.currentFigure = program_.data.directory.plotFigure[index + 1];
    try {
        auto window = std::make_unique<PageWindow>(program_, program_.currentFigure, paper_,
                                                   nullptr, &edits_);
        // The unique_ptr still owns the window here, so one whose figure did not load is destroyed
        // on return and page stays null. Ownership leaves the pointer only at release.
        if (!window->loaded()) return;
        // F5 in the page window reads the files again, as it does here.
        window->SetReadAgain([this] { Reload(); });
        page = window.release();
        page->ShowMessage(QString(), &history);
        page->show();
    } catch (const DataFileError& failure) {
        messages_.Warning(failure.what());
    }
}

std::string MainWindow::PdfPagePath(const std::string& pdfBase, int page) {
    return pdfBase + std::to_string(page) + ".pdf";
}

// Gives three answers: nullopt when the user backs out, an empty string for the system printer, or
// the path of the PDF files without its extension, to which PdfPagePath adds the page number.
std::optional<std::string> MainWindow::ChoosePrintAllDestination() {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) return std::string();
    // Without a printer the pages may go to PDF files instead, named once for all pages.
    const QString file = ChoosePdfInstead(
        this, QStringLiteral("No printer is installed. Save the pages as PDF files instead?"),
        QStringLiteral("Save the pages as PDF"), QStringLiteral("PAGE.pdf"));
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(QFileInfo(file).absoluteFilePath().toStdString())
        .replace_extension()
        .string();
}

// cmdDump is left enabled: during a run a click on it cancels. The menus go off as a whole, which
// keeps their commands from changing the data being drawn.
void MainWindow::SetPrinting(bool on) {
    printing_ = on;
    for (QPushButton* button : cmdFigure)
        button->setEnabled(!on);
    thumbnails->setEnabled(!on);
    cmdExit->setEnabled(!on);
    menuBar()->setEnabled(!on);
    if (page) page->setEnabled(!on);
    cancelKey_->setEnabled(on);
}

void MainWindow::RequestCancel() {
    // A second request is dropped, so the message is not entered again. The run itself looks at
    // the flag between figures, not within one.
    if (!printing_ || cancelRequested_) return;
    cancelRequested_ = true;
    ShowStatus(QStringLiteral("Print All Plots: cancelling after this figure..."));
}

// Makes a new document for a page when it is asked for: with the base /tmp/PAGE, page 3 goes to
// /tmp/PAGE3.pdf. With no base it goes to the system printer.
bool MainWindow::PrintAllPlots(const std::string& pdfBase) {
    return RunPrintAll(DocumentPages([this, pdfBase](int pageNumber) {
                           if (pdfBase.empty())
                               return std::make_unique<PrinterDocument>(PrintTarget::SystemPrinter,
                                                                        "", paper_);
                           return std::make_unique<PrinterDocument>(
                               PrintTarget::Pdf, PdfPagePath(pdfBase, pageNumber), paper_);
                       }),
                       paper_, pdfBase, nullptr);
}

// Output into a file is kept in one document, since every page is bound for the same file name. On
// a real printer each page is a document of its own.
bool MainWindow::PrintAllPlots(QPrinter& printer, Paper paper) {
    PrinterPages pages(printer, printer.outputFileName().isEmpty()
                                    ? PrinterPages::Documents::OnePerPage
                                    : PrinterPages::Documents::One);
    // The lambda refers to the local pages. That holds because RunPrintAll calls it before it
    // returns.
    return RunPrintAll(pages.Pages(), paper, "", [&pages] { pages.End(); });
}

// Runs the printing on this thread and returns when it has ended, been cancelled or failed. The
// window stays alive through processEvents alone, so other handlers of this class may run in the
// middle of it. finish may be empty; it ends a document that was open across pages.
bool MainWindow::RunPrintAll(const PageMaker& pages, Paper paper, const std::string& pdfBase,
                             const std::function<void()>& finish) {
    SetPrinting(true);
    cancelRequested_ = false;
    ShowStatus(QStringLiteral(
        "Print All Plots is running: press Esc or click the Page button to cancel."));
    PrintAllReport report;
    bool whole = true;
    std::string failure;
    {
        Hourglass busy;
        try {
            // Qualified because the member functions of the same name would otherwise hide the one
            // that does the drawing.
            whole = curvista::PrintAllPlots(
                program_, paper, pages,
                [this](int pageNumber, int figure) {
                    cmdDump->setText(QStringLiteral("Page:%1 Plot:%2").arg(pageNumber).arg(figure));
                    // Lets in the Esc key, a click on cmdDump or a request to close. Any of these
                    // sets cancelRequested_ while this call is still on the stack, and the next
                    // line passes it on.
                    QCoreApplication::processEvents();
                    return !cancelRequested_;
                },
                messages_, &report);
        } catch (const DataFileError& error) {
            failure = error.what();
        } catch (const OutputError& error) {
            failure = error.what();
        }
        try {
            // What was drawn is sent, also after a failure.
            if (finish) finish();
        } catch (const OutputError& error) {
            // The first failure is the one reported. One that comes while the document is ended is
            // taken only if there was none before.
            if (failure.empty()) failure = error.what();
        }
        // Clicks and keys that came while the last figure was drawn still find the run going,
        // so they cannot start a command of their own.
        QCoreApplication::processEvents();
    }
    cmdDump->setText(QStringLiteral("&Print All Plots"));
    SetPrinting(false);
    ShowStatus(PrintAllSummary(report, whole, failure, pdfBase));
    if (!failure.empty()) messages_.Warning(failure);
    // closeEvent put the closing off. It is done only now that SetPrinting(false) has run, as the
    // event would be refused again while printing_ is set.
    if (closeRequested_) {
        closeRequested_ = false;
        close();
    }
    // Figures not drawn in full do not make the run false. A failure or a cancel does, and
    // PrintWithDialog then leaves out the remaining copies.
    return failure.empty() && !report.cancelled;
}

// Puts the sentence together from how the run ended, what was sent, and what went wrong. Three
// pages with the base /tmp/PAGE give "Print All Plots: 3 pages saved as /tmp/PAGE1.pdf ...
// /tmp/PAGE3.pdf."
QString MainWindow::PrintAllSummary(const PrintAllReport& report, bool whole,
                                    const std::string& failure, const std::string& pdfBase) {
    QString text = QStringLiteral("Print All Plots");
    if (!failure.empty())
        text += QStringLiteral(" failed");
    else if (report.cancelled)
        text += QStringLiteral(" cancelled before figure %1").arg(report.stoppedAt);
    else if (report.stoppedAt > 0)
        text += QStringLiteral(" stopped at figure %1").arg(report.stoppedAt);
    text += QStringLiteral(": ");
    const std::vector<int>& pages = report.pagesSent;
    const auto path = [&](int page) { return QString::fromStdString(PdfPagePath(pdfBase, page)); };
    if (pages.empty()) {
        text += QStringLiteral("nothing was printed.");
    } else if (pages.size() == 1) {
        text += QStringLiteral("1 page ") + QString::fromStdString(report.destination) + '.';
    } else if (pdfBase.empty()) {
        text += QStringLiteral("%1 pages ").arg(pages.size()) +
                QString::fromStdString(report.destination) + '.';
    } else {
        text += QStringLiteral("%1 pages saved as ").arg(pages.size()) + path(pages.front()) +
                (pages.size() == 2 ? QStringLiteral(" and ") : QStringLiteral(" ... ")) +
                path(pages.back()) + '.';
    }
    // A failure's own text comes first. The remark about incomplete figures is left out when the
    // run stopped at a figure without being cancelled, since the opening words already name that
    // figure.
    if (!failure.empty())
        text += ' ' + ToQString(DisplayControls(failure));
    else if (!whole && (report.cancelled || report.stoppedAt == 0))
        text += QStringLiteral(" Not every figure was drawn in full.");
    return text;
}

void MainWindow::PrintAllPlots() {
    if (printing_) {
        RequestCancel();
        return;
    }
    if (const auto destination = ChoosePrintAllDestination()) PrintAllPlots(*destination);
}

void MainWindow::PrintWithDialog() {
    if (printing_) return;
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        if (const auto destination = ChoosePrintAllDestination()) PrintAllPlots(*destination);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(FullPageLayout(paper_));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The paper chosen in the dialog, drawn on in portrait as a whole sheet; each copy is a
    // run of its own.
    const QSizeF points = printer.pageLayout().pageSize().size(QPageSize::Point);
    // A point is 20 twips: an A4 sheet of 595 by 842 points becomes 11900 by 16840.
    const Paper paper{points.width() * 20, points.height() * 20};
    printer.setPageLayout(FullPageLayout(paper));
    const int copies = std::max(1, printer.copyCount());
    // The loop makes the copies, so the printer must not: with 3 left in its settings, three runs
    // would ask for nine.
    printer.setCopyCount(1);
    for (int copy = 0; copy < copies; ++copy)
        if (!PrintAllPlots(printer, paper)) break;
}

void MainWindow::PreviewAllPlots() {
    if (printing_) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(FullPageLayout(paper_));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Print Preview All"));
    // Each time the preview is laid out anew the pages are drawn again; their messages show
    // once.
    OncePerOpening messages(messages_);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
        // The sheet as the preview's page setup has it now, orientation included.
        const QRectF sheet = target->pageLayout().fullRect(QPageLayout::Point);
        const Paper paper{sheet.width() * 20, sheet.height() * 20};
        PrinterPages pages(*target, PrinterPages::Documents::One);
        try {
            // Drawn without the step callback that RunPrintAll passes, so cmdDump keeps its text
            // and there is no cancelling from this window. printing_ is not set either; the modal
            // preview keeps the user from the window's commands, and FilesSettled waits while it
            // is open.
            curvista::PrintAllPlots(program_, paper, pages.Pages(), nullptr, messages);
            pages.End();
        } catch (const DataFileError& failure) {
            messages.Warning(failure.what());
        } catch (const OutputError& failure) {
            messages.Warning(failure.what());
        }
    });
    preview.exec();
}

void MainWindow::SetColourOnPaper(bool on) {
    program_.colourOnPaper = on;
    QSettings().setValue(kColourSetting, on);
    // When the item already has this state nothing is emitted. Called from elsewhere, the line
    // toggles the item, which comes back here once and then ends.
    mnuColourOnPaper->setChecked(on);
}

void MainWindow::SetThumbnails(bool on) {
    // The item's toggle comes back here.
    if (mnuThumbnails->isChecked() != on) return mnuThumbnails->setChecked(on);
    QSettings().setValue(kThumbnailsSetting, on);
    BuildFigureList();
}

void MainWindow::Reload() {
    ReloadPlotFile(false);
}

void MainWindow::SetWatching(bool on) {
    QSettings().setValue(kWatchSetting, on);
    mnuWatch->setChecked(on);
    WatchFiles();
    if (!on) {
        ShowStatus(QStringLiteral("Not watching the files for changes: File > Reload (F5) reads "
                                  "them again."));
        return;
    }
    // Shown before FilesSettled runs, so that the outcome of a reading started there is what stays
    // in the status line.
    ShowStatus(QStringLiteral("Watching the plot file, GRFDEF.PAR and the layout files for "
                              "changes."));
    // What changed while nobody watched is read now.
    FilesSettled();
}

void MainWindow::FillRecentMenu() {
    mnuRecent->clear();
    const QStringList files = RecentFiles::List();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        QString caption = file;
        caption.replace('&', QStringLiteral("&&"));
        // The number carries the access key: /a&b.plt in first place is written "&1 /a&&b.plt" and
        // shows as "1 /a&b.plt". The caption is added after arg, so that a %1 in a file name stays
        // as it is.
        mnuRecent->addAction(QStringLiteral("&%1 ").arg(i + 1) + caption, this,
                             [this, file] { OpenRecent(file); });
    }
    mnuRecent->setEnabled(!files.isEmpty());
}

void MainWindow::OpenRecent(const QString& path) {
    if (printing_) return;
    if (!QFileInfo::exists(path)) {
        RecentFiles::Remove(path);
        FillRecentMenu();
        ShowStatus(Shown(path.toStdString()) +
                   QStringLiteral(" is no longer there: it was removed from Recent Files."));
        return;
    }
    LoadPlotFile(path.toStdString());
}

void MainWindow::ShowStatus(const QString& text, MessageHistory::Kind kind) {
    // Entered first, since the tooltip and the count of unseen warnings below are both taken from
    // the history.
    history.Add(kind, text);
    if (lblStatus->text() != text) lblStatus->setText(text);
    const QString tooltip = history.Tooltip(QString());
    lblStatus->setToolTip(tooltip);
    const int unseen = history.UnseenWarnings();
    cmdWarnings->setText(unseen == 1 ? QStringLiteral("1 warning")
                                     : QStringLiteral("%1 warnings").arg(unseen));
    cmdWarnings->setToolTip(tooltip);
    cmdWarnings->setVisible(unseen > 0);
    // The page window is where the user may be looking.
    if (page) page->ShowMessage(text, &history);
}

void MainWindow::ShowMessages() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Messages"),
                    history.entries().empty()
                        ? QStringLiteral("No messages about the files yet.")
                        : QStringLiteral("Recent messages about the files, newest first:"),
                    QMessageBox::Ok, this);
    box.setInformativeText(history.Text());
    // The text is taken before the marking and the box opened after it. A warning that comes while
    // the box is open therefore counts as unseen and brings cmdWarnings back.
    history.MarkSeen();
    cmdWarnings->hide();
    box.exec();
}

// A plot file dropped on the window opens as File > Open opens it.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!printing_ &&
        std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Of several files dropped together only the first local one is opened.
    const auto file =
        std::find_if(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
    if (printing_ || file == urls.end()) return;
    event->acceptProposedAction();
    // Opened once the drop is over, so that a message box does not hold up the program the
    // file came from.
    const std::string path = file->toLocalFile().toStdString();
    QTimer::singleShot(0, this, [this, path] {
        // Tested again, because a print run may have begun between the drop and this call.
        if (!printing_) LoadPlotFile(path);
    });
}

void MainWindow::OpenFile() {
    if (printing_) return;
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open"), QString(),
        QStringLiteral("PLot Files (*.PLT *.plt);;Data Files (*.DAT *.dat);;All Files (*)"));
    if (file.isEmpty()) return;
    LoadPlotFile(file.toStdString());
}

void MainWindow::Quit() {
    if (printing_) return;
    // Every window goes, nothing is saved, and the event loop ends when this handler returns.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (printing_) {
        // The window closes once the run has stopped at the next figure.
        closeRequested_ = true;
        RequestCancel();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace curvista
