/*
 * Builds the main window, loads plot files into the shared Program data and drives Print All Plots
 * runs. A load reads beside the current data, swaps the result in and lays out the figure buttons
 * anew; a click on one opens a page window. Positions are worked out in twips and turned into
 * pixels when widgets are placed. A run processes events between figures, so handlers can be
 * entered while it is under way: printing_ tells them so, and cancelRequested_ and closeRequested_
 * keep what the run acts on later.
 */
#include "app/frmMain.h"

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
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace curvista {

namespace {

constexpr double kButtonWidth = 1455;
constexpr double kFigureButtonSize = 375;
// The caption sits a little lower than its button, level with the button's text.
constexpr double kLabelDrop = 120;

} // namespace

frmMain::frmMain(Program& program, Paper paper, const std::optional<std::string>& plotFile)
    : program_(program), paper_(paper), messages_(this) {
    surface = new QWidget(this);
    setCentralWidget(surface);
    lblStatus = new QLabel(this);
    statusBar()->addWidget(lblStatus, 1);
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
    cancelKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { RequestCancel(); });
    // SetPrinting enables the key for the length of a run, so Esc is left alone at other times.
    cancelKey_->setEnabled(false);
    // A long figure list scrolls to the button that takes the focus, by Tab or access key.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // fraFigureList is null while the list fits without scrolling, and now is null when the
        // focus leaves the application.
        if (fraFigureList && now && fraFigureList->widget()->isAncestorOf(now))
            fraFigureList->ensureWidgetVisible(now);
    });

    // Start-up: 95 % of the screen, centred; the configuration; the two big buttons.
    const double sw = ScreenWidthTwips(), sh = ScreenHeightTwips();
    const double width = 0.95 * sw, height = 0.95 * sh;
    // The size must be set before the buttons are placed, because WindowWidth and WindowHeight
    // read it back from the frame.
    setGeometry(TwipsToPixels((sw - width) / 2, (sh - height) / 2, width, height));
    // These two reads may throw out of the constructor, whereas LoadPlotFile catches a failure of
    // the plot file itself.
    ReadConfig("CONFIG.DAT", program_.data.paths);
    ReadPltSettings("CONFIGW.PLT", program_.data.plt);
    if (plotFile) program_.data.paths.plotFileName = *plotFile;
    cmdExit = new QPushButton(QStringLiteral("&Quit"), surface);
    // Both big buttons must exist before the first load: BuildFigureList reads the position of
    // cmdDump and puts both in the tab order.
    cmdDump = new QPushButton(QStringLiteral("&Print All Plots"), surface);
    const double w = WindowWidth(), h = WindowHeight();
    // The percentages divide the width left beside one button: for w = 11455 that is 10000, so the
    // left edges lie at 3500 and 6500.
    cmdExit->setGeometry(TwipsToPixels((w - kButtonWidth) * 35 / 100, 0.8 * h, kButtonWidth, 495));
    cmdDump->setGeometry(TwipsToPixels((w - kButtonWidth) * 65 / 100, 0.8 * h, kButtonWidth, 495));
    connect(cmdExit, &QPushButton::clicked, this, [this] { mnuExit_Click(); });
    connect(cmdDump, &QPushButton::clicked, this, [this] { cmdDump_Click(); });
    program_.multiPlotPrinting = 0;
    if (!LoadPlotFile()) {
        // No file is current; File > Open can make one current.
        setWindowTitle(QStringLiteral("CURVISTA (1.0)"));
        BuildFigureList();
    }
}

double frmMain::WindowWidth() const {
    return frameGeometry().width() * TwipsPerPixelX();
}
double frmMain::WindowHeight() const {
    return frameGeometry().height() * TwipsPerPixelY();
}

bool frmMain::LoadPlotFile() {
    return LoadPlotFile(program_.data.paths.plotFileName);
}

