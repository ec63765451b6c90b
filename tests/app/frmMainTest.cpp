// The main window driven through its widgets, in a run directory of its own.

#include "app/frmMain.h"
#include "app/DesktopApplication.h"
#include "app/StartUp.h"
#include "render/OutputFile.h"
#include "ui/Twips.h"

#include "Gui.h"
#include "RunDirectory.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace curvista {
namespace {

namespace fs = std::filesystem;

// Runs the test body inside a run directory, the working directory of the program.
class InRunDirectory {
public:
    // The change of directory comes last, once the files are written: from then on relative names
    // in a test, such as DEMO.PLT or FIGURE2.HP, mean files in dir_. EnsureGui comes first, so
    // that a test can build its window as soon as the run directory stands.
    explicit InRunDirectory(const std::string& figures) : previous_(fs::current_path()) {
        test::EnsureGui();
        test::WriteRunDirectory(dir_, figures);
        fs::current_path(dir_.path());
    }
    // The body runs before the members are destroyed, so the process has left dir_ by the time the
    // TempDir goes, and the next test starts from the directory this one found.
    ~InRunDirectory() { fs::current_path(previous_); }
    const test::TempDir& dir() const { return dir_; }

private:
    fs::path previous_;
    test::TempDir dir_;
};

// The button texts in list order, which are numbers with their mnemonic mark ("&1", "&2"). The
// captions of the figures stand in lblFigure under the same index.
std::vector<std::string> Captions(const frmMain& window) {
    std::vector<std::string> out;
    for (const QPushButton* button : window.cmdFigure)
        out.push_back(button->text().toStdString());
    return out;
}

TEST(frmMainTest, TwelveFiguresMakeOneCentredColumn) {
    InRunDirectory run("xxxxxxxxxxxx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    ASSERT_EQ(window.cmdFigure.size(), 12u);
    // Index 9 is the tenth button. The & stands before the whole number, so the mnemonic of a
    // two-digit button is its first digit.
    EXPECT_EQ(window.cmdFigure[9]->text(), "&10");
    for (const QPushButton* button : window.cmdFigure)
        EXPECT_EQ(button->x(), window.cmdFigure[0]->x());
    EXPECT_GT(window.cmdFigure[11]->y(), window.cmdFigure[0]->y());
    // Centred: the label column's width is the widest caption.
    const int labelWidth = window.lblFigure[0]->width();
    EXPECT_NEAR(window.lblFigure[0]->fontMetrics().horizontalAdvance("Caption 12"), labelWidth, 2);
    EXPECT_EQ(window.windowTitle().toStdString(), "CURVISTA (1.0) - DEMO.PLT");
}

TEST(frmMainTest, ThirteenFiguresBreakAfterFigureTwelveDummiesCounted) {
    InRunDirectory run("xxdxxxxxxxxxxx"); // 14 figures, figure 3 a dummy
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    ASSERT_EQ(window.cmdFigure.size(), 13u);
    EXPECT_EQ(Captions(window).back(), "&13");
    // Buttons 1..11 are figures 1, 2, 4..12: the first column; 12 and 13 the second.
    const int firstColumn = window.cmdFigure[0]->x();
    // The column ends after figure 12 of the file, not after the twelfth button: figures 1 to 12
    // less the dummy make eleven buttons, indexes 0 to 10.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(window.cmdFigure[i]->x(), firstColumn) << i;
    EXPECT_GT(window.cmdFigure[11]->x(), firstColumn);
    EXPECT_EQ(window.cmdFigure[11]->y(), window.cmdFigure[0]->y());
    // The dummy shifts buttons against figures: with figure 3 left out, the button at index 11,
    // the twelfth, belongs to figure 13.
    EXPECT_EQ(window.lblFigure[11]->text(), "Caption 13");
    // The count is of buttons, 13, and not of the 14 figures in the file.
    EXPECT_EQ(program.figureButtonCount, 13);
}

TEST(frmMainTest, ReopeningAFileWithFewerFiguresLeavesNoStaleButtons) {
    InRunDirectory run("xxxxx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    ASSERT_EQ(window.cmdFigure.size(), 5u);
    // Writes over the files the window has read, so that the call without a name below reads the
    // same DEMO.PLT again with two figures instead of five.
    test::WriteRunDirectory(run.dir(), "xx");
    window.LoadPlotFile();
    EXPECT_EQ(Captions(window), (std::vector<std::string>{"&1", "&2"}));
    // Counted among the children of the surface rather than in cmdFigure: a button dropped from
    // the list but not destroyed would still be a child and still be seen.
    int buttons = 0;
    for (const QObject* child : window.surface->children())
        if (qobject_cast<const QPushButton*>(child)) ++buttons;
    EXPECT_EQ(buttons, 2 + 2); // the figures, Print All Plots and Quit
}

TEST(frmMainTest, PageWindowEditReachesThePlotterFileButNotPrintAll) {
    InRunDirectory run("xx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    // The argument is the index of the button, from 0, so 1 opens figure 2 here.
    window.cmdFigure_Click(1);
    ASSERT_TRUE(window.page);
    frmPage& page = *window.page;
    EXPECT_EQ(page.txtTopTitle->text(), "Top 2");
    page.txtTopTitle->setText("Edited title");
    page.cmdCopy_Click();
    // The plotter file is named after the figure and lands in the working directory. It is read as
    // binary because the label looked for below ends in a control character.
    std::ifstream in("FIGURE2.HP", std::ios::binary);
    std::stringstream hp;
    hp << in.rdbuf();
    // LB is the HP-GL label instruction and its text runs up to the character 3. Looking for the
    // terminator too proves that the edited title is the whole label and not the start of a longer
    // one.
    EXPECT_NE(hp.str().find("LBEdited title\x03"), std::string::npos);
    // A second click on a figure button only brings the open window to the front.
    window.cmdFigure_Click(0);
    // Button 0 would have opened figure 1, so a page still at figure 2 shows that the click made
    // no new window and did not change the figure of the open one.
    EXPECT_EQ(window.page->figure(), 2);
    page.close();
}

// Answers the modal windows that open while it lives, as a user would: a message box is read
// and closed with OK (which declines a question), a file dialog is given file (or cancelled
// when there is none), any other modal dialog is cancelled and its class kept in others.
class ModalAnswers {
public:
    // A modal window runs an event loop of its own inside the call that opens it, and the timer
    // fires in that loop. So the answer is given while the code under test is still waiting, and
    // no second thread is needed. The object must be alive before the action that opens the
    // window.
    explicit ModalAnswers(QString file = {}) : file_(std::move(file)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start(10);
    }

    // messages and titles grow together, one entry in each for a message box, so equal indexes
    // belong to the same box.
    std::vector<std::string> messages, titles, others;

private:
    // The order of the cases matters: message boxes and file dialogs are QDialogs too, so the
    // general case must come last. Without a modal window the pointer is null, the casts give null
    // and the call does nothing.
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The texts are copied before the box is closed, as the code that opened it may
            // destroy it once its loop ends.
            messages.push_back(box->text().toStdString());
            titles.push_back(box->windowTitle().toStdString());
            box->done(QMessageBox::Ok);
        } else if (auto* files = qobject_cast<QFileDialog*>(modal); files && !file_.isEmpty()) {
            // Typed, as selectFile waits for the dialog's view of the directory.
            files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file_);
            // QFileDialog makes accept protected, while it is public in QDialog. The call is
            // virtual, so the file dialog's own accept still runs and takes the typed name.
            static_cast<QDialog*>(files)->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            // A file dialog also ends here when no file was given, so others tells a test that a
            // dialog was opened at all.
            others.push_back(dialog->metaObject()->className());
            dialog->reject();
        }
    }

    QString file_;
    QTimer poll_;
};

// The text of the next message box, which is then closed.
std::string NextMessage(const std::function<void()>& action) {
    // The poll starts before the action, since the action does not return until its box is closed.
    // With several boxes the last text is returned; with none, an empty string, so a test that
    // expects a message then fails instead of hanging.
    ModalAnswers answers;
    action();
    return answers.messages.empty() ? std::string() : answers.messages.back();
}

TEST(frmMainTest, PageWindowWritesItsPlotterFileAsTheCommandLineDoes) {
    InRunDirectory run("xx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    window.cmdFigure_Click(1);
    ASSERT_TRUE(window.page);
    // A directory in the file's place cannot be replaced.
    fs::create_directory("FIGURE2.HP");
    // The text is kept to be compared with the one the command line gives for the same obstacle.
    const std::string shown = NextMessage([&] { window.page->cmdCopy_Click(); });
    EXPECT_EQ(shown, "Cannot write the plotter file FIGURE2.HP: Is a directory.");
    // The command inherits the working directory, so it meets the same FIGURE2.HP directory. The
    // name of the binary is quoted for the shell; its error output goes to headless.txt and its
    // normal output is dropped.
    const std::string command =
        "'" CURVISTA_BINARY "' --export hpgl --figure 2 2> headless.txt > /dev/null";
    // std::system returns a wait status, from which WEXITSTATUS takes the exit code of the
    // command.
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    std::ifstream in("headless.txt");
    std::string headless;
    std::getline(in, headless);
    EXPECT_EQ(headless, shown);
    // Neither attempt may have removed the directory that stood in the way.
    EXPECT_TRUE(fs::is_directory("FIGURE2.HP"));
    window.page->close();
}

TEST(frmMainTest, PageWindowTakesItsPlaceAndButtonsFromTheSettings) {
    InRunDirectory run("x");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    // A reference into the program's data, changed before the page window is made, because its
    // place is worked out from these values when it opens.
    PltSettings& s = program.data.plt;
    s.pageCenterX = 0;
    s.pageLeftPct = 10;
    s.pageTopPct = 5;
    window.cmdFigure_Click(0);
    ASSERT_TRUE(window.page);
    frmPage& page = *window.page;
    // The settings are percentages of the screen in twips. Each expected value is worked out in
    // twips and turned into pixels at the end, so that it is rounded once.
    const double sw = ScreenWidthTwips(), sh = ScreenHeightTwips();
    const QRect placed = page.geometry();
    EXPECT_EQ(placed.width(), TwipsToPixelsX(sw * s.pageWidthPct / 100));
    EXPECT_EQ(placed.height(), TwipsToPixelsY(sh * s.pageHeightPct / 100));
    EXPECT_EQ(placed.x(), TwipsToPixelsX(sw * 10 / 100));
    // The vertical choice is left as the demo's settings have it. When it is 1 the top is half of
    // what the height leaves, whatever pageTopPct says: a height of 80 % puts the top at 10 %, not
    // at 5 %.
    if (s.pageCenterY == 1) {
        EXPECT_EQ(placed.y(), TwipsToPixelsY((sh - sh * s.pageHeightPct / 100) / 2));
    }

    // A new size moves the five buttons in proportion.
    page.resize(700, 500);
    // Read after the resize, as the expected places are shares of the new size.
    const double w = page.WindowWidth(), h = page.WindowHeight();
    // In order from left to right, since k below counts the gaps from the first button.
    QPushButton* buttons[] = {page.cmdCancel, page.cmdPrint, page.cmdRedraw, page.cmdCopy,
                              page.cmdModify};
    for (int k = 0; k < 5; ++k) {
        // The left edge is the first button's plus k gaps, and the bottom percentage is measured
        // up to the top edge of a button. With w = 7000, a left of 10 % and a gap of 15 %, button
        // 2 stands at 700 + 2 * 1050 = 2800 twips.
        EXPECT_EQ(buttons[k]->geometry(),
                  TwipsToPixels(w * s.btnLeftPct / 100 + k * w * s.btnGapPct / 100,
                                h - h * s.btnBottomPct / 100, w * s.btnWidthPct / 100,
                                h * s.btnHeightPct / 100))
            << k;
    }
    // The figure is drawn again at the new size: the plot picture holds ink.
    const QImage& picture = page.picDataGrid->image();
    // Every second pixel both ways is looked at, a quarter of the picture, which is enough to tell
    // a drawn figure from a blank one. Dark means a grey value below 128.
    int dark = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            if (qGray(picture.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 20);
    page.close();
}

// What the readers say about the plot file path when it is made current beside data.
std::string ReaderMessage(const DataFiles& data, const std::string& path) {
    // Only the paths are taken over, so reading fills a separate set of data and the edits under
    // test stay untouched. The result is empty when the file can be read.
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
TEST(frmMainTest, APlotFileThatCannotBeReadLeavesTheCurrentFileAsItWas) {
    // prepare works on a run directory whose window is already open, so the bad files appear after
    // the good ones were read. Its result is the path handed to LoadPlotFile.
    struct Case {
        const char* name;
        std::function<std::string(const test::TempDir&)> prepare; // returns the file to open
    };
    const Case cases[] = {
        {"a file that is not there", [](const test::TempDir&) { return std::string("NONE.PLT"); }},
        {"a file cut short",
         [](const test::TempDir& dir) {
             // The line announces five points and one follows, so the file ends in the middle of
             // its data.
             return dir.Write("SHORT.PLT", {"Top 1", "", "Y", "X", "Caption 1", "LINES, 1",
                                            "LINE 1, 5", "0, 0"});
         }},
        {"defaults that cannot be read",
         [](const test::TempDir& dir) {
             // The plot file itself is sound here. What fails is GRFDEF.PAR, cut to two lines
             // where DefaultsLines puts fifteen before the number of blocks.
             test::WritePlotFile(dir, "OTHER.PLT", "xxx");
             dir.Write("GRFDEF.PAR", {"c", "c"});
             return (dir.path() / "OTHER.PLT").string();
         }},
        {"polar settings that cannot be read",
         [](const test::TempDir& dir) {
             // The file has a polar figure, and the polar settings beside it are cut to one line.
             test::WritePlotFile(dir, "OTHER.PLT", "xp");
             dir.Write("CONFIGW.POL", {"c"});
             return (dir.path() / "OTHER.PLT").string();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, as some cases overwrite the settings files that the next
        // window needs to start.
        InRunDirectory run("xxdx");
        Program program;
        frmMain window(program, kLetter, std::nullopt);
        window.cmdFigure_Click(1);
        ASSERT_TRUE(window.page);
        // Edits made in memory only. The defaults file was written with an upper x limit of 1, so
        // a 42 that survives shows that the defaults were neither read again nor replaced in part.
        program.data.defaults.figures[2].grfXMax = 42;
        program.data.pol.polarRadialDivs = 7;
        const std::string file = c.prepare(run.dir());
        // Worked out after prepare, from the same files the window is about to meet, so the test
        // does not repeat the wording of the readers.
        const std::string expected = ReaderMessage(program.data, file);
        ASSERT_FALSE(expected.empty());
        // Starts as true, so that the false expected below can only come from LoadPlotFile.
        bool loaded = true;
        EXPECT_EQ(NextMessage([&] { loaded = window.LoadPlotFile(file); }), expected);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(window.windowTitle().toStdString(), "CURVISTA (1.0) - DEMO.PLT");
        // Three buttons for four figures, as figure 3 is a dummy; the third one carries the
        // caption of figure 4.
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
        // The closed page window is destroyed by a deferred delete, and no event loop runs here to
        // carry it out. Without this line window.page could still be set, and the next click would
        // bring the old page forward instead of opening figure 4.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.cmdFigure_Click(2);
        ASSERT_TRUE(window.page);
        EXPECT_EQ(window.page->figure(), 4);
        window.page->close();
    }
}

TEST(frmMainTest, FileOpenShowsTheMessageOfABadFileAndOpensAGoodOne) {
    InRunDirectory run("xx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    // The file stops after the caption, before the line that gives the number of curves.
    const std::string bad = run.dir().Write("BAD.PLT", {"Top 1", "", "Y", "X", "Caption 1"});
    {
        // The block limits the answers to one use of File Open, so the messages compared are those
        // of this file alone.
        ModalAnswers answers(QString::fromStdString(bad));
        window.mnuOpen_Click();
        EXPECT_EQ(answers.messages, (std::vector<std::string>{ReaderMessage(program.data, bad)}));
        EXPECT_EQ(answers.titles, (std::vector<std::string>{"CURVISTA"}));
    }
    EXPECT_EQ(window.windowTitle().toStdString(), "CURVISTA (1.0) - DEMO.PLT");
    EXPECT_EQ(program.data.directory.figCount, 2);
    // The first figure is a dummy, so the list must show one button, numbered 1, with the caption
    // of figure 2.
    test::WritePlotFile(run.dir(), "GOOD.PLT", "dx");
    const std::string good = (run.dir().path() / "GOOD.PLT").string();
    {
        ModalAnswers answers(QString::fromStdString(good));
        window.mnuOpen_Click();
        EXPECT_TRUE(answers.messages.empty());
    }
    // The title shows the name as it was given to the program: the full path after the dialog, the
    // bare DEMO.PLT at start-up.
    EXPECT_EQ(window.windowTitle().toStdString(), "CURVISTA (1.0) - " + good);
    EXPECT_EQ(Captions(window), (std::vector<std::string>{"&1"}));
    EXPECT_EQ(window.lblFigure[0]->text(), "Caption 2");
}

// At start-up a plot file that cannot be read is shown and the window opens without a file.
TEST(frmMainTest, StartingWithAPlotFileThatCannotBeReadOpensAnEmptyList) {
    InRunDirectory run("xx");
    fs::remove("DEMO.PLT");
    Program program;
    // A pointer, because the window is constructed inside the action below and has to outlive it.
    std::unique_ptr<frmMain> window;
    // The message box is opened by the constructor itself, which must still finish and leave a
    // usable window.
    EXPECT_EQ(
        NextMessage([&] { window = std::make_unique<frmMain>(program, kLetter, std::nullopt); }),
        "Plot file not found: DEMO.PLT.");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle().toStdString(), "CURVISTA (1.0)");
    EXPECT_TRUE(window->cmdFigure.empty());
    EXPECT_EQ(program.figureButtonCount, 0);
    // The window that started without a file must be able to load one later, so the missing file
    // is put back.
    test::WriteRunDirectory(run.dir(), "xxx");
    EXPECT_TRUE(window->LoadPlotFile("DEMO.PLT"));
    EXPECT_EQ(window->windowTitle().toStdString(), "CURVISTA (1.0) - DEMO.PLT");
    EXPECT_EQ(Captions(*window), (std::vector<std::string>{"&1", "&2", "&3"}));
}

// What LoadFigure says about figure f of the current plot file, "" when it loads.
std::string LoadFailure(const Program& program, int f) {
    // Reads with the directory and defaults the program already holds, as scanned earlier. A file
    // changed since then therefore fails here as it does for the window, and the text can serve as
    // the expected message.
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

TEST(frmMainTest, AFigureThatCannotBeReadOpensNoPageWindowAndTheProgramGoesOn) {
    InRunDirectory run("xx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    // The file loses its second figure after it was scanned.
    test::WritePlotFile(run.dir(), "DEMO.PLT", "x");
    // The directory in memory still lists two figures while the file has one, so figure 2 is
    // looked for and not found.
    const std::string expected = LoadFailure(program, 2);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(NextMessage([&] { window.cmdFigure_Click(1); }), expected);
    EXPECT_FALSE(window.page);
    // The program goes on: the file read again opens its figure.
    ASSERT_TRUE(window.LoadPlotFile());
    window.cmdFigure_Click(0);
    ASSERT_TRUE(window.page);
    EXPECT_EQ(window.page->figure(), 1);
    window.page->close();
}

// Runs action, with the progress caption of the moment, each time print-all lets events run.
class DuringPrintAll {
public:
    // A timer of interval 0 fires whenever events are processed, and the check of printing() keeps
    // the action out of turns before and after the run. The action can be called many times under
    // one caption, so it must bear repetition. The window must outlive this object.
    DuringPrintAll(const frmMain& window, std::function<void(const std::string& caption)> action)
        : window_(window), action_(std::move(action)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (window_.printing()) action_(window_.cmdDump->text().toStdString());
        });
        timer_.start(0);
    }

private:
    const frmMain& window_;
    std::function<void(const std::string&)> action_;
    QTimer timer_;
};

// Shows the window and makes it the active one, as it is under the user's hands.
void Activate(QWidget& window) {
    // Becoming active is settled with the window system through events, so these are processed in
    // up to 1000 rounds. A failed ASSERT here leaves this helper but not the test that called it.
    window.show();
    window.activateWindow();
    for (int i = 0; i < 1000 && !window.isActiveWindow(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
}

// The path without number and suffix. A run adds both, so its first page is PAGE1.pdf.
std::string PdfBase(const InRunDirectory& run) {
    return (run.dir().path() / "PAGE").string();
}

TEST(frmMainTest, PrintAllRefusesOtherCommandsWhileItRunsAndItsButtonCancelsIt) {
    InRunDirectory run("xxxxxxxxx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    Activate(window);
    ModalAnswers answers;
    std::vector<std::string> captions;
    bool enabledWhileRunning = false;
    DuringPrintAll during(window, [&](const std::string& caption) {
        // Several timer turns pass under one caption. Returning on a repeat records a caption once
        // and keeps the commands below from being given twice.
        if (!captions.empty() && captions.back() == caption) return;
        captions.push_back(caption);
        enabledWhileRunning = enabledWhileRunning || window.cmdFigure[0]->isEnabled() ||
                              window.cmdExit->isEnabled() || window.menuBar()->isEnabled();
        if (caption != "Page:1 Plot:2") return;
        // The handlers are called directly, past the disabled buttons and menus, so each of them
        // has to refuse by itself. One that went through would leave a page window, a dialog in
        // answers.others or a hidden window, which are checked below. The click comes last because
        // it cancels the run.
        window.cmdFigure_Click(0);
        window.mnuOpen_Click();
        window.mnuPrint_Click();
        window.mnuExit_Click();
        window.cmdDump->click();
    });
    EXPECT_FALSE(window.PrintAllPlots(PdfBase(run)));
    // A caption is put up before its figure is drawn. So the cancel given at Plot:2 leaves a page
    // with figure 1 on it, and no third caption follows.
    EXPECT_EQ(captions, (std::vector<std::string>{"Page:1 Plot:1", "Page:1 Plot:2"}));
    EXPECT_FALSE(enabledWhileRunning);
    EXPECT_FALSE(window.page);
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_TRUE(answers.others.empty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.lblStatus->text().toStdString(),
              "Print All Plots cancelled before figure 2: 1 page saved as " + PdfBase(run) +
                  "1.pdf.");
    // The page begun before the cancel is still saved, and no second one is started.
    EXPECT_TRUE(fs::exists(PdfBase(run) + "1.pdf"));
    EXPECT_FALSE(fs::exists(PdfBase(run) + "2.pdf"));
    // Everything is back when the run has ended.
    EXPECT_FALSE(window.printing());
    EXPECT_EQ(window.cmdDump->text(), "&Print All Plots");
    EXPECT_TRUE(window.cmdFigure[0]->isEnabled());
    EXPECT_TRUE(window.cmdExit->isEnabled());
    EXPECT_TRUE(window.menuBar()->isEnabled());
    EXPECT_EQ(program.multiPlotPrinting, 0);
}

TEST(frmMainTest, PrintAllDisablesThePageWindowAndEscCancelsIt) {
    InRunDirectory run("xxxxxx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    window.cmdFigure_Click(0);
    ASSERT_TRUE(window.page);
    Activate(window);
    // The shortcut is found by its key among the children of the window. It is enabled just for
    // the length of a run, so that Esc has no effect on an idle window.
    QShortcut* esc = nullptr;
    for (QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::Key_Escape)) esc = shortcut;
    ASSERT_NE(esc, nullptr);
    EXPECT_FALSE(esc->isEnabled());
    // Both start with the opposite of what is expected, so the test also fails if the action is
    // never called.
    bool pageEnabled = true, escEnabled = false;
    DuringPrintAll during(window, [&](const std::string& caption) {
        pageEnabled = window.page->isEnabled();
        escEnabled = esc->isEnabled();
        // The signal is emitted directly, which makes the test independent of where the keyboard
        // focus is.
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

TEST(frmMainTest, ClosingTheWindowDuringPrintAllCancelsTheRunAndClosesAfterIt) {
    InRunDirectory run("xxxxxx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    Activate(window);
    bool refused = false;
    DuringPrintAll during(window, [&](const std::string& caption) {
        // close() returns false when the window turns the request down. It has to while the run is
        // on, as PrintAllPlots is still working in the window; the request is kept and carried out
        // when the run ends.
        if (caption == "Page:1 Plot:2") refused = !window.close();
    });
    EXPECT_FALSE(window.PrintAllPlots(PdfBase(run)));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.lblStatus->text().toStdString(),
              "Print All Plots cancelled before figure 2: 1 page saved as " + PdfBase(run) +
                  "1.pdf.");
}

TEST(frmMainTest, PrintAllSaysInTheStatusLineWhereThePagesWentWithoutAMessageBox) {
    InRunDirectory run("xxxxx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    ModalAnswers answers;
    // Five figures take two pages with the demo's settings. Two files are both named in the status
    // line; from three on, the first and the last are, as the summary test shows.
    EXPECT_TRUE(window.PrintAllPlots(PdfBase(run)));
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(window.lblStatus->text().toStdString(), "Print All Plots: 2 pages saved as " +
                                                          PdfBase(run) + "1.pdf and " +
                                                          PdfBase(run) + "2.pdf.");
}

TEST(frmMainTest, PrintAllThatFailsShowsItsMessageAndSaysSoInTheStatusLine) {
    struct Case {
        const char* name;
        std::function<std::string(const InRunDirectory&)> prepare; // returns the PDF base
        // Decides how the message is compared: a read error in full, a write error by its
        // beginning.
        bool readError;                                            // else a page not written
    };
    const Case cases[] = {
        {"the plot file is gone",
         [](const InRunDirectory& run) {
             fs::remove("DEMO.PLT");
             return PdfBase(run);
         },
         true},
        {"the pages cannot be written",
         [](const InRunDirectory& run) { return (run.dir().path() / "none" / "PAGE").string(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InRunDirectory run("xx");
        Program program;
        frmMain window(program, kLetter, std::nullopt);
        // Must come before LoadFailure, which needs the plot file to be gone already to give the
        // expected text.
        const std::string base = c.prepare(run);
        // The text of a write error ends with the reason the system gives, which is left out here,
        // so just the part up to the colon is compared.
        const std::string expected =
            c.readError ? LoadFailure(program, 1) : "Cannot write " + base + "1.pdf: ";
        ASSERT_FALSE(expected.empty());
        ModalAnswers answers;
        EXPECT_FALSE(window.PrintAllPlots(base));
        ASSERT_EQ(answers.messages.size(), 1u);
        const std::string shown = answers.messages.front();
        EXPECT_EQ(c.readError ? shown : shown.substr(0, expected.size()), expected);
        // The status line repeats the whole message, reason included, after saying that nothing
        // was printed.
        EXPECT_EQ(window.lblStatus->text().toStdString(),
                  "Print All Plots failed: nothing was printed. " + shown);
        EXPECT_FALSE(window.printing());
        EXPECT_TRUE(window.cmdFigure[0]->isEnabled());
    }
}

TEST(frmMainTest, PrintAllSummaryNamesThePrinterOrTheFilesAndHowTheRunEnded) {
    struct Case {
        // In order: the pages made, where they went, whether the run was cancelled, and the figure
        // at which it ended early, 0 when it reached the end.
        PrintAllReport report;
        // False when some figure was not drawn in full. This gets its own sentence only when the
        // run was not cut short at a figure.
        bool whole;
        std::string failure, pdfBase, expected;
    };
    // The page numbers need not be consecutive: pages 1, 3 and 4 count as three, and the files are
    // named from the first to the last, P1.pdf ... P4.pdf. A failure text outranks a normal
    // ending, even when pages were sent.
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
        EXPECT_EQ(frmMain::PrintAllSummary(c.report, c.whole, c.failure, c.pdfBase).toStdString(),
                  c.expected);
}

// The figure list fits above the two big buttons, or it scrolls and every figure can still be
// reached with the keyboard.
TEST(frmMainTest, ALongFigureListScrollsAndEveryFigureIsReachedByTab) {
    // Twelve figures fill one column and 24 fill two, which still fit; 60 and 500 need the
    // scrolling frame.
    for (const int count : {12, 24, 60, 500}) {
        SCOPED_TRACE(count);
        InRunDirectory run(std::string(static_cast<std::size_t>(count), 'x'));
        Program program;
        frmMain window(program, kLetter, std::nullopt);
        ASSERT_EQ(window.cmdFigure.size(), static_cast<std::size_t>(count));
        const int buttonsTop = window.cmdDump->y();
        if (count <= 24) {
            // Without the frame the buttons are direct children of the surface, and the last label
            // must end above the big buttons.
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
        // Focus is given to a widget only in an active window, so this must come before the focus
        // is looked at.
        Activate(window);
        QWidget* viewport = window.fraFigureList->viewport();
        ASSERT_EQ(QApplication::focusWidget(), window.cmdFigure[0]);
        for (std::size_t i = 0; i < window.cmdFigure.size(); ++i) {
            QPushButton* button = window.cmdFigure[i];
            ASSERT_EQ(QApplication::focusWidget(), button) << i;
            // The button lies in the scrolled content, so its place is mapped to the viewport. The
            // whole rectangle must be inside, which for buttons further down holds only if moving
            // the focus also scrolled the list.
            const QRect shown(button->mapTo(viewport, QPoint(0, 0)), button->size());
            EXPECT_TRUE(viewport->rect().contains(shown)) << i;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(button, &tab);
        }
        // After the last figure, Tab leaves the list for the first of the big buttons, so the list
        // is no trap for the keyboard.
        EXPECT_EQ(QApplication::focusWidget(), window.cmdDump);
        window.cmdFigure.back()->click();
        ASSERT_TRUE(window.page);
        EXPECT_EQ(window.page->figure(), count);
        window.page->close();
    }
}

TEST(frmMainTest, CaptionsAreMeasuredForEachFileThatIsOpened) {
    InRunDirectory run(std::string(13, 'x'));
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    const auto longCaption = [](int n) {
        return "Frequency response of the output stage " + std::to_string(n) + " at 5 kHz";
    };
    test::WritePlotFile(run.dir(), "LONG.PLT", std::string(13, 'x'), longCaption);
    ASSERT_TRUE(window.LoadPlotFile("LONG.PLT"));
    // Taken from the label's own font, so that the widths are measured as the label draws its
    // text.
    const QFontMetrics metrics(window.lblFigure[0]->font());
    // A precondition of the test: the width in pixels, turned into twips, must exceed 3735, or the
    // captions would not be long enough for what follows.
    ASSERT_GT(metrics.horizontalAdvance(QString::fromStdString(longCaption(13))) * TwipsPerPixelX(),
              3735);
    // No caption may be cut off; one pixel is allowed for rounding.
    for (const QLabel* label : window.lblFigure)
        EXPECT_GE(label->width() + 1, metrics.horizontalAdvance(label->text()))
            << label->text().toStdString();
    test::WritePlotFile(run.dir(), "SHORT.PLT", std::string(13, 'x'),
                        [](int n) { return "F" + std::to_string(n); });
    ASSERT_TRUE(window.LoadPlotFile("SHORT.PLT"));
    // The column must shrink again to the widest caption of the new file, which fails if the width
    // of the long captions were kept.
    EXPECT_NEAR(window.lblFigure[0]->width(), metrics.horizontalAdvance("F13"), 2);
}

// Exit closes every window, and the event loop ends; the process is never ended under the
// caller (an exit here ends this test program with an error).
bool exitExpected = true;
TEST(frmMainTest, ExitAndQuitCloseEveryWindowWithoutEndingTheProcess) {
    // A static local, so the handler is registered once, however often the test runs in this
    // process.
    static const bool registered = [] {
        std::atexit([] {
            // An exit called by the command would otherwise end the program with a status of
            // success and hide the fault. _Exit ends it at once with 3, without running further
            // handlers.
            if (!exitExpected) std::_Exit(3);
        });
        return true;
    }();
    (void)registered;
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "Quit" : "Exit");
        InRunDirectory run("xx");
        Program program;
        frmMain window(program, kLetter, std::nullopt);
        window.show();
        window.cmdFigure_Click(0);
        ASSERT_TRUE(window.page);
        exitExpected = false;
        if (quit)
            window.cmdExit->click();
        else
            window.mnuExit->trigger();
        exitExpected = true;
        EXPECT_FALSE(window.isVisible());
        // The page window is closed at once but destroyed by a deferred delete, which has to be
        // delivered by hand before window.page is null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window.page);
    }
}

TEST(frmMainTest, AFailureThatEscapesAnEventHandlerIsShownAndTheProgramGoesOn) {
    test::EnsureGui();
    struct Case {
        std::exception_ptr failure;
        std::string text;
    };
    // The two error types of the program carry text meant for the user and are shown as they are.
    // Another standard exception gets a prefix, and a thrown value that is no exception, such as
    // 42, has no text to show.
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
        // Does not return until the box is closed, which the answers made before it see to.
        ShowFailure(c.failure);
        EXPECT_EQ(answers.messages, std::vector<std::string>{c.text});
        EXPECT_EQ(answers.titles, std::vector<std::string>{"CURVISTA"});
    }
}

// The desktop program's application with an event handler that lets a data-file error escape;
// ends the process with 7 when the message was shown and the event loop went on.
[[noreturn]] void RunAnEventHandlerThatFails() {
    // Static because Qt keeps referring to argc and argv for as long as the application lives; the
    // list ends with a null pointer as in main.
    static int argc = 1;
    static char name[] = "curvista-tests";
    static char* argv[] = {name, nullptr};
    // Has to be settled before the application is made, as the platform is chosen in its
    // constructor. Without a display, offscreen lets the test run on a machine that has no screen.
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    DesktopApplication app(argc, argv);
    ModalAnswers answers;
    // Thrown from inside the event loop, once app.exec() below is running, and so out of reach of
    // any try block around ordinary calls.
    QTimer::singleShot(0, [] { throw DataFileError("Plot file not found: A.PLT."); });
    QTimer goOn;
    QObject::connect(&goOn, &QTimer::timeout, [&] {
        // This timer also fires in the loop of the message box. It waits until a message was
        // recorded and the box is gone, so reaching the exit proves that the main loop went on
        // after the failure.
        if (answers.messages.empty() || QApplication::activeModalWidget()) return;
        const bool shown =
            answers.messages == std::vector<std::string>{"Plot file not found: A.PLT."} &&
            answers.titles == std::vector<std::string>{"CURVISTA"};
        QCoreApplication::exit(shown ? 7 : 8);
    });
    goOn.start(10);
    // Leaves with the result of the event loop without running exit handlers or static
    // destructors, so nothing else can change the code the parent looks at.
    std::_Exit(app.exec());
}

// Run in a process of its own, which has no application yet.
TEST(frmMainDeathTest, TheDesktopApplicationShowsAFailureFromAnEventHandlerAndGoesOn) {
    // In this style the child starts the test program afresh and runs this test alone, so it holds
    // no application made by an earlier test. A plain fork would inherit one, and Qt allows a
    // single application in a process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAnEventHandlerThatFails(), ::testing::ExitedWithCode(7), "");
}

} // namespace
} // namespace curvista
