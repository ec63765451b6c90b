#pragma once

#include "app/CompareRun.h"
#include "app/EditsKeeper.h"
#include "app/PlotFileWatcher.h"
#include "app/PrintAll.h"
#include "plot/Program.h"
#include "render/Paper.h"
#include "ui/GuiMessages.h"
#include "ui/MessageHistory.h"
#include "ui/PageWindow.h"
#include "ui/ThumbnailView.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPrinter;

namespace curvista {

// The main window: the figures of the current plot file as numbered buttons with their
// captions, Print All Plots and Quit, the File, Setup and Help menus, and a status line that
// tells where the pages of Print All Plots went and what reading the files again found.
//
// While watching is on (File > Watch for Changes) the plot file, GRFDEF.PAR and the two layout
// files are read again once a calculation program has finished rewriting one of them, and an
// open page window shows its figure anew; File > Reload (F5) does the same by hand.
class MainWindow : public QMainWindow {
public:
    // Runs the start-up reads. CONFIG.DAT and CONFIGW.PLT failures throw DataFileError (the
    // caller shows it and ends the program); a plot file that cannot be read is shown and the
    // window opens with no file current and no figures, so that another can be opened.
    MainWindow(Program& program, Paper paper, const std::optional<std::string>& plotFile);
    ~MainWindow() override;

    // Makes path the current plot file and rebuilds the figure list when every read succeeds.
    // Otherwise the reader's message is shown and the file that was current stays, with its
    // directory, defaults, polar settings, figure list and page window. Returns whether path
    // became current.
    bool LoadPlotFile(const std::string& path);
    // Reads the plot file named in the paths again.
    bool LoadPlotFile();
    // Reads the current files again: the plot file always, GRFDEF.PAR and the layout files when
    // they changed since they were read (CONFIGW.POL only while a figure is polar). The
    // figures' edits (titles, key texts, blocks changed in the Modify dialog) are laid over
    // what the files say; a page window whose figure is gone keeps it, saying so in the status
    // line. A file that cannot be read changes nothing: automatic says so in the status line
    // only, otherwise in a message box too. Without a current file this opens the configured
    // one. Returns whether the files were taken over.
    bool ReloadPlotFile(bool automatic);
    void OpenFigure(int index);
    void PrintAllPlots();
    void OpenFile();
    void OpenRecent(const QString& path);
    void Reload();
    void SetWatching(bool on);
    void PrintWithDialog();
    void PreviewAllPlots();
    void SetColourOnPaper(bool on);
    void SetThumbnails(bool on);
    void Quit();

    // Where print-all sends its pages: "" the system printer, else a base path whose pages
    // are <base>1.pdf, <base>2.pdf, ... Without a printer the user is asked for a PDF file;
    // nullopt when the user declines.
    std::optional<std::string> ChoosePrintAllDestination();
    // One print-all run to that destination. While it runs only painting, scrolling and a
    // cancel (the progress button or Esc) are served; other commands are refused. Returns
    // false when the run was cancelled or failed, so further copies are not started.
    bool PrintAllPlots(const std::string& pdfBase);
    // The same on a printer the user chose, set up for the paper to be drawn on.
    bool PrintAllPlots(QPrinter& printer, Paper paper);
    bool printing() const { return printing_; }
    // The status line after a run: how it ended and where its pages went. failure is the
    // message of an error that ended it, "" for none.
    static QString PrintAllSummary(const PrintAllReport& report, bool whole,
                                   const std::string& failure, const std::string& pdfBase);
    static std::string PdfPagePath(const std::string& pdfBase, int page);

    QWidget* surface;
    QPushButton *cmdDump, *cmdExit;
    std::vector<QPushButton*> cmdFigure;
    std::vector<QLabel*> lblFigure;
    // Holds the figure list when it does not fit above the two big buttons; null otherwise.
    QScrollArea* fraFigureList = nullptr;
    // The figure list as small pictures in place of the buttons (View > Thumbnails).
    ThumbnailView* thumbnails;
    QLabel* lblStatus;
    // Beside the status line while warnings came that Help > Messages has not shown: opens it.
    QToolButton* cmdWarnings;
    QMenu *mnuFile, *mnuRecent, *mnuView, *mnuSetup, *mnuHelp;
    QAction *mnuOpen, *mnuReload, *mnuWatch, *mnuPrint, *mnuPrintPreviewAll, *mnuExit;
    QAction* mnuThumbnails;
    QAction *mnuConShow, *mnuPltShow, *mnuPolShow, *mnuColourOnPaper, *mnuMessages, *mnuAbout;
    // File > Compare With.
    CompareRun* compare;
    QPointer<PageWindow> page;
    PlotFileWatcher* watcher;
    // The messages about the files, newest first: the status lines' tooltips, Help > Messages.
    MessageHistory history;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The files the figures come from, each as it was when what is in use was read from it.
    struct ReadLooks {
        FileLook plot, defaults, plt, pol;
        bool operator==(const ReadLooks&) const = default;
    };

    bool OpenPlotFileAs(const std::string& path, Messages& messages);
    // How reading the files again ended: read, failed (what is in use stays), or put off
    // because the plot file lost figures while its writer may be at work.
    enum class Reading { Read, Failed, PutOff };
    Reading ReloadFiles(Messages& messages, const ReadLooks& now, bool automatic,
                        std::string& note);
    ReadLooks LooksNow() const;
    std::vector<std::string> ChangedSinceRead(const ReadLooks& now) const;
    bool FilesSettled();
    void WatchFiles();
    void FillRecentMenu();
    void ShowStatus(const QString& text, MessageHistory::Kind kind = MessageHistory::Kind::Note);
    void ShowMessages();
    bool RunPrintAll(const PageMaker& pages, Paper paper, const std::string& pdfBase,
                     const std::function<void()>& finish);
    void BuildFigureList();
    void PlaceButtons();
    void PlaceThumbnails();
    void SetPrinting(bool on);
    void RequestCancel();
    double WindowWidth() const;
    double WindowHeight() const;

    Program& program_;
    Paper paper_;
    GuiMessages messages_;
    QShortcut* cancelKey_;
    QSize laidOut_; // the window's size when the figure list was last laid out
    bool printing_ = false, cancelRequested_ = false, closeRequested_ = false;
    bool hasFile_ = false; // a plot file is current
    // The working directory holds a CONFIG.DAT: it is the run directory the files are read in.
    bool inRunDirectory_ = true;
    bool polRead_ = false; // CONFIGW.POL has been read into the polar settings
    ReadLooks read_;
    // The files as they were at the last reading that failed: an automatic reading waits for
    // the next change.
    std::optional<ReadLooks> failed_;
    // The files as they were when an automatic reading was put off.
    std::optional<ReadLooks> putOff_;
    // The figures' edits of the current plot file, kept between runs.
    EditsKeeper edits_;
};

} // namespace curvista
