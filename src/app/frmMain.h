#pragma once

#include "app/PrintAll.h"
#include "plot/Program.h"
#include "render/Paper.h"
#include "ui/GuiMessages.h"
#include "ui/frmPage.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

#include <optional>
#include <string>
#include <vector>

namespace curvista {

// The main window: the figures of the current plot file as numbered buttons with their
// captions, Print All Plots and Quit, the File, Setup and Help menus, and a status line that
// tells where the pages of Print All Plots went.
class frmMain : public QMainWindow {
public:
    // Runs the start-up reads. CONFIG.DAT and CONFIGW.PLT failures throw DataFileError (the
    // caller shows it and ends the program); a plot file that cannot be read is shown and the
    // window opens with no file current and no figures, so that another can be opened.
    frmMain(Program& program, Paper paper, const std::optional<std::string>& plotFile);

    // Makes path the current plot file and rebuilds the figure list when every read succeeds.
    // Otherwise the reader's message is shown and the file that was current stays, with its
    // directory, defaults, polar settings, figure list and page window. Returns whether path
    // became current.
    bool LoadPlotFile(const std::string& path);
    // Reads the plot file named in the paths again.
    bool LoadPlotFile();
    void cmdFigure_Click(int index);
    void cmdDump_Click();
    void mnuOpen_Click();
    void mnuPrint_Click();
    void mnuExit_Click();

    // Where print-all sends its pages: "" the system printer, else a base path whose pages
    // are <base>1.pdf, <base>2.pdf, ... Without a printer the user is asked for a PDF file;
    // nullopt when the user declines.
    std::optional<std::string> ChoosePrintAllDestination();
    // One print-all run to that destination. While it runs only painting, scrolling and a
    // cancel (the progress button or Esc) are served; other commands are refused. Returns
    // false when the run was cancelled or failed, so further copies are not started.
    bool PrintAllPlots(const std::string& pdfBase);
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
    QLabel* lblStatus;
    QMenu *mnuFile, *mnuSetup, *mnuHelp;
    QAction *mnuOpen, *mnuPrint, *mnuExit, *mnuConShow, *mnuPltShow, *mnuPolShow, *mnuAbout;
    QPointer<frmPage> page;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFigureList();
    void SetPrinting(bool on);
    void RequestCancel();
    double WindowWidth() const;
    double WindowHeight() const;

    Program& program_;
    Paper paper_;
    GuiMessages messages_;
    QShortcut* cancelKey_;
    bool printing_ = false, cancelRequested_ = false, closeRequested_ = false;
};

} // namespace curvista