bool frmMain::LoadPlotFile(const std::string& path) {
    // The file is read beside the current one, which a failed read leaves untouched.
    DataFiles next;
    next.paths = program_.data.paths;
    next.paths.plotFileName = path;
    // OpenPlotFile reads polar settings only for a file with a polar figure, so the present ones
    // are carried over for the other case. The standard settings are not touched by a load and
    // need no copy.
    next.pol = program_.data.pol;
    try {
        // Lives only inside the try block, so it is gone before the warning is shown.
        Hourglass busy;
        OpenPlotFile(next, messages_);
    } catch (const DataFileError& failure) {
        messages_.Warning(failure.what());
        return false;
    }
    // An open page window belongs to the file it was loaded from.
    if (page) page->close();
    // Reached only when every read has succeeded, so the paths, directory, defaults and polar
    // settings change together and belong to the same file.
    DataFiles& data = program_.data;
    data.paths = std::move(next.paths);
    data.directory = std::move(next.directory);
    data.defaults = std::move(next.defaults);
    data.pol = std::move(next.pol);
    setWindowTitle(QStringLiteral("CURVISTA (1.0) - ") + ToQString(data.paths.plotFileName));
    BuildFigureList();
    return true;
}

// Replaces all figure buttons and captions, first trying the fixed layout and falling back to a
// scrolling one. It also runs with no figures, when only the two big buttons are chained for Tab.
void frmMain::BuildFigureList() {
    // The buttons and labels go before the scroll area that may own them. Deleting the area first
    // would destroy them too and leave these vectors with dangling pointers to delete again.
    for (QPushButton* button : cmdFigure)
        delete button;
    for (QLabel* label : lblFigure)
        delete label;
    cmdFigure.clear();
    lblFigure.clear();
    delete fraFigureList;
    fraFigureList = nullptr;
    const PlotDirectory& d = program_.data.directory;
    const double w = WindowWidth(), h = WindowHeight();
    const QFontMetricsF metrics(font());
    double labelWidth = 0;
    // Figures are numbered from 1. Captions of dummies count towards the width as well, though
    // they get no label.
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
        // A dummy takes no row but still counts towards the 12. With 14 figures of which figure 3
        // is a dummy, the first column holds 11 buttons and the second holds figures 13 and 14.
        if (d.figIsDummy[f] == 0) {
            places.push_back({f, columnLeft, rowTop});
            rowTop += rowStep;
        }
        // Stands outside the dummy test, so the column changes even when figure 12 is a dummy.
        if (f == 12) {
            rowTop = firstRow;
            columnLeft += columnStep;
        }
    }
    // It fits when every caption ends before the next column and the window's right edge,
    // and the last row above the two big buttons.
    const double rowHeight = kLabelDrop + kFigureButtonSize, bottom = 0.8 * h - kLabelDrop;
    // With the offset of 0.06 w and the step of 0.48 w, two columns fit while the widest caption
    // takes at most 0.41 w.
    const bool twoColumnsFit = labelOffset + labelWidth <= columnStep - 0.01 * w;
    // Rows matter too: the twelfth starts at 0.675 h and is 495 high, so it stays above the limit
    // of 0.8 h - 120 once h is at least 4920 twips.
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
        // Rounds up, so that 15 buttons in two columns give 8 rows: indexes 0 to 7 go left and 8
        // to 14 right. With no places the loop below does not run, so rows is never a zero
        // divisor.
        const int rows = (count + columns - 1) / columns;
        for (int i = 0; i < count; ++i) {
            places[static_cast<std::size_t>(i)].left = 0.01 * w + (i / rows) * columnStep;
            places[static_cast<std::size_t>(i)].top = firstRow + (i % rows) * rowStep;
        }
        fraFigureList = new QScrollArea(surface);
        fraFigureList->setFrameShape(QFrame::NoFrame);
        fraFigureList->setFocusPolicy(Qt::NoFocus);
        // Ends the same distance above the big buttons as the fit test allows. The width is the
        // inner width in pixels, not the framed one in twips.
        fraFigureList->setGeometry(0, 0, width(), cmdDump->y() - TwipsToPixelsY(kLabelDrop));
        // Made without a parent, since setWidget hands it to the scroll area, which deletes it
        // along with itself.
        list = new QWidget;
        list->resize(TwipsToPixelsX(0.01 * w + (columns - 1) * columnStep + labelOffset +
                                    labelWidth + 0.01 * w),
                     TwipsToPixelsY(firstRow + (rows - 1) * rowStep + rowHeight + firstRow));
        fraFigureList->setWidget(list);
        fraFigureList->show();
    }
    for (const Place& p : places) {
        // Numbers the buttons without gaps, so k differs from the figure number after a dummy.
        // From 10 on the & marks only the first digit: 1 and 10 share an access key, and Qt then
        // moves the focus between them instead of clicking.
        const int k = static_cast<int>(cmdFigure.size()) + 1;
        auto* button = new QPushButton(QStringLiteral("&") + QString::number(k), list);
        button->setGeometry(TwipsToPixels(p.left, p.top, kFigureButtonSize, kFigureButtonSize));
        auto* label = new QLabel(ToQString(d.figCaption[p.figure]), list);
        label->setGeometry(
            TwipsToPixels(p.left + labelOffset, p.top + kLabelDrop, labelWidth, kFigureButtonSize));
        const int index = k - 1;
        // The index is captured by value, as the loop's variables are gone when the click comes.
        connect(button, &QPushButton::clicked, this, [this, index] { cmdFigure_Click(index); });
        // Widgets added to a parent that is already visible stay hidden until shown, as happens
        // when another file is loaded later.
        button->show();
        label->show();
        cmdFigure.push_back(button);
        lblFigure.push_back(label);
    }
    program_.figureButtonCount = static_cast<int>(cmdFigure.size());
    for (std::size_t i = 1; i < cmdFigure.size(); ++i)
        setTabOrder(cmdFigure[i - 1], cmdFigure[i]);
    if (!cmdFigure.empty()) {
        setTabOrder(cmdFigure.back(), cmdDump);
        cmdFigure.front()->setFocus();
    }
    setTabOrder(cmdDump, cmdExit);
}

