// The main window driven through its widgets, in a run directory of its own.

#include "app/MainWindow.h"
#include "app/DesktopApplication.h"
#include "app/EditsStore.h"
#include "app/StartUp.h"
#include "data/Version.h"
#include "render/OutputFile.h"
#include "render/Paper.h"
#include "ui/ModifyDialog.h"
#include "ui/Twips.h"

#include "Gui.h"
#include "InRunDirectory.h"
#include "ModalAnswers.h"
#include "RunDirectory.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace curvista {
namespace {

namespace fs = std::filesystem;
using test::ModalAnswers;

// Settings the windows remember, and the figures' edits kept between runs, go to a directory
// of the tests' own, not the user's. Set up before any test runs, so before the first
// QApplication and the first QSettings.
class SettingsDirectory : public testing::Environment {
public:
    void SetUp() override {
        // A death test's process, started again from this program, uses the directory it was
        // given, which the program that started it removes.
        const char* given = std::getenv("XDG_CONFIG_HOME");
        if (given && std::string_view(given).starts_with(kPrefix) && fs::is_directory(given))
            return;
        std::string settings = std::string(kPrefix) + "XXXXXX";
        ASSERT_NE(mkdtemp(settings.data()), nullptr);
        path_ = settings;
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
        setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }

private:
    static constexpr const char* kPrefix = "/tmp/curvista-app-settings-";
    fs::path path_;
};
[[maybe_unused]] testing::Environment* const settingsDirectory =
    testing::AddGlobalTestEnvironment(new SettingsDirectory);

std::vector<std::string> Captions(const MainWindow& window) {
    std::vector<std::string> out;
    for (const QPushButton* button : window.cmdFigure)
        out.push_back(button->text().toStdString());
    return out;
}

TEST(MainWindowTest, TwelveFiguresMakeOneCentredColumn) {
    test::InRunDirectory run("xxxxxxxxxxxx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    ASSERT_EQ(window.cmdFigure.size(), 12u);
    EXPECT_EQ(window.cmdFigure[9]->text(), "&10");
    for (const QPushButton* button : window.cmdFigure)
        EXPECT_EQ(button->x(), window.cmdFigure[0]->x());
    EXPECT_GT(window.cmdFigure[11]->y(), window.cmdFigure[0]->y());
    // Centred: the label column's width is the widest caption.
    const int labelWidth = window.lblFigure[0]->width();
    EXPECT_NEAR(window.lblFigure[0]->fontMetrics().horizontalAdvance("Caption 12"), labelWidth, 2);
    EXPECT_EQ(window.windowTitle().toStdString(), "CURVISTA (" CURVISTA_VERSION ") - DEMO.PLT");
}

TEST(MainWindowTest, ThirteenFiguresBreakAfterFigureTwelveDummiesCounted) {
    test::InRunDirectory run("xxdxxxxxxxxxxx"); // 14 figures, figure 3 a dummy
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    ASSERT_EQ(window.cmdFigure.size(), 13u);
    EXPECT_EQ(Captions(window).back(), "&13");
    // Buttons 1..11 are figures 1, 2, 4..12: the first column; 12 and 13 the second.
    const int firstColumn = window.cmdFigure[0]->x();
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(window.cmdFigure[i]->x(), firstColumn) << i;
    EXPECT_GT(window.cmdFigure[11]->x(), firstColumn);
    EXPECT_EQ(window.cmdFigure[11]->y(), window.cmdFigure[0]->y());
    EXPECT_EQ(window.lblFigure[11]->text(), "Caption 13");
    EXPECT_EQ(program.figureButtonCount, 13);
}

TEST(MainWindowTest, ReopeningAFileWithFewerFiguresLeavesNoStaleButtons) {
    test::InRunDirectory run("xxxxx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    ASSERT_EQ(window.cmdFigure.size(), 5u);
    test::WriteRunDirectory(run.dir(), "xx");
    window.LoadPlotFile();
    EXPECT_EQ(Captions(window), (std::vector<std::string>{"&1", "&2"}));
    int buttons = 0;
    for (const QObject* child : window.surface->children())
        if (qobject_cast<const QPushButton*>(child)) ++buttons;
    EXPECT_EQ(buttons, 2 + 2); // the figures, Print All Plots and Quit
}

TEST(MainWindowTest, PageWindowEditReachesThePlotterFileButNotPrintAll) {
    test::InRunDirectory run("xx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.OpenFigure(1);
    ASSERT_TRUE(window.page);
    PageWindow& page = *window.page;
    EXPECT_EQ(page.txtTopTitle->text(), "Top 2");
    page.txtTopTitle->setText("Edited title");
    page.WritePlotterFile();
    std::ifstream in("FIGURE2.HP", std::ios::binary);
    std::stringstream hp;
    hp << in.rdbuf();
    EXPECT_NE(hp.str().find("LBEdited title\x03"), std::string::npos);
    // A second click on a figure button only brings the open window to the front.
    window.OpenFigure(0);
    EXPECT_EQ(window.page->figure(), 2);
    page.close();
}

// The text of the next message box, which is then closed.
std::string NextMessage(const std::function<void()>& action) {
    ModalAnswers answers;
    action();
    return answers.messages.empty() ? std::string() : answers.messages.back();
}

TEST(MainWindowTest, PageWindowWritesItsPlotterFileAsTheCommandLineDoes) {
    test::InRunDirectory run("xx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.OpenFigure(1);
    ASSERT_TRUE(window.page);
    // A directory in the file's place cannot be replaced.
    fs::create_directory("FIGURE2.HP");
    const std::string shown = NextMessage([&] { window.page->WritePlotterFile(); });
    EXPECT_EQ(shown, "Cannot write the plotter file FIGURE2.HP: Is a directory.");
    const std::string command =
        "'" CURVISTA_BINARY "' --export hpgl --figure 2 2> headless.txt > /dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    std::ifstream in("headless.txt");
    std::string headless;
    std::getline(in, headless);
    EXPECT_EQ(headless, shown);
    EXPECT_TRUE(fs::is_directory("FIGURE2.HP"));
    window.page->close();
}

TEST(MainWindowTest, PageWindowTakesItsPlaceAndButtonsFromTheSettings) {
    test::InRunDirectory run("x");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    PltSettings& s = program.data.plt;
    s.pageCenterX = 0;
    s.pageLeftPct = 10;
    s.pageTopPct = 5;
    window.OpenFigure(0);
    ASSERT_TRUE(window.page);
    PageWindow& page = *window.page;
    const double sw = ScreenWidthTwips(), sh = ScreenHeightTwips();
    const QRect placed = page.geometry();
    EXPECT_EQ(placed.width(), TwipsToPixelsX(sw * s.pageWidthPct / 100));
    EXPECT_EQ(placed.height(), TwipsToPixelsY(sh * s.pageHeightPct / 100));
    EXPECT_EQ(placed.x(), TwipsToPixelsX(sw * 10 / 100));
    if (s.pageCenterY == 1) {
        EXPECT_EQ(placed.y(), TwipsToPixelsY((sh - sh * s.pageHeightPct / 100) / 2));
    }

    // A new size moves the five buttons in proportion.
    page.resize(700, 500);
    const double w = page.WindowWidth(), h = page.WindowHeight();
    QPushButton* buttons[] = {page.cmdCancel, page.cmdPrint, page.cmdRedraw, page.cmdCopy,
                              page.cmdModify};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(buttons[k]->geometry(),
                  TwipsToPixels(w * s.btnLeftPct / 100 + k * w * s.btnGapPct / 100,
                                h - h * s.btnBottomPct / 100, w * s.btnWidthPct / 100,
                                h * s.btnHeightPct / 100))
            << k;
    }
    // The figure is drawn again at the new size: the plot picture holds ink.
    const QImage& picture = page.picDataGrid->image();
    int dark = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            if (qGray(picture.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 20);
    page.close();
}

// A page window, open or closed and not yet deleted, goes with its main window: it draws with
// the main window's program, which may end right after.
TEST(MainWindowTest, APageWindowGoesWithItsMainWindow) {
    test::InRunDirectory run("x");
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        QPointer<PageWindow> page;
        {
            Program program;
            MainWindow window(program, kLetter, std::nullopt);
            window.OpenFigure(0);
            page = window.page;
            ASSERT_TRUE(page);
            // A new size is drawn at the next turn of the event loop.
            page->resize(700, 500);
            if (closed) page->close();
        }
        EXPECT_FALSE(page);
        QCoreApplication::processEvents();
    }
}

// What the readers say about the plot file path when it is made current beside data.
std::string ReaderMessage(const DataFiles& data, const std::string& path) {
    DataFiles copy;
    copy.paths = data.paths;
    copy.paths.plotFileName = path;
    test::RecordingMessages ignored;
    try {
        OpenPlotFile(copy, ignored);
    } catch (const DataFileError& failure) {
        return failure.what();
    }
    return {};
}

// A file that cannot be read leaves the current one as it was, with the edits made to its
// defaults and to the polar settings, its figure list and its page window.
TEST(MainWindowTest, APlotFileThatCannotBeReadLeavesTheCurrentFileAsItWas) {
    struct Case {
        const char* name;
        std::function<std::string(const test::TempDir&)> prepare; // returns the file to open
    };
    const Case cases[] = {
        {"a file that is not there", [](const test::TempDir&) { return std::string("NONE.PLT"); }},
        {"a file cut short",
         [](const test::TempDir& dir) {
             return dir.Write("SHORT.PLT", {"Top 1", "", "Y", "X", "Caption 1", "LINES, 1",
                                            "LINE 1, 5", "0, 0"});
         }},
        {"defaults that cannot be read",
         [](const test::TempDir& dir) {
             test::WritePlotFile(dir, "OTHER.PLT", "xxx");
             dir.Write("GRFDEF.PAR", {"c", "c"});
             return (dir.path() / "OTHER.PLT").string();
         }},
        {"polar settings that cannot be read",
         [](const test::TempDir& dir) {
             test::WritePlotFile(dir, "OTHER.PLT", "xp");
             dir.Write("CONFIGW.POL", {"c"});
             return (dir.path() / "OTHER.PLT").string();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::InRunDirectory run("xxdx");
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        window.OpenFigure(1);
        ASSERT_TRUE(window.page);
        program.data.defaults.figures[2].grfXMax = 42;
        program.data.pol.polarRadialDivs = 7;
        const std::string file = c.prepare(run.dir());
        const std::string expected = ReaderMessage(program.data, file);
        ASSERT_FALSE(expected.empty());
        bool loaded = true;
        EXPECT_EQ(NextMessage([&] { loaded = window.LoadPlotFile(file); }), expected);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(window.windowTitle().toStdString(), "CURVISTA (" CURVISTA_VERSION ") - DEMO.PLT");
        EXPECT_EQ(Captions(window), (std::vector<std::string>{"&1", "&2", "&3"}));
        EXPECT_EQ(window.lblFigure[2]->text(), "Caption 4");
        EXPECT_EQ(program.data.paths.plotFileName, "DEMO.PLT");
        EXPECT_EQ(program.data.directory.figCount, 4);
        EXPECT_EQ(program.data.defaults.figures.size(), 4);
        EXPECT_EQ(program.data.defaults.figures[2].grfXMax, 42);
        EXPECT_EQ(program.data.pol.polarRadialDivs, 7);
        ASSERT_TRUE(window.page);
        EXPECT_EQ(window.page->figure(), 2);
        // The program goes on: the current file still opens its figures.
        window.page->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.OpenFigure(2);
        ASSERT_TRUE(window.page);
        EXPECT_EQ(window.page->figure(), 4);
        window.page->close();
    }
}

TEST(MainWindowTest, FileOpenShowsTheMessageOfABadFileAndOpensAGoodOne) {
    test::InRunDirectory run("xx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    const std::string bad = run.dir().Write("BAD.PLT", {"Top 1", "", "Y", "X", "Caption 1"});
    {
        ModalAnswers answers(QString::fromStdString(bad));
        window.OpenFile();
        EXPECT_EQ(answers.messages, (std::vector<std::string>{ReaderMessage(program.data, bad)}));
        EXPECT_EQ(answers.titles, (std::vector<std::string>{"CURVISTA"}));
    }
    EXPECT_EQ(window.windowTitle().toStdString(), "CURVISTA (" CURVISTA_VERSION ") - DEMO.PLT");
    EXPECT_EQ(program.data.directory.figCount, 2);
    test::WritePlotFile(run.dir(), "GOOD.PLT", "dx");
    const std::string good = (run.dir().path() / "GOOD.PLT").string();
    {
        ModalAnswers answers(QString::fromStdString(good));
        window.OpenFile();
        EXPECT_TRUE(answers.messages.empty());
    }
    EXPECT_EQ(window.windowTitle().toStdString(), "CURVISTA (" CURVISTA_VERSION ") - " + good);
    EXPECT_EQ(Captions(window), (std::vector<std::string>{"&1"}));
    EXPECT_EQ(window.lblFigure[0]->text(), "Caption 2");
}

// At start-up a plot file that cannot be read is shown and the window opens without a file.
TEST(MainWindowTest, StartingWithAPlotFileThatCannotBeReadOpensAnEmptyList) {
    test::InRunDirectory run("xx");
    fs::remove("DEMO.PLT");
    Program program;
    std::unique_ptr<MainWindow> window;
    EXPECT_EQ(
        NextMessage([&] { window = std::make_unique<MainWindow>(program, kLetter, std::nullopt); }),
        "Plot file not found: DEMO.PLT.");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle().toStdString(), "CURVISTA (" CURVISTA_VERSION ")");
    EXPECT_TRUE(window->cmdFigure.empty());
    EXPECT_EQ(program.figureButtonCount, 0);
    test::WriteRunDirectory(run.dir(), "xxx");
    EXPECT_TRUE(window->LoadPlotFile("DEMO.PLT"));
    EXPECT_EQ(window->windowTitle().toStdString(), "CURVISTA (" CURVISTA_VERSION ") - DEMO.PLT");
    EXPECT_EQ(Captions(*window), (std::vector<std::string>{"&1", "&2", "&3"}));
}

// What LoadFigure says about figure f of the current plot file, "" when it loads.
std::string LoadFailure(const Program& program, int f) {
    try {
        test::RecordingMessages ignored;
        LoadedFigure figure;
        LoadFigure(program.data.paths.plotFileName, f, program.data.directory,
                   program.data.defaults, figure, ignored);
    } catch (const DataFileError& failure) {
        return failure.what();
    }
    return {};
}

TEST(MainWindowTest, AFigureThatCannotBeReadOpensNoPageWindowAndTheProgramGoesOn) {
    test::InRunDirectory run("xx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    // The file loses its second figure after it was scanned.
    test::WritePlotFile(run.dir(), "DEMO.PLT", "x");
    const std::string expected = LoadFailure(program, 2);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(NextMessage([&] { window.OpenFigure(1); }), expected);
    EXPECT_FALSE(window.page);
    // The program goes on: the file read again opens its figure.
    ASSERT_TRUE(window.LoadPlotFile());
    window.OpenFigure(0);
    ASSERT_TRUE(window.page);
    EXPECT_EQ(window.page->figure(), 1);
    window.page->close();
}

// Runs action, with the progress caption of the moment, each time print-all lets events run.
class DuringPrintAll {
public:
    DuringPrintAll(const MainWindow& window, std::function<void(const std::string& caption)> action)
        : window_(window), action_(std::move(action)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (window_.printing()) action_(window_.cmdDump->text().toStdString());
        });
        timer_.start(0);
    }

private:
    const MainWindow& window_;
    std::function<void(const std::string&)> action_;
    QTimer timer_;
};

std::string PdfBase(const test::InRunDirectory& run) {
    return (run.dir().path() / "PAGE").string();
}

TEST(MainWindowTest, PrintAllRefusesOtherCommandsWhileItRunsAndItsButtonCancelsIt) {
    test::InRunDirectory run("xxxxxxxxx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    test::Activate(window);
    ModalAnswers answers;
    std::vector<std::string> captions;
    bool enabledWhileRunning = false;
    DuringPrintAll during(window, [&](const std::string& caption) {
        if (!captions.empty() && captions.back() == caption) return;
        captions.push_back(caption);
        enabledWhileRunning = enabledWhileRunning || window.cmdFigure[0]->isEnabled() ||
                              window.cmdExit->isEnabled() || window.menuBar()->isEnabled();
        if (caption != "Page:1 Plot:2") return;
        window.OpenFigure(0);
        window.OpenFile();
        window.PrintWithDialog();
        window.Quit();
        window.cmdDump->click();
    });
    EXPECT_FALSE(window.PrintAllPlots(PdfBase(run)));
    EXPECT_EQ(captions, (std::vector<std::string>{"Page:1 Plot:1", "Page:1 Plot:2"}));
    EXPECT_FALSE(enabledWhileRunning);
    EXPECT_FALSE(window.page);
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_TRUE(answers.others.empty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.lblStatus->text().toStdString(),
              "Print All Plots cancelled before figure 2: 1 page saved as " + PdfBase(run) +
                  "1.pdf.");
    EXPECT_TRUE(fs::exists(PdfBase(run) + "1.pdf"));
    EXPECT_FALSE(fs::exists(PdfBase(run) + "2.pdf"));
    // Everything is back when the run has ended.
    EXPECT_FALSE(window.printing());
    EXPECT_EQ(window.cmdDump->text(), "&Print All Plots");
    EXPECT_TRUE(window.cmdFigure[0]->isEnabled());
    EXPECT_TRUE(window.cmdExit->isEnabled());
    EXPECT_TRUE(window.menuBar()->isEnabled());
}

TEST(MainWindowTest, PrintAllDisablesThePageWindowAndEscCancelsIt) {
    test::InRunDirectory run("xxxxxx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.OpenFigure(0);
    ASSERT_TRUE(window.page);
    test::Activate(window);
    QShortcut* esc = nullptr;
    for (QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::Key_Escape)) esc = shortcut;
    ASSERT_NE(esc, nullptr);
    EXPECT_FALSE(esc->isEnabled());
    bool pageEnabled = true, escEnabled = false;
    DuringPrintAll during(window, [&](const std::string& caption) {
        pageEnabled = window.page->isEnabled();
        escEnabled = esc->isEnabled();
        if (caption == "Page:1 Plot:2") emit esc->activated();
    });
    EXPECT_FALSE(window.PrintAllPlots(PdfBase(run)));
    EXPECT_FALSE(pageEnabled);
    EXPECT_TRUE(escEnabled);
    EXPECT_EQ(window.lblStatus->text().toStdString(),
              "Print All Plots cancelled before figure 2: 1 page saved as " + PdfBase(run) +
                  "1.pdf.");
    EXPECT_TRUE(window.page->isEnabled());
    EXPECT_FALSE(esc->isEnabled());
    window.page->close();
}

TEST(MainWindowTest, ClosingTheWindowDuringPrintAllCancelsTheRunAndClosesAfterIt) {
    test::InRunDirectory run("xxxxxx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    test::Activate(window);
    bool refused = false;
    DuringPrintAll during(window, [&](const std::string& caption) {
        if (caption == "Page:1 Plot:2") refused = !window.close();
    });
    EXPECT_FALSE(window.PrintAllPlots(PdfBase(run)));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.lblStatus->text().toStdString(),
              "Print All Plots cancelled before figure 2: 1 page saved as " + PdfBase(run) +
                  "1.pdf.");
}

TEST(MainWindowTest, PrintAllSaysInTheStatusLineWhereThePagesWentWithoutAMessageBox) {
    test::InRunDirectory run("xxxxx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    ModalAnswers answers;
    EXPECT_TRUE(window.PrintAllPlots(PdfBase(run)));
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(window.lblStatus->text().toStdString(), "Print All Plots: 2 pages saved as " +
                                                          PdfBase(run) + "1.pdf and " +
                                                          PdfBase(run) + "2.pdf.");
}

TEST(MainWindowTest, PrintAllThatFailsShowsItsMessageAndSaysSoInTheStatusLine) {
    struct Case {
        const char* name;
        std::function<std::string(const test::InRunDirectory&)> prepare; // returns the PDF base
        bool readError;                                                  // else a page not written
    };
    const Case cases[] = {
        {"the plot file is gone",
         [](const test::InRunDirectory& run) {
             fs::remove("DEMO.PLT");
             return PdfBase(run);
         },
         true},
        {"the pages cannot be written",
         [](const test::InRunDirectory& run) {
             return (run.dir().path() / "none" / "PAGE").string();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::InRunDirectory run("xx");
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        const std::string base = c.prepare(run);
        const std::string expected =
            c.readError ? LoadFailure(program, 1) : "Cannot write " + base + "1.pdf: ";
        ASSERT_FALSE(expected.empty());
        ModalAnswers answers;
        EXPECT_FALSE(window.PrintAllPlots(base));
        ASSERT_EQ(answers.messages.size(), 1u);
        const std::string shown = answers.messages.front();
        EXPECT_EQ(c.readError ? shown : shown.substr(0, expected.size()), expected);
        EXPECT_EQ(window.lblStatus->text().toStdString(),
                  "Print All Plots failed: nothing was printed. " + shown);
        EXPECT_FALSE(window.printing());
        EXPECT_TRUE(window.cmdFigure[0]->isEnabled());
    }
}

TEST(MainWindowTest, PrintAllSummaryNamesThePrinterOrTheFilesAndHowTheRunEnded) {
    struct Case {
        PrintAllReport report;
        bool whole;
        std::string failure, pdfBase, expected;
    };
    const Case cases[] = {
        {{{1, 2, 3}, "sent to the printer Office", false, 0},
         true,
         "",
         "",
         "Print All Plots: 3 pages sent to the printer Office."},
        {{{1}, "sent to the printer Office", false, 0},
         true,
         "",
         "",
         "Print All Plots: 1 page sent to the printer Office."},
        {{{1, 3, 4}, "saved as /d/P4.pdf", false, 0},
         true,
         "",
         "/d/P",
         "Print All Plots: 3 pages saved as /d/P1.pdf ... /d/P4.pdf."},
        {{{}, "", false, 0}, true, "", "/d/P", "Print All Plots: nothing was printed."},
        {{{1}, "sent to the printer", false, 0},
         false,
         "",
         "",
         "Print All Plots: 1 page sent to the printer. Not every figure was drawn in full."},
        {{{1}, "saved as /d/P1.pdf", true, 7},
         true,
         "",
         "/d/P",
         "Print All Plots cancelled before figure 7: 1 page saved as /d/P1.pdf."},
        {{{1}, "saved as /d/P1.pdf", false, 5},
         false,
         "",
         "/d/P",
         "Print All Plots stopped at figure 5: 1 page saved as /d/P1.pdf."},
        {{{1}, "sent to the printer Office", false, 0},
         true,
         "Cannot print: the job could not be sent to the printer.",
         "",
         "Print All Plots failed: 1 page sent to the printer Office. Cannot print: the job could "
         "not be sent to the printer."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            MainWindow::PrintAllSummary(c.report, c.whole, c.failure, c.pdfBase).toStdString(),
            c.expected);
}

// The figure list fits above the two big buttons, or it scrolls and every figure can still be
// reached with the keyboard.
TEST(MainWindowTest, ALongFigureListScrollsAndEveryFigureIsReachedByTab) {
    for (const int count : {12, 24, 60, 500}) {
        SCOPED_TRACE(count);
        test::InRunDirectory run(std::string(static_cast<std::size_t>(count), 'x'));
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        ASSERT_EQ(window.cmdFigure.size(), static_cast<std::size_t>(count));
        const int buttonsTop = window.cmdDump->y();
        if (count <= 24) {
            EXPECT_EQ(window.fraFigureList, nullptr);
            for (std::size_t i = 0; i < window.cmdFigure.size(); ++i) {
                EXPECT_LT(window.lblFigure[i]->geometry().bottom(), buttonsTop) << i;
                EXPECT_EQ(window.cmdFigure[i]->parentWidget(), window.surface);
            }
            continue;
        }
        ASSERT_NE(window.fraFigureList, nullptr);
        EXPECT_LT(window.fraFigureList->geometry().bottom(), buttonsTop);
        // Two columns of equal length, side by side.
        const std::size_t half = static_cast<std::size_t>(count / 2);
        EXPECT_EQ(window.cmdFigure[half]->y(), window.cmdFigure[0]->y());
        EXPECT_GT(window.cmdFigure[half]->x(), window.lblFigure[0]->geometry().right());
        EXPECT_EQ(window.cmdFigure[half - 1]->x(), window.cmdFigure[0]->x());
        test::Activate(window);
        QWidget* viewport = window.fraFigureList->viewport();
        ASSERT_EQ(QApplication::focusWidget(), window.cmdFigure[0]);
        for (std::size_t i = 0; i < window.cmdFigure.size(); ++i) {
            QPushButton* button = window.cmdFigure[i];
            ASSERT_EQ(QApplication::focusWidget(), button) << i;
            const QRect shown(button->mapTo(viewport, QPoint(0, 0)), button->size());
            EXPECT_TRUE(viewport->rect().contains(shown)) << i;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(button, &tab);
        }
        EXPECT_EQ(QApplication::focusWidget(), window.cmdDump);
        window.cmdFigure.back()->click();
        ASSERT_TRUE(window.page);
        EXPECT_EQ(window.page->figure(), count);
        window.page->close();
    }
}

// Resized, the window places its two big buttons and its figure list again for its new size,
// scrolling the list where it no longer fits; the focus stays where it was.
TEST(MainWindowTest, TheButtonsAndTheFigureListFollowTheWindowsSize) {
    test::InRunDirectory run("xxxxxxxxxxxx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    test::Activate(window);
    window.cmdFigure[4]->setFocus();
    const QSize large = window.size();
    for (const QSize size :
         {QSize(large.width() * 2 / 3, large.height() * 3 / 4), QSize(420, 300), large}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        QCoreApplication::processEvents();
        ASSERT_EQ(window.size(), size);
        const double w = window.frameGeometry().width() * TwipsPerPixelX();
        const double h = window.frameGeometry().height() * TwipsPerPixelY();
        EXPECT_NEAR(window.cmdExit->x(), TwipsToPixelsX((w - 1455) * 35 / 100), 1);
        EXPECT_NEAR(window.cmdDump->x(), TwipsToPixelsX((w - 1455) * 65 / 100), 1);
        EXPECT_NEAR(window.cmdDump->y(), TwipsToPixelsY(0.8 * h), 1);
        EXPECT_EQ(window.cmdFigure.size(), 12u);
        EXPECT_EQ(QApplication::focusWidget(), window.cmdFigure[4]);
        if (window.fraFigureList) {
            EXPECT_LT(window.fraFigureList->geometry().bottom(), window.cmdDump->y());
            continue;
        }
        // One column at the window's middle less half the captions' width, above the buttons.
        const double captions = window.lblFigure[0]->width() * TwipsPerPixelX();
        EXPECT_NEAR(window.cmdFigure[0]->x(), TwipsToPixelsX((w - captions) / 2), 2);
        EXPECT_LT(window.lblFigure[11]->geometry().bottom(), window.cmdDump->y());
    }
    EXPECT_EQ(window.fraFigureList, nullptr);
}

TEST(MainWindowTest, CaptionsAreMeasuredForEachFileThatIsOpened) {
    test::InRunDirectory run(std::string(13, 'x'));
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    const auto longCaption = [](int n) {
        return "Frequency response of the output stage " + std::to_string(n) + " at 5 kHz";
    };
    test::WritePlotFile(run.dir(), "LONG.PLT", std::string(13, 'x'), longCaption);
    ASSERT_TRUE(window.LoadPlotFile("LONG.PLT"));
    const QFontMetrics metrics(window.lblFigure[0]->font());
    ASSERT_GT(metrics.horizontalAdvance(QString::fromStdString(longCaption(13))) * TwipsPerPixelX(),
              3735);
    for (const QLabel* label : window.lblFigure)
        EXPECT_GE(label->width() + 1, metrics.horizontalAdvance(label->text()))
            << label->text().toStdString();
    test::WritePlotFile(run.dir(), "SHORT.PLT", std::string(13, 'x'),
                        [](int n) { return "F" + std::to_string(n); });
    ASSERT_TRUE(window.LoadPlotFile("SHORT.PLT"));
    EXPECT_NEAR(window.lblFigure[0]->width(), metrics.horizontalAdvance("F13"), 2);
}

// Alt and a digit opens the figure of that number, also when the tenth button on shares its
// access key ("&1" and "&10" .. "&19"); the arrow keys go from one figure to the next.
TEST(MainWindowTest, AltAndADigitOpensThatFigureWithTenFiguresOrMore) {
    const struct {
        const char* figures;
        Qt::Key digit;
        int figure; // the figure the button stands for, dummies counted
    } cases[] = {
        {"xxxxxxxxx", Qt::Key_1, 1},
        {"xxxxxxxxxx", Qt::Key_1, 1},
        {"xxxxxxxxxxxx", Qt::Key_2, 2},
        {"xdxxxxxxxxxxx", Qt::Key_2, 3},
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", Qt::Key_1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figures);
        test::InRunDirectory run(c.figures);
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        test::Activate(window);
        // Twice: Qt hands a shared key to the next of its buttons each time.
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(&window, c.digit, Qt::AltModifier);
            ASSERT_TRUE(test::WaitUntil([&] { return !window.page.isNull(); })) << press;
            EXPECT_EQ(window.page->figure(), c.figure);
            window.page->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            test::Activate(window);
        }
        QPushButton* first = window.cmdFigure[0];
        first->setFocus();
        for (const auto& [key, to] : {std::pair{Qt::Key_Down, 1},
                                      {Qt::Key_Right, 2},
                                      {Qt::Key_Up, 1},
                                      {Qt::Key_Left, 0},
                                      {Qt::Key_Up, 0}}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(QApplication::focusWidget(), window.cmdFigure[static_cast<std::size_t>(to)])
                << key;
        }
    }
}

// F5 in the page window reads the files again, as in the main window.
TEST(MainWindowTest, F5InThePageWindowReadsTheFilesAgain) {
    test::InRunDirectory run("xx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.mnuWatch->setChecked(false);
    window.OpenFigure(0);
    ASSERT_TRUE(window.page);
    test::Activate(*window.page);
    EXPECT_EQ(window.page->txtTopTitle->text(), "Top 1");
    std::vector<std::string> lines = test::PlotFileLines("xxx");
    lines[0] = "Read again";
    run.dir().Write("DEMO.PLT", lines);
    window.page->txtLegend->setFocus();
    QTest::keyClick(window.page->txtLegend, Qt::Key_F5);
    EXPECT_EQ(window.page->txtTopTitle->text(), "Read again");
    EXPECT_EQ(window.cmdFigure.size(), 3u);
}

std::string Status(const MainWindow& window) {
    return window.lblStatus->text().toStdString();
}

std::vector<std::string> Labels(const MainWindow& window) {
    std::vector<std::string> out;
    for (const QLabel* label : window.lblFigure)
        out.push_back(label->text().toStdString());
    return out;
}

// Writes bytes over the run directory's file name: in place, or under another name and renamed
// over it.
void Rewrite(const test::InRunDirectory& run, const std::string& name, const std::string& bytes,
             bool byRename) {
    if (byRename)
        test::ReplaceByRename(run.dir(), name, bytes);
    else
        run.dir().WriteRaw(name, bytes);
}

const std::string kStillWritten =
    "DEMO.PLT is still being written (its last line has no end): it is read again once it is "
    "complete, or press F5 to read it as it is.";

std::string CouldNotRead(const std::string& message) {
    return "Could not read the files again: " + message +
           " The figures shown are kept; the files are read again at their next change.";
}

TEST(MainWindowTest, ARewrittenPlotFileIsReadAgainAndThePageWindowShowsItsNewData) {
    for (const bool byRename : {false, true}) {
        SCOPED_TRACE(byRename ? "renamed over the old file" : "rewritten in place");
        test::InRunDirectory run("xxx");
        test::WritePlotFile(run.dir(), "DEMO.PLT", "xx");
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        ASSERT_TRUE(window.watcher->watching());
        window.OpenFigure(1);
        ASSERT_TRUE(window.page);
        const QImage before = window.page->picDataGrid->image();
        ModalAnswers answers;
        auto lines = test::PlotFileLines("xxx", [](int n) { return "Case " + std::to_string(n); });
        lines[9] = "Surge line"; // figure 2's top title
        lines[17] = "1, 0.25";   // where figure 2's line ends
        Rewrite(run, "DEMO.PLT", test::FileBytes(lines), byRename);
        ASSERT_TRUE(test::WaitUntil([&] { return window.cmdFigure.size() == 3; }));
        EXPECT_EQ(Labels(window), (std::vector<std::string>{"Case 1", "Case 2", "Case 3"}));
        EXPECT_EQ(Status(window), "Read again: DEMO.PLT.");
        ASSERT_TRUE(window.page);
        EXPECT_EQ(window.page->figure(), 2);
        EXPECT_EQ(window.page->txtTopTitle->text(), "Surge line");
        EXPECT_NE(window.page->picDataGrid->image(), before);
        // Still watched, also the file that was renamed into the old one's place: a change
        // written into it is seen too.
        lines[4] = "Case 1 again";
        run.dir().WriteRaw("DEMO.PLT", test::FileBytes(lines));
        EXPECT_TRUE(test::WaitUntil([&] { return Labels(window).front() == "Case 1 again"; }));
        EXPECT_TRUE(answers.messages.empty());
        window.page->close();
    }
}

// What a calculation program leaves while it writes: the figures on screen stay, the status
// line says what is wrong (no message box), and the file is read at its next change.
TEST(MainWindowTest, AHalfWrittenOrBrokenPlotFileKeepsTheFiguresShownAndSaysWhy) {
    const std::string whole = test::FileBytes(test::PlotFileLines("xxx"));
    struct Case {
        const char* name;
        std::string bytes;
        bool stillWritten; // else the reader's message
    };
    std::vector<std::string> broken = test::PlotFileLines("xxx");
    broken[5] = "LINES, many";
    const Case cases[] = {
        {"cut within its last line", whole.substr(0, whole.size() - 3), true},
        {"cut after a whole line, a point short",
         whole.substr(0, whole.size() - std::string("1, 1\r\n").size()), false},
        {"a count that is no number", test::FileBytes(broken), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::InRunDirectory run("xxx");
        test::WritePlotFile(run.dir(), "DEMO.PLT", "xx");
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        window.OpenFigure(1);
        ASSERT_TRUE(window.page);
        const QImage before = window.page->picDataGrid->image();
        ModalAnswers answers;
        run.dir().WriteRaw("DEMO.PLT", c.bytes);
        const std::string expected =
            c.stillWritten ? kStillWritten : CouldNotRead(ReaderMessage(program.data, "DEMO.PLT"));
        ASSERT_TRUE(test::WaitUntil([&] { return Status(window) == expected; })) << Status(window);
        EXPECT_EQ(Labels(window), (std::vector<std::string>{"Caption 1", "Caption 2"}));
        EXPECT_EQ(program.data.directory.figCount, 2);
        ASSERT_TRUE(window.page);
        EXPECT_EQ(window.page->txtTopTitle->text(), "Top 2");
        EXPECT_EQ(window.page->picDataGrid->image(), before);
        EXPECT_TRUE(answers.messages.empty());
        // The file's next state is read.
        run.dir().WriteRaw("DEMO.PLT", whole);
        EXPECT_TRUE(test::WaitUntil([&] { return window.cmdFigure.size() == 3; }));
        EXPECT_EQ(Status(window), "Read again: DEMO.PLT.");
        window.page->close();
    }
}

// A file that lost figures while its writer may be at work (written a moment ago) is taken
// only once it has rested; the page window whose figure is gone then keeps it, and the status
// line says so. A figure that became a dummy one goes at once.
TEST(MainWindowTest, APageWindowWhoseFigureIsGoneKeepsItAndTheStatusLineSaysWhy) {
    for (const std::string figures : {"xx", "xxd"}) {
        SCOPED_TRACE(figures);
        test::InRunDirectory run("xxx");
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        window.OpenFigure(2); // the third button
        ASSERT_TRUE(window.page);
        const QImage shown = window.page->picDataGrid->image();
        ModalAnswers answers;
        test::ReplaceByRename(run.dir(), "DEMO.PLT", test::FileBytes(test::PlotFileLines(figures)));
        if (figures == "xx") {
            ASSERT_TRUE(test::WaitUntil([&] {
                return Status(window).find("fewer figures") != std::string::npos;
            })) << Status(window);
            EXPECT_EQ(Status(window),
                      "DEMO.PLT has fewer figures than before while it is being written: it is "
                      "read once it has not changed for 5 seconds, or press F5 to read it as it "
                      "is.");
            EXPECT_EQ(window.cmdFigure.size(), 3u);
            // The writer long done: the file is taken.
            const timespec past[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, (run.dir().path() / "DEMO.PLT").c_str(), past, 0), 0);
        }
        ASSERT_TRUE(test::WaitUntil([&] { return Status(window).rfind("Read again", 0) == 0; }))
            << Status(window);
        EXPECT_EQ(Status(window), "Read again: DEMO.PLT. Figure 3 is no longer in DEMO.PLT: its "
                                  "page window keeps the figure as it was.");
        EXPECT_EQ(Captions(window), (std::vector<std::string>{"&1", "&2"}));
        ASSERT_TRUE(window.page);
        EXPECT_EQ(window.page->picDataGrid->image(), shown);
        EXPECT_TRUE(answers.messages.empty());
        window.page->close();
    }
}

// The user's title edits in the page window and changes made in the Modify dialog are kept
// when the files are read again; what the user did not touch comes from the files.
TEST(MainWindowTest, TitleEditsAndModifyChangesSurviveAReload) {
    struct Case {
        const char* name;
        bool defaultsRewritten, blockEdited;
        float xMax1, xMax2; // the blocks' limits after the reload
    };
    const Case cases[] = {
        {"only the plot file changed", false, true, 42, 1},
        {"GRFDEF.PAR changed too", true, true, 42, 7},
        {"GRFDEF.PAR changed, nothing edited", true, false, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::InRunDirectory run("xx");
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        // The key texts are drawn in sentence case; the defaults stay as read, so that is no
        // edit of theirs.
        program.data.plt.labelSentenceCase = 1;
        window.OpenFigure(0);
        ASSERT_TRUE(window.page);
        PageWindow& page = *window.page;
        ASSERT_EQ(page.txtKey[0]->text(), "Line");
        ASSERT_EQ(program.data.defaults.figures[1].lines[0].grfLineLabel, "line");
        page.txtTopTitle->setText("My title");
        page.txtXaxisTitle->setPlainText("My x axis");
        if (c.blockEdited) program.data.defaults.figures[1].grfXMax = 42;
        auto lines = test::PlotFileLines("xx");
        lines[0] = "New top";
        lines[1] = "New legend";
        lines[2] = "Pressure";
        lines[3] = "Flow";
        if (c.defaultsRewritten)
            run.dir().Write("GRFDEF.PAR", test::DefaultsLines(2, [](int f) {
                                return f == 1 ? std::string("3") : std::string("7");
                            }));
        run.dir().Write("DEMO.PLT", lines);
        ASSERT_TRUE(test::WaitUntil([&] { return page.txtLegend->text() == "New legend"; }));
        EXPECT_EQ(page.txtTopTitle->text(), "My title");
        EXPECT_EQ(page.txtXaxisTitle->toPlainText(), "My x axis");
        EXPECT_EQ(page.txtYaxisTitle->toPlainText(), "Pressure");
        EXPECT_EQ(program.data.defaults.figures[1].grfXMax, c.xMax1);
        EXPECT_EQ(program.data.defaults.figures[2].grfXMax, c.xMax2);
        EXPECT_EQ(Status(window), c.defaultsRewritten ? "Read again: DEMO.PLT, ./GRFDEF.PAR."
                                                      : "Read again: DEMO.PLT.");
        // The next reading keeps them too.
        run.dir().Write("DEMO.PLT", test::PlotFileLines("xx"));
        ASSERT_TRUE(test::WaitUntil([&] { return page.txtLegend->text().isEmpty(); }));
        EXPECT_EQ(page.txtTopTitle->text(), "My title");
        EXPECT_EQ(program.data.defaults.figures[1].grfXMax, c.xMax1);
        page.close();
    }
}

// The store file of the figures' edits of the run directory's DEMO.PLT.
std::string EditsFileOf(const std::string& plotFile) {
    return EditsStore(EditsStore::UserDirectory())
        .FileFor(QString::fromStdString(fs::weakly_canonical(fs::absolute(plotFile)).string()))
        .toStdString();
}

// Opens the Modify dialog of the page window and has answer fill and close it.
void Modify(PageWindow& page, const std::function<void(ModifyDialog&)>& answer) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = dynamic_cast<ModifyDialog*>(QApplication::activeModalWidget()))
            answer(*dialog);
    });
    poll.start(5);
    page.Modify();
}

// The plotter file of figure 2 as the command line writes it, without a window.
std::string HeadlessPlotterFile() {
    fs::create_directories("headless");
    const std::string command =
        "'" CURVISTA_BINARY "' --export hpgl --figure 2 --output headless > /dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    return test::ReadAll("headless/FIGURE2.HP");
}

// A title, an axis title over two lines, a key text and a limit of the Modify dialog are kept
// when the program ends and are back when the file is opened again; a reading of the changed
// file keeps them; Revert Figure discards them, saying what, and nothing is kept any more. The
// headless export draws what the files say all along.
TEST(MainWindowTest, FigureEditsComeBackInTheNextRunUntilTheFigureIsReverted) {
    test::InRunDirectory run("xx");
    const std::string unedited = HeadlessPlotterFile();
    ASSERT_NE(unedited.find("LBTop 2\x03"), std::string::npos);
    {
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        window.OpenFigure(1);
        ASSERT_TRUE(window.page);
        PageWindow& page = *window.page;
        page.txtTopTitle->setText("Surge line");
        page.txtXaxisTitle->setPlainText("Flow\nin kg/s");
        page.txtKey[0]->setText(QString::fromUtf8("Verdichter \u00BD"));
        Modify(page, [](ModifyDialog& dialog) {
            dialog.chkIfAutoG->click(); // fixed limits, from the automatic ones
            dialog.txtUpperX->setText("42");
            dialog.cmdSetup->click();
        });
        // A drawing keeps the edited key text.
        EXPECT_EQ(page.txtKey[0]->text(), QString::fromUtf8("Verdichter \u00BD"));
        EXPECT_EQ(program.data.defaults.figures[2].grfXMax, 42);
        page.close();
    }
    ASSERT_TRUE(fs::exists(EditsFileOf("DEMO.PLT")));
    EXPECT_EQ(HeadlessPlotterFile(), unedited);
    {
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        EXPECT_EQ(Status(window), "");
        EXPECT_EQ(program.data.defaults.figures[2].grfXMax, 42);
        EXPECT_EQ(program.data.defaults.figures[1].grfXMax, 1);
        window.OpenFigure(1);
        ASSERT_TRUE(window.page);
        PageWindow& page = *window.page;
        EXPECT_EQ(page.txtTopTitle->text(), "Surge line");
        EXPECT_EQ(page.txtXaxisTitle->toPlainText(), "Flow\nin kg/s");
        EXPECT_EQ(page.txtKey[0]->text(), QString::fromUtf8("Verdichter \u00BD"));
        EXPECT_EQ(page.txtLegend->text(), "");
        // The calculation program writes the file again.
        auto lines = test::PlotFileLines("xx");
        lines[10] = "Second run";
        run.dir().Write("DEMO.PLT", lines);
        ASSERT_TRUE(test::WaitUntil([&] { return page.txtLegend->text() == "Second run"; }));
        EXPECT_EQ(page.txtTopTitle->text(), "Surge line");
        EXPECT_EQ(page.txtKey[0]->text(), QString::fromUtf8("Verdichter \u00BD"));
        EXPECT_EQ(program.data.defaults.figures[2].grfXMax, 42);
        ModalAnswers answers; // OK reverts
        page.RevertFigure();
        EXPECT_EQ(answers.messages,
                  std::vector<std::string>{"Figure 2 is to show what the files say again. This "
                                           "discards its top title and x-axis title, the key "
                                           "text of line 1 and its Modify changes."});
        EXPECT_EQ(page.txtTopTitle->text(), "Top 2");
        EXPECT_EQ(page.txtXaxisTitle->toPlainText(), "X");
        EXPECT_EQ(page.txtKey[0]->text(), "line");
        EXPECT_EQ(page.txtLegend->text(), "Second run");
        EXPECT_EQ(program.data.defaults.figures[2].grfXMax, 1);
        EXPECT_EQ(page.lblStatus->toolTip().split('\n').front().toStdString(),
                  "Figure 2 reverted: its top title and x-axis title, the key text of line 1 and "
                  "its Modify changes discarded.");
        page.RevertFigure();
        EXPECT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(page.lblStatus->toolTip().split('\n').front().toStdString(),
                  "Figure 2 has no edits: it shows what the files say.");
        page.close();
    }
    EXPECT_FALSE(fs::exists(EditsFileOf("DEMO.PLT")));
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.OpenFigure(1);
    ASSERT_TRUE(window.page);
    EXPECT_EQ(window.page->txtTopTitle->text(), "Top 2");
    EXPECT_EQ(program.data.defaults.figures[2].grfXMax, 1);
    window.page->close();
}

// GRFDEF.PAR blocks of two line rows each, fixed limits.
std::vector<std::string> TwoRowDefaults(int blocks) {
    std::vector<std::string> grf = test::DefaultsLines(blocks);
    for (std::size_t i = grf.size(); i-- > 16;) {
        if (grf[i] != "1") continue;
        grf[i] = "2";
        grf.insert(grf.begin() + static_cast<std::ptrdiff_t>(i) + 3, "2, 2, 1, 2, return");
    }
    return grf;
}

// Opened again after the calculation program wrote fewer figures, and a figure of fewer lines,
// the file keeps what still applies and the status line says what does not; the figure that
// comes back later has its edits again.
TEST(MainWindowTest, EditsThatNoLongerApplyAreKeptAsideOrDroppedAndTheStatusLineSaysSo) {
    test::InRunDirectory run("x22");
    run.dir().Write("GRFDEF.PAR", TwoRowDefaults(3));
    const auto edit = [](MainWindow& window, int button, const char* title, const char* key) {
        window.OpenFigure(button);
        ASSERT_TRUE(window.page);
        window.page->txtTopTitle->setText(title);
        window.page->txtKey[1]->setText(key);
        window.page->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    {
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        edit(window, 1, "Second", "Back flow");
        edit(window, 2, "Third", "Leak");
    }
    run.dir().Write("DEMO.PLT", test::PlotFileLines("xx"));
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    EXPECT_EQ(Status(window),
              "Figure 2 has 1 line now, not 2: the key text and line style edits of line 2 were "
              "dropped; its other edits are kept. DEMO.PLT has no figure 3 now: its edits are "
              "kept for when it has it again.");
    window.OpenFigure(1);
    ASSERT_TRUE(window.page);
    EXPECT_EQ(window.page->txtTopTitle->text(), "Second");
    EXPECT_EQ(window.page->txtKey[0]->text(), "line");
    window.page->close();
    run.dir().Write("DEMO.PLT", test::PlotFileLines("x22"));
    ASSERT_TRUE(test::WaitUntil([&] { return window.cmdFigure.size() == 3; }));
    window.OpenFigure(2);
    ASSERT_TRUE(window.page);
    EXPECT_EQ(window.page->txtTopTitle->text(), "Third");
    EXPECT_EQ(window.page->txtKey[1]->text(), "Leak");
    window.OpenFigure(2);
    window.page->close();
}

// A calculation program writes two of the three figures, computes for a long while (the file
// has rested), then writes the third: the page window on the third figure stays open with its
// edits throughout, says in its own status line that its figure is gone, and shows the new
// figure with the edits once it is there. A warning stays in the history after the next
// message, in both windows' status lines and under Help > Messages.
TEST(MainWindowTest, AWriterThatPausesHalfwayNeverClosesThePageWindowNorDropsItsEdits) {
    test::InRunDirectory run("xxx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.OpenFigure(2);
    QPointer<PageWindow> page = window.page;
    ASSERT_TRUE(page);
    page->txtTopTitle->setText("Mine");
    page->txtKey[0]->setText("My key");
    auto answers = std::make_unique<ModalAnswers>();
    run.dir().Write("DEMO.PLT", test::PlotFileLines("xx"));
    ASSERT_TRUE(
        test::WaitUntil([&] { return Status(window).find("fewer figures") != std::string::npos; }));
    const timespec past[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (run.dir().path() / "DEMO.PLT").c_str(), past, 0), 0);
    ASSERT_TRUE(test::WaitUntil([&] { return Status(window).rfind("Read again", 0) == 0; }));
    const std::string gone = "Read again: DEMO.PLT. Figure 3 is no longer in DEMO.PLT: its page "
                             "window keeps the figure as it was. DEMO.PLT has no figure 3 now: "
                             "its edits are kept for when it has it again.";
    EXPECT_EQ(Status(window), gone);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->lblStatus->toolTip().split('\n').front().toStdString(), gone);
    EXPECT_EQ(page->txtTopTitle->text(), "Mine");
    auto lines = test::PlotFileLines("xxx");
    lines[19] = "The third, at last";
    run.dir().Write("DEMO.PLT", lines);
    ASSERT_TRUE(
        test::WaitUntil([&] { return page && page->txtLegend->text() == "The third, at last"; }));
    EXPECT_EQ(page->txtTopTitle->text(), "Mine");
    EXPECT_EQ(page->txtKey[0]->text(), "My key");
    EXPECT_EQ(Status(window), "Read again: DEMO.PLT.");
    EXPECT_TRUE(answers->messages.empty());
    answers.reset();
    // The warning is not lost under the message that came after it.
    const std::deque<MessageHistory::Entry>& history = window.history.entries();
    ASSERT_GE(history.size(), 3u);
    EXPECT_EQ(history[0].kind, MessageHistory::Kind::Note);
    EXPECT_EQ(history[0].text.toStdString(), "Read again: DEMO.PLT.");
    EXPECT_EQ(history[1].kind, MessageHistory::Kind::Warning);
    EXPECT_EQ(history[1].text.toStdString(), gone);
    EXPECT_EQ(history[2].kind, MessageHistory::Kind::Warning);
    for (const QString& tooltip : {window.lblStatus->toolTip(), page->lblStatus->toolTip()}) {
        EXPECT_TRUE(tooltip.contains("Warning: " + QString::fromStdString(gone)))
            << tooltip.toStdString();
        EXPECT_TRUE(tooltip.contains("Read again: DEMO.PLT.\n")) << tooltip.toStdString();
    }
    EXPECT_FALSE(window.cmdWarnings->isHidden());
    EXPECT_EQ(window.cmdWarnings->text().toStdString(),
              std::to_string(window.history.UnseenWarnings()) + " warnings");
    QString listed;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            listed = box->informativeText();
            box->done(QMessageBox::Ok);
        }
    });
    poll.start(5);
    window.mnuMessages->trigger();
    EXPECT_EQ(listed, window.history.Text());
    EXPECT_TRUE(window.cmdWarnings->isHidden());
    page->close();
}

// A store file damaged on the disk is told of in the status line and moved aside whole; the
// figures show what the files say, and the edits made then are kept anew.
TEST(MainWindowTest, ADamagedEditsFileIsToldOfAndLosesNothing) {
    test::InRunDirectory run("x");
    const std::string file = EditsFileOf("DEMO.PLT");
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file) << "{\"format\": \"CURVISTA figure edits\", \"version\": 1, \"plotF";
    Program program;
    {
        MainWindow window(program, kLetter, std::nullopt);
        EXPECT_NE(Status(window).find("could not be read"), std::string::npos) << Status(window);
        EXPECT_NE(Status(window).find(file + ".damaged"), std::string::npos) << Status(window);
        EXPECT_EQ(window.history.entries().front().kind, MessageHistory::Kind::Warning);
        window.OpenFigure(0);
        ASSERT_TRUE(window.page);
        EXPECT_EQ(window.page->txtTopTitle->text(), "Top 1");
        window.page->txtTopTitle->setText("Anew");
        window.page->close();
    }
    EXPECT_NE(test::ReadAll(file).find("\"Anew\""), std::string::npos);
    EXPECT_EQ(test::ReadAll(file + ".damaged").substr(0, 10), "{\"format\":");
}

TEST(MainWindowTest, F5ReadsTheFilesAgainAndWatchingIsAChoiceRememberedForTheNextRun) {
    test::InRunDirectory run("xxxxx");
    test::WritePlotFile(run.dir(), "DEMO.PLT", "xx");
    {
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        EXPECT_TRUE(window.mnuWatch->isCheckable());
        EXPECT_TRUE(window.mnuWatch->isChecked());
        EXPECT_EQ(window.mnuReload->shortcut(), QKeySequence(Qt::Key_F5));
        window.mnuWatch->trigger();
        EXPECT_FALSE(window.watcher->watching());
        EXPECT_EQ(Status(window),
                  "Not watching the files for changes: File > Reload (F5) reads them again.");
        test::WritePlotFile(run.dir(), "DEMO.PLT", "xxx");
        window.mnuReload->trigger();
        EXPECT_EQ(window.cmdFigure.size(), 3u);
        EXPECT_EQ(Status(window), "Read again: DEMO.PLT.");
        // By hand, a file that cannot be read shows its message as File > Open does.
        run.dir().Write("DEMO.PLT", {"Top 1", "", "Y", "X", "Caption 1"});
        const std::string expected = ReaderMessage(program.data, "DEMO.PLT");
        EXPECT_EQ(NextMessage([&] { window.mnuReload->trigger(); }), expected);
        EXPECT_EQ(window.cmdFigure.size(), 3u);
        EXPECT_EQ(Status(window),
                  "Could not read the files again: " + expected + " The figures shown are kept.");
        test::WritePlotFile(run.dir(), "DEMO.PLT", "xxxx");
    }
    {
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        EXPECT_FALSE(window.mnuWatch->isChecked());
        EXPECT_FALSE(window.watcher->watching());
        test::WritePlotFile(run.dir(), "DEMO.PLT", "xxxxx");
        // Switched on, it reads at once what changed while nobody watched.
        window.mnuWatch->trigger();
        EXPECT_TRUE(window.watcher->watching());
        EXPECT_EQ(window.cmdFigure.size(), 5u);
    }
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    EXPECT_TRUE(window.mnuWatch->isChecked());
    EXPECT_TRUE(window.watcher->watching());
}

// Without a plot file (the configured one could not be read at start-up) the program waits for
// the calculation program to write it.
// A colour or symbol outside its table is told of as other reader warnings are: in a message
// box when the file is opened, in the status line when a change is read by itself.
TEST(MainWindowTest, CodesOutsideTheirTablesAreToldOfInEveryReading) {
    test::InRunDirectory run("x");
    auto grf = test::DefaultsLines(1);
    grf.back() = "1, 99, 1, 1, line";
    run.dir().Write("GRFDEF.PAR", grf);
    Program program;
    std::unique_ptr<MainWindow> window;
    EXPECT_EQ(
        NextMessage([&] { window = std::make_unique<MainWindow>(program, kLetter, std::nullopt); }),
        "./GRFDEF.PAR, line 29: figure 1, line 1 has colour 99, not 0 to 15; it is drawn in "
        "black.");
    ASSERT_TRUE(window && window->watcher->watching());
    ModalAnswers answers;
    grf.back() = "1, 1, 1, -7, line";
    run.dir().Write("GRFDEF.PAR", grf);
    const std::string expected =
        "Read again: ./GRFDEF.PAR. ./GRFDEF.PAR, line 29: figure 1, line 1 has symbol -7, not 0 "
        "to 14; its points and key entry are drawn without a symbol.";
    EXPECT_TRUE(test::WaitUntil([&] { return Status(*window) == expected; })) << Status(*window);
    EXPECT_TRUE(answers.messages.empty());
}

TEST(MainWindowTest, AConfiguredPlotFileThatAppearsLaterIsOpened) {
    test::InRunDirectory run("xx");
    fs::remove("DEMO.PLT");
    Program program;
    std::unique_ptr<MainWindow> window;
    NextMessage([&] { window = std::make_unique<MainWindow>(program, kLetter, std::nullopt); });
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->cmdFigure.empty());
    test::ReplaceByRename(run.dir(), "DEMO.PLT", test::FileBytes(test::PlotFileLines("xx")));
    ASSERT_TRUE(test::WaitUntil([&] { return window->cmdFigure.size() == 2; }));
    EXPECT_EQ(window->windowTitle().toStdString(), "CURVISTA (" CURVISTA_VERSION ") - DEMO.PLT");
}

// Started where there is no run directory (the desktop's menu starts it in the home
// directory), the window opens empty and says so; a plot file opened from there, or from
// another run, is read in its own directory with its own CONFIG.DAT and layout files; a plot
// file with no CONFIG.DAT beside it cannot be opened from an empty window.
TEST(MainWindowTest, APlotFileIsReadInItsOwnRunDirectoryWhereverTheProgramStarted) {
    test::EnsureGui();
    QSettings().clear();
    const fs::path previous = fs::current_path();
    test::TempDir home, first, second;
    test::WriteRunDirectory(first, "xx");
    test::WriteRunDirectory(second, "xxx");
    home.Write("LOOSE.PLT", test::PlotFileLines("x"));
    fs::current_path(home.path());
    {
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        ModalAnswers answers;
        EXPECT_TRUE(window.cmdFigure.empty());
        EXPECT_EQ(Status(window), "No plot file is open: this directory holds no CONFIG.DAT. Open "
                                  "one with File > Open or File > Recent Files.");
        EXPECT_TRUE(window.mnuOpen->isEnabled());

        EXPECT_FALSE(window.LoadPlotFile((home.path() / "LOOSE.PLT").string()));
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_NE(answers.messages[0].find("no CONFIG.DAT beside it"), std::string::npos);
        EXPECT_TRUE(window.cmdFigure.empty());

        ASSERT_TRUE(window.LoadPlotFile((first.path() / "DEMO.PLT").string()));
        EXPECT_EQ(Captions(window), (std::vector<std::string>{"&1", "&2"}));
        EXPECT_TRUE(fs::equivalent(fs::current_path(), first.path()));
        ASSERT_TRUE(window.LoadPlotFile((second.path() / "DEMO.PLT").string()));
        EXPECT_EQ(Captions(window), (std::vector<std::string>{"&1", "&2", "&3"}));
        EXPECT_TRUE(fs::equivalent(fs::current_path(), second.path()));
        // A run that cannot be read leaves the one in use, and its directory.
        fs::remove(first.path() / "CONFIGW.PLT");
        EXPECT_FALSE(window.LoadPlotFile((first.path() / "DEMO.PLT").string()));
        EXPECT_EQ(Captions(window), (std::vector<std::string>{"&1", "&2", "&3"}));
        EXPECT_TRUE(fs::equivalent(fs::current_path(), second.path()));
    }
    fs::current_path(previous);
}

std::vector<std::string> RecentEntries(const MainWindow& window) {
    std::vector<std::string> out;
    for (const QAction* action : window.mnuRecent->actions())
        out.push_back(action->text().toStdString());
    return out;
}

TEST(MainWindowTest, RecentFilesListTheLastEightOpenedNewestFirstInTheUsersSettings) {
    test::InRunDirectory run("x");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    for (char c = 'A'; c <= 'J'; ++c) {
        const std::string name = std::string(1, c) + ".PLT";
        test::WritePlotFile(run.dir(), name, "x");
        ASSERT_TRUE(window.LoadPlotFile(name));
    }
    const auto path = [&](const std::string& name) { return (run.dir().path() / name).string(); };
    const auto entries = [&](const std::string& names) {
        std::vector<std::string> out;
        for (const char c : names)
            out.push_back("&" + std::to_string(out.size() + 1) + " " +
                          path(std::string(1, c) + ".PLT"));
        return out;
    };
    EXPECT_EQ(RecentEntries(window), entries("JIHGFEDC"));
    // Opened again, a file moves to the top, once.
    ASSERT_TRUE(window.LoadPlotFile("E.PLT"));
    EXPECT_EQ(RecentEntries(window), entries("EJIHGFDC"));
    // A file that is gone is removed when it is chosen; the current file stays.
    fs::remove("D.PLT");
    window.mnuRecent->actions()[6]->trigger();
    EXPECT_EQ(Status(window), (run.dir().path() / "D.PLT").string() +
                                  " is no longer there: it was removed from Recent Files.");
    EXPECT_EQ(RecentEntries(window), entries("EJIHGFC"));
    EXPECT_EQ(window.windowTitle().toStdString(), "CURVISTA (" CURVISTA_VERSION ") - E.PLT");
    // Chosen, an entry opens its file.
    window.mnuRecent->actions()[1]->trigger();
    EXPECT_EQ(window.windowTitle().toStdString(),
              "CURVISTA (" CURVISTA_VERSION ") - " + (run.dir().path() / "J.PLT").string());
    EXPECT_EQ(RecentEntries(window), entries("JEIHGFC"));
    // The list is the user's, not the run directory's, and the next run has it.
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    EXPECT_EQ(QSettings().fileName().toStdString().rfind(config + "/", 0), 0u);
    Program next;
    MainWindow second(next, kLetter, std::nullopt);
    std::vector<std::string> expected = entries("DJEIHGFC");
    expected[0] = "&1 " + path("DEMO.PLT");
    EXPECT_EQ(RecentEntries(second), expected);
}

// Drags data onto the window and drops it there; returns whether both were accepted.
bool Drop(MainWindow& window, QMimeData& data) {
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

bool DropFile(MainWindow& window, const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    return Drop(window, data);
}

TEST(MainWindowTest, APlotFileDroppedOnTheWindowOpensAsFileOpenOpensIt) {
    test::InRunDirectory run("xxx");
    test::WritePlotFile(run.dir(), "DEMO.PLT", "x");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    test::WritePlotFile(run.dir(), "DROPPED.PLT", "xxx");
    const std::string dropped = (run.dir().path() / "DROPPED.PLT").string();
    {
        ModalAnswers answers;
        EXPECT_TRUE(DropFile(window, dropped));
        ASSERT_TRUE(test::WaitUntil([&] { return window.cmdFigure.size() == 3; }));
        EXPECT_TRUE(answers.messages.empty());
    }
    EXPECT_EQ(window.windowTitle().toStdString(), "CURVISTA (" CURVISTA_VERSION ") - " + dropped);
    EXPECT_EQ(RecentEntries(window).front(), "&1 " + dropped);
    // A file that cannot be read shows its message, and the current file stays.
    const std::string bad = run.dir().Write("BAD.PLT", {"Top 1", "", "Y", "X", "Caption 1"});
    {
        ModalAnswers answers;
        EXPECT_TRUE(DropFile(window, bad));
        ASSERT_TRUE(test::WaitUntil([&] { return !answers.messages.empty(); }));
        EXPECT_EQ(answers.messages, (std::vector<std::string>{ReaderMessage(program.data, bad)}));
    }
    EXPECT_EQ(window.windowTitle().toStdString(), "CURVISTA (" CURVISTA_VERSION ") - " + dropped);
    EXPECT_EQ(window.cmdFigure.size(), 3u);
    // Text that names no file is not taken.
    QMimeData text;
    text.setText("DROPPED.PLT");
    EXPECT_FALSE(Drop(window, text));
}

TEST(MainWindowTest, PrintPreviewAllShowsThePagesOfPrintAllPlots) {
    struct Case {
        std::string figures;
        int pages;
    };
    for (const Case& c :
         {Case{"x", 1}, Case{"xxdxx", 2}, Case{"xxxxddddx", 2}, Case{"xxxxxxxxx", 3}}) {
        SCOPED_TRACE(c.figures);
        test::InRunDirectory run(c.figures);
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        int pages = -1;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview) return;
            if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
                pages = widget->pageCount();
            preview->reject();
        });
        poll.start(10);
        window.mnuPrintPreviewAll->trigger();
        EXPECT_EQ(pages, c.pages);
    }
}

// File > Print on a printer that prints into a file: one document of every page.
TEST(MainWindowTest, PrintAllOnAChosenPrinterThatPrintsIntoAFileMakesOneDocument) {
    test::InRunDirectory run("xxxxx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    const std::string file = (run.dir().path() / "ALL.pdf").string();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    printer.setFullPage(true);
    printer.setPageLayout(FullPageLayout(kLetter));
    EXPECT_TRUE(window.PrintAllPlots(printer, kLetter));
    EXPECT_EQ(Status(window), "Print All Plots: 2 pages saved as " + file + ".");
    EXPECT_EQ(test::PdfPageCount(file), 2);
}

TEST(MainWindowTest, ColourOnPaperIsASetupChoiceRememberedForTheNextRun) {
    test::InRunDirectory run("x");
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        {
            Program program;
            MainWindow window(program, kLetter, std::nullopt);
            EXPECT_TRUE(window.mnuSetup->actions().contains(window.mnuColourOnPaper));
            EXPECT_TRUE(window.mnuColourOnPaper->isCheckable());
            EXPECT_EQ(window.mnuColourOnPaper->isChecked(), !on);
            EXPECT_EQ(program.colourOnPaper, !on);
            window.mnuColourOnPaper->trigger();
            EXPECT_EQ(program.colourOnPaper, on);
        }
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        EXPECT_EQ(window.mnuColourOnPaper->isChecked(), on);
        EXPECT_EQ(program.colourOnPaper, on);
    }
}

// Exit closes every window, and the event loop ends; the process is never ended under the
// caller (an exit here ends this test program with an error).
bool exitExpected = true;
TEST(MainWindowTest, ExitAndQuitCloseEveryWindowWithoutEndingTheProcess) {
    static const bool registered = [] {
        std::atexit([] {
            if (!exitExpected) std::_Exit(3);
        });
        return true;
    }();
    (void)registered;
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "Quit" : "Exit");
        test::InRunDirectory run("xx");
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        window.show();
        window.OpenFigure(0);
        ASSERT_TRUE(window.page);
        exitExpected = false;
        if (quit)
            window.cmdExit->click();
        else
            window.mnuExit->trigger();
        exitExpected = true;
        EXPECT_FALSE(window.isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window.page);
    }
}

