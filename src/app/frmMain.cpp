#include "app/frmMain.h"

#include "app/PrintAll.h"
#include "app/StartUp.h"
#include "data/DisplayText.h"
#include "render/TextCodec.h"
#include "ui/Hourglass.h"
#include "ui/PrintJob.h"
#include "ui/Twips.h"
#include "ui/frmAbout.h"
#include "ui/frmPlt.h"
#include "ui/frmPol.h"
#include "ui/frmSetup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace curvista {

namespace {

constexpr double kButtonWidth = 1455;

} // namespace

void frmMain::EndWithMessage(const DataFileError& failure) {
    QMessageBox::critical(nullptr, QStringLiteral("CURVISTA"),
                          ToQString(DisplayControls(failure.what())), QMessageBox::Ok);
    std::exit(1);
}

frmMain::frmMain(Program& program, Paper paper, const std::optional<std::string>& plotFile)
    : program_(program), paper_(paper), messages_(this) {
    surface = new QWidget(this);
    setCentralWidget(surface);
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuOpen = mnuFile->addAction(QStringLiteral("&Open..."), this, [this] { mnuOpen_Click(); });
    mnuPrint = mnuFile->addAction(QStringLiteral("&Print..."), this, [this] { mnuPrint_Click(); });
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"), this, [this] { mnuExit_Click(); });
    mnuSetup = menuBar()->addMenu(QStringLiteral("&Setup"));
    mnuConShow = mnuSetup->addAction(QStringLiteral("Config Settings..."), this, [this] {
        frmSetup dialog(program_.data.paths, this);
        dialog.exec();
    });
    mnuPltShow = mnuSetup->addAction(QStringLiteral("Standard Settings..."), this, [this] {
        frmPlt dialog(program_.data.plt, this);
        dialog.exec();
    });
    mnuPolShow = mnuSetup->addAction(QStringLiteral("Polar Settings..."), this, [this] {
        frmPol dialog(program_.data.pol, this);
        dialog.exec();
    });
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuAbout = mnuHelp->addAction(QStringLiteral("About CURVISTA..."), this, [this] {
        frmAbout dialog(this);
        dialog.exec();
    });

    // Start-up: 95 % of the screen, centred; the configuration; the two big buttons.
    const double sw = ScreenWidthTwips(), sh = ScreenHeightTwips();
    const double width = 0.95 * sw, height = 0.95 * sh;
    setGeometry(TwipsToPixels((sw - width) / 2, (sh - height) / 2, width, height));
    ReadConfig("CONFIG.DAT", program_.data.paths);
    ReadPltSettings("CONFIGW.PLT", program_.data.plt);
    if (plotFile) program_.data.paths.plotFileName = *plotFile;
    cmdExit = new QPushButton(QStringLiteral("&Quit"), surface);
    cmdDump = new QPushButton(QStringLiteral("&Print All Plots"), surface);
    const double w = WindowWidth(), h = WindowHeight();
    cmdExit->setGeometry(TwipsToPixels((w - kButtonWidth) * 35 / 100, 0.8 * h, kButtonWidth, 495));
    cmdDump->setGeometry(TwipsToPixels((w - kButtonWidth) * 65 / 100, 0.8 * h, kButtonWidth, 495));
    connect(cmdExit, &QPushButton::clicked, this, [this] { mnuExit_Click(); });
    connect(cmdDump, &QPushButton::clicked, this, [this] { cmdDump_Click(); });
    program_.multiPlotPrinting = 0;
    LoadPlotFile();
}

double frmMain::WindowWidth() const {
    return frameGeometry().width() * TwipsPerPixelX();
}
double frmMain::WindowHeight() const {
    return frameGeometry().height() * TwipsPerPixelY();
}

void frmMain::LoadPlotFile() {
    {
        Hourglass busy;
        OpenPlotFile(program_.data, messages_);
    }
    setWindowTitle(QStringLiteral("CURVISTA (1.0) - ") +
                   ToQString(program_.data.paths.plotFileName));
    BuildFigureList();
}