// Opens the figure of the button at index, counted from 0. Only one page window exists at a time:
// while there is one, a click brings it forward, whatever figure it shows.
void frmMain::cmdFigure_Click(int index) {
    if (printing_) return;
    if (page) {
        page->raise();
        page->activateWindow();
        return;
    }
    // plotFigure counts from 1 and must list the figures in the order of the buttons, dummies left
    // out.
    program_.currentFigure = program_.data.directory.plotFigure[index + 1];
    try {
        auto window = std::make_unique<frmPage>(program_, program_.currentFigure, paper_);
        if (!window->loaded()) return;
        // Until this release the unique_ptr deletes the window, whether loading failed quietly or
        // threw.
        page = window.release();
        page->show();
    } catch (const DataFileError& failure) {
        messages_.Warning(failure.what());
    }
}

// For example, base "/tmp/PAGE" and page 3 give "/tmp/PAGE3.pdf".
std::string frmMain::PdfPagePath(const std::string& pdfBase, int page) {
    return pdfBase + std::to_string(page) + ".pdf";
}

std::optional<std::string> frmMain::ChoosePrintAllDestination() {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) return std::string();
    // Without a printer the pages may go to PDF files instead, named once for all pages.
    const auto answer = QMessageBox::question(
        this, QStringLiteral("CURVISTA"),
        QStringLiteral("No printer is installed. Save the pages as PDF files instead?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) return std::nullopt;
    const QString file =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save the pages as PDF"),
                                     QStringLiteral("PAGE.pdf"), QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty()) return std::nullopt;
    // Drops the extension, since the page number goes before it. An absolute path is never empty,
    // so the result cannot be mistaken for the system printer.
    return std::filesystem::path(QFileInfo(file).absoluteFilePath().toStdString())
        .replace_extension()
        .string();
}

// Leaves cmdDump enabled, because it serves as the cancel button during a run. The page window is
// disabled along with the menus.
void frmMain::SetPrinting(bool on) {
    printing_ = on;
    for (QPushButton* button : cmdFigure)
        button->setEnabled(!on);
    cmdExit->setEnabled(!on);
    menuBar()->setEnabled(!on);
    if (page) page->setEnabled(!on);
    cancelKey_->setEnabled(on);
}

void frmMain::RequestCancel() {
    // A repeated request changes nothing, and one outside a run is dropped.
    if (!printing_ || cancelRequested_) return;
    cancelRequested_ = true;
    lblStatus->setText(QStringLiteral("Print All Plots: cancelling after this figure..."));
}