TEST(MainWindowTest, AFailureThatEscapesAnEventHandlerIsShownAndTheProgramGoesOn) {
    test::EnsureGui();
    struct Case {
        std::exception_ptr failure;
        std::string text;
    };
    const Case cases[] = {
        {std::make_exception_ptr(DataFileError("Plot file not found: A.PLT.")),
         "Plot file not found: A.PLT."},
        {std::make_exception_ptr(OutputError("Cannot write B.pdf: No space left on device.")),
         "Cannot write B.pdf: No space left on device."},
        {std::make_exception_ptr(std::out_of_range("vector::_M_range_check")),
         "Unexpected failure: vector::_M_range_check"},
        {std::make_exception_ptr(42), "Unexpected failure."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FailureText(c.failure), c.text);
        ModalAnswers answers;
        ShowFailure(c.failure);
        EXPECT_EQ(answers.messages, std::vector<std::string>{c.text});
        EXPECT_EQ(answers.titles, std::vector<std::string>{"CURVISTA"});
    }
}

// The desktop program's application with an event handler that lets a data-file error escape;
// ends the process with 7 when the message was shown and the event loop went on.
[[noreturn]] void RunAnEventHandlerThatFails() {
    static int argc = 1;
    static char name[] = "curvista-tests";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    DesktopApplication app(argc, argv);
    ModalAnswers answers;
    QTimer::singleShot(0, [] { throw DataFileError("Plot file not found: A.PLT."); });
    QTimer goOn;
    QObject::connect(&goOn, &QTimer::timeout, [&] {
        if (answers.messages.empty() || QApplication::activeModalWidget()) return;
        const bool shown =
            answers.messages == std::vector<std::string>{"Plot file not found: A.PLT."} &&
            answers.titles == std::vector<std::string>{"CURVISTA"};
        QCoreApplication::exit(shown ? 7 : 8);
    });
    goOn.start(10);
    std::_Exit(app.exec());
}

// Run in a process of its own, which has no application yet.
TEST(MainWindowDeathTest, TheDesktopApplicationShowsAFailureFromAnEventHandlerAndGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAnEventHandlerThatFails(), ::testing::ExitedWithCode(7), "");
}

} // namespace
} // namespace curvista
