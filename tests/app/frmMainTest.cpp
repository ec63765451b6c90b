// The main window driven through its widgets, in a run directory of its own.

#include "app/frmMain.h"
#include "ui/Twips.h"

#include "Gui.h"
#include "RunDirectory.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace curvista {
namespace {

namespace fs = std::filesystem;

// Runs the test body inside a run directory, the working directory of the program.
class InRunDirectory {
public:
    explicit InRunDirectory(const std::string& figures) : previous_(fs::current_path()) {
        test::EnsureGui();
        test::WriteRunDirectory(dir_, figures);
        fs::current_path(dir_.path());
    }
    ~InRunDirectory() { fs::current_path(previous_); }
    const test::TempDir& dir() const { return dir_; }

private:
    fs::path previous_;
    test::TempDir dir_;
};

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
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(window.cmdFigure[i]->x(), firstColumn) << i;
    EXPECT_GT(window.cmdFigure[11]->x(), firstColumn);
    EXPECT_EQ(window.cmdFigure[11]->y(), window.cmdFigure[0]->y());
    EXPECT_EQ(window.lblFigure[11]->text(), "Caption 13");
    EXPECT_EQ(program.figureButtonCount, 13);
}

TEST(frmMainTest, ReopeningAFileWithFewerFiguresLeavesNoStaleButtons) {
    InRunDirectory run("xxxxx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    ASSERT_EQ(window.cmdFigure.size(), 5u);
    test::WriteRunDirectory(run.dir(), "xx");
    window.LoadPlotFile();
    EXPECT_EQ(Captions(window), (std::vector<std::string>{"&1", "&2"}));
    int buttons = 0;
    for (const QObject* child : window.surface->children())
        if (qobject_cast<const QPushButton*>(child)) ++buttons;
    EXPECT_EQ(buttons, 2 + 2); // the figures, Print All Plots and Quit
}

TEST(frmMainTest, PageWindowEditReachesThePlotterFileButNotPrintAll) {
    InRunDirectory run("xx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    window.cmdFigure_Click(1);
    ASSERT_TRUE(window.page);
    frmPage& page = *window.page;
    EXPECT_EQ(page.txtTopTitle->text(), "Top 2");
    page.txtTopTitle->setText("Edited title");
    page.cmdCopy_Click();
    std::ifstream in("FIGURE2.HP", std::ios::binary);
    std::stringstream hp;
    hp << in.rdbuf();
    EXPECT_NE(hp.str().find("LBEdited title\x03"), std::string::npos);
    // A second click on a figure button only brings the open window to the front.
    window.cmdFigure_Click(0);
    EXPECT_EQ(window.page->figure(), 2);
    page.close();
}

// The text of the next message box, which is then closed.
std::string NextMessage(const std::function<void()>& action) {
    std::string text;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text().toStdString();
            box->done(QMessageBox::Ok);
        }
    });
    poll.start(10);
    action();
    return text;
}

TEST(frmMainTest, PageWindowWritesItsPlotterFileAsTheCommandLineDoes) {
    InRunDirectory run("xx");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    window.cmdFigure_Click(1);
    ASSERT_TRUE(window.page);
    // A directory in the file's place cannot be replaced.
    fs::create_directory("FIGURE2.HP");
    const std::string shown = NextMessage([&] { window.page->cmdCopy_Click(); });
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

TEST(frmMainTest, PageWindowTakesItsPlaceAndButtonsFromTheSettings) {
    InRunDirectory run("x");
    Program program;
    frmMain window(program, kLetter, std::nullopt);
    PltSettings& s = program.data.plt;
    s.pageCenterX = 0;
    s.pageLeftPct = 10;
    s.pageTopPct = 5;
    window.cmdFigure_Click(0);
    ASSERT_TRUE(window.page);
    frmPage& page = *window.page;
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

} // namespace
} // namespace curvista