void frmMain::BuildFigureList() {
    for (QPushButton* button : cmdFigure)
        delete button;
    for (QLabel* label : lblFigure)
        delete label;
    cmdFigure.clear();
    lblFigure.clear();
    const PlotDirectory& d = program_.data.directory;
    const double w = WindowWidth(), h = WindowHeight();
    double rowTop = 0.015 * h, columnLeft = 0.01 * w, labelWidth = 3735;
    if (d.figCount <= 12) {
        const QFontMetricsF metrics(font());
        double widest = 0;
        for (int f = 1; f <= d.figCount; ++f)
            widest = std::max(widest, metrics.horizontalAdvance(ToQString(d.figCaption[f])) *
                                          TwipsPerPixelX());
        labelWidth = widest;
        columnLeft = (w - labelWidth) / 2;
    }
    int k = 0;
    for (int f = 1; f <= d.figCount; ++f) {
        if (d.figIsDummy[f] == 0) {
            ++k;
            auto* button = new QPushButton(QStringLiteral("&") + QString::number(k), surface);
            button->setGeometry(TwipsToPixels(columnLeft, rowTop, 375, 375));
            auto* label = new QLabel(ToQString(d.figCaption[f]), surface);
            label->setGeometry(TwipsToPixels(columnLeft + 0.06 * w, rowTop + 120, labelWidth, 375));
            const int index = k - 1;
            connect(button, &QPushButton::clicked, this, [this, index] { cmdFigure_Click(index); });
            button->show();
            label->show();
            cmdFigure.push_back(button);
            lblFigure.push_back(label);
            rowTop += 0.06 * h;
        }
        if (f == 12) {
            rowTop = 0.015 * h;
            columnLeft += 0.48 * w;
        }
    }
    program_.figureButtonCount = k;
    for (std::size_t i = 1; i < cmdFigure.size(); ++i)
        setTabOrder(cmdFigure[i - 1], cmdFigure[i]);
    if (!cmdFigure.empty()) setTabOrder(cmdFigure.back(), cmdDump);
    setTabOrder(cmdDump, cmdExit);
}

void frmMain::cmdFigure_Click(int index) {
    if (page) {
        page->raise();
        page->activateWindow();
        return;
    }
    program_.currentFigure = program_.data.directory.plotFigure[index + 1];
    try {
        auto* window = new frmPage(program_, program_.currentFigure, paper_);
        if (!window->loaded()) {
            delete window;
            return;
        }
        page = window;
        window->show();
    } catch (const DataFileError& failure) {
        EndWithMessage(failure);
    }
}

void frmMain::PrintAllPlots() {
    // Without a printer the pages may go to PDF files instead, named once for all pages.
    std::string pdfBase;
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        const auto answer = QMessageBox::question(
            this, QStringLiteral("CURVISTA"),
            QStringLiteral("No printer is installed. Save the pages as PDF files instead?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) return;
        const QString file =
            QFileDialog::getSaveFileName(this, QStringLiteral("Save the pages as PDF"),
                                         QStringLiteral("PAGE.pdf"), QStringLiteral("PDF (*.pdf)"));
        if (file.isEmpty()) return;
        pdfBase = std::filesystem::path(file.toStdString()).replace_extension().string();
    }
    Hourglass busy;
    try {
        curvista::PrintAllPlots(
            program_, paper_,
            [&](int pageNumber) {
                if (pdfBase.empty())
                    return std::make_unique<PrinterDocument>(PrintTarget::SystemPrinter, "",
                                                             paper_);
                return std::make_unique<PrinterDocument>(
                    PrintTarget::Pdf, pdfBase + std::to_string(pageNumber) + ".pdf", paper_);
            },
            [this](int pageNumber, int figure) {
                cmdDump->setText(QStringLiteral("Page:%1 Plot:%2").arg(pageNumber).arg(figure));
                QCoreApplication::processEvents();
            },
            messages_);
    } catch (const DataFileError& failure) {
        EndWithMessage(failure);
    } catch (const OutputError& failure) {
        messages_.Warning(failure.what());
    }
    cmdDump->setText(QStringLiteral("&Print All Plots"));
}

void frmMain::cmdDump_Click() {
    PrintAllPlots();
}

void frmMain::mnuPrint_Click() {
    int copies = 1;
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
        copies = std::max(1, printer.copyCount());
    }
    for (int copy = 0; copy < copies; ++copy)
        PrintAllPlots();
}

void frmMain::mnuOpen_Click() {
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open"), QString(),
        QStringLiteral("PLot Files (*.PLT *.plt);;Data Files (*.DAT *.dat);;All Files (*)"));
    if (file.isEmpty()) return;
    // An open page window belongs to the file it was loaded from.
    if (page) page->close();
    program_.data.paths.plotFileName = file.toStdString();
    try {
        LoadPlotFile();
    } catch (const DataFileError& failure) {
        EndWithMessage(failure);
    }
}

void frmMain::mnuExit_Click() {
    std::exit(0);
}

} // namespace curvista
