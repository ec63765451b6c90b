#pragma once

#include "data/Errors.h"
#include "plot/Program.h"
#include "render/Paper.h"
#include "ui/GuiMessages.h"
#include "ui/frmPage.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <optional>
#include <string>
#include <vector>

namespace curvista {

// The main window: the figures of the current plot file as numbered buttons with their
// captions, Print All Plots and Quit, and the File, Setup and Help menus.
class frmMain : public QMainWindow {
public:
    // Runs the start-up reads; a data-file error throws DataFileError (the caller shows it
    // and ends the program).
    frmMain(Program& program, Paper paper, const std::optional<std::string>& plotFile);

    void LoadPlotFile();
    void cmdFigure_Click(int index);
    void cmdDump_Click();
    void mnuOpen_Click();
    void mnuPrint_Click();
    void mnuExit_Click();

    // Ends the program after a data-file error, as every reader failure does.
    [[noreturn]] static void EndWithMessage(const DataFileError& failure);

    QWidget* surface;
    QPushButton *cmdDump, *cmdExit;
    std::vector<QPushButton*> cmdFigure;
    std::vector<QLabel*> lblFigure;
    QMenu *mnuFile, *mnuSetup, *mnuHelp;
    QAction *mnuOpen, *mnuPrint, *mnuExit, *mnuConShow, *mnuPltShow, *mnuPolShow, *mnuAbout;
    QPointer<frmPage> page;

private:
    void BuildFigureList();
    void PrintAllPlots();
    double WindowWidth() const;
    double WindowHeight() const;

    Program& program_;
    Paper paper_;
    GuiMessages messages_;
};

} // namespace curvista