bool frmMain::PrintAllPlots(const std::string& pdfBase) {
    SetPrinting(true);
    // Cleared for each run, or a cancel of an earlier run would stop this one before its first
    // figure.
    cancelRequested_ = false;
    lblStatus->setText(QStringLiteral(
        "Print All Plots is running: press Esc or click the Page button to cancel."));
    PrintAllReport report;
    bool whole = true;
    std::string failure;
    {
        Hourglass busy;
        try {
            // The qualifier reaches the free function, which this member of the same name hides.
            // The return type of the first lambda selects the overload that takes one printer
            // document per page.
            whole = curvista::PrintAllPlots(
                program_, paper_,
                [&](int pageNumber) {
                    if (pdfBase.empty())
                        return std::make_unique<PrinterDocument>(PrintTarget::SystemPrinter, "",
                                                                 paper_);
                    return std::make_unique<PrinterDocument>(
                        PrintTarget::Pdf, PdfPagePath(pdfBase, pageNumber), paper_);
                },
                [this](int pageNumber, int figure) {
                    cmdDump->setText(QStringLiteral("Page:%1 Plot:%2").arg(pageNumber).arg(figure));
                    // Esc and clicks are delivered here, so the flag must be read after this call
                    // for a cancel to take effect before the coming figure.
                    QCoreApplication::processEvents();
                    return !cancelRequested_;
                },
                messages_, &report);
        } catch (const DataFileError& error) {
            // The message is only kept for now, because it is shown after the controls are usable
            // again. The report still lists the pages that went out before the error.
            failure = error.what();
        } catch (const OutputError& error) {
            failure = error.what();
        }
        // Clicks and keys that came while the last figure was drawn still find the run going,
        // so they cannot start a command of their own.
        QCoreApplication::processEvents();
    }
    cmdDump->setText(QStringLiteral("&Print All Plots"));
    SetPrinting(false);
    lblStatus->setText(PrintAllSummary(report, whole, failure, pdfBase));
    if (!failure.empty()) messages_.Warning(failure);
    // closeEvent put the close off during the run. With printing_ false again it now goes through,
    // and the flag is cleared first so that it serves only once.
    if (closeRequested_) {
        closeRequested_ = false;
        close();
    }
    // A figure drawn in part does not count as failure here; whole only affects the summary.
    return failure.empty() && !report.cancelled;
}

QString frmMain::PrintAllSummary(const PrintAllReport& report, bool whole,
                                 const std::string& failure, const std::string& pdfBase) {
    QString text = QStringLiteral("Print All Plots");
    // An error outranks a cancel, and a cancel is tested before stoppedAt because it sets that
    // number too.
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
        // Names the first and last pages really sent, not 1 and the count: if page 2 of three held
        // only dummies, the text reads "2 pages saved as", then the paths of pages 1 and 3 joined
        // by "and".
        text += QStringLiteral("%1 pages saved as ").arg(pages.size()) + path(pages.front()) +
                (pages.size() == 2 ? QStringLiteral(" and ") : QStringLiteral(" ... ")) +
                path(pages.back()) + '.';
    }
    // The note on incomplete figures is left out when a figure could not be loaded, as the text
    // already says where the run stopped.
    if (!failure.empty())
        text += ' ' + ToQString(DisplayControls(failure));
    else if (!whole && (report.cancelled || report.stoppedAt == 0))
        text += QStringLiteral(" Not every figure was drawn in full.");
    return text;
}

void frmMain::cmdDump_Click() {
    if (printing_) {
        RequestCancel();
        return;
    }
    // Tests for nullopt, not for text: the empty string is a valid destination and starts a run.
    if (const auto destination = ChoosePrintAllDestination()) PrintAllPlots(*destination);
}

void frmMain::mnuPrint_Click() {
    if (printing_) return;
    int copies = 1;
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
        // Only the copy count leaves this block, held to at least 1. Without a printer it stays 1,
        // so PDF pages are written once.
        copies = std::max(1, printer.copyCount());
    }
    const auto destination = ChoosePrintAllDestination();
    if (!destination) return;
    // Each copy is a complete run, so the copies come out page by page in order, and a cancel or
    // error drops the rest.
    for (int copy = 0; copy < copies; ++copy)
        if (!PrintAllPlots(*destination)) break;
}

void frmMain::mnuOpen_Click() {
    if (printing_) return;
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open"), QString(),
        QStringLiteral("PLot Files (*.PLT *.plt);;Data Files (*.DAT *.dat);;All Files (*)"));
    // An empty name means that the dialog was dismissed.
    if (file.isEmpty()) return;
    LoadPlotFile(file.toStdString());
}

void frmMain::mnuExit_Click() {
    if (printing_) return;
    // Every window goes, nothing is saved, and the event loop ends when this handler returns.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (printing_) {
        // The window closes once the run has stopped at the next figure.
        closeRequested_ = true;
        RequestCancel();
        // Keeps the window alive, since PrintAllPlots is still on the call stack and uses its
        // members.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace curvista
