// The page window in a run directory of its own: what each drawing shows, what the modify
// dialog leaves behind, which messages appear and what the status line says.
#include "ui/frmPage.h"

#include "app/RunDirectory.h"
#include "render/Paper.h"
#include "ui/frmMod.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace curvista {
namespace {

namespace fs = std::filesystem;

// Runs action while every modal window that opens is answered: message boxes are recorded and
// closed, the modify dialog is given to dialog (which must close it).
std::vector<std::string> Answering(const std::function<void()>& action,
                                   const std::function<void(frmMod&)>& dialog = {}) {
    // Declared before the timer because the handler writes to it by reference; entries stand in
    // the order in which the boxes were answered.
    std::vector<std::string> shown;
    // A modal window run with its own event loop keeps action() from returning but still delivers
    // timer events, so the handler can close the window from inside that loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Null while no modal window is open; both casts then give null and the tick does nothing.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        } else if (auto* mod = dynamic_cast<frmMod*>(modal); mod && dialog) {
            // If the callback left the window open, the next tick would call it again. Without a
            // callback nothing here closes a frmMod, so a test that opens one has to pass it.
            dialog(*mod);
        }
    });
    poll.start(5);
    action();
    return shown;
}

class PageWindow : public ::testing::Test {
protected:
    // The order matters: the files are opened by relative name, so the current directory changes
    // first. ReadConfig fills the paths that ScanPlotFile uses, and the scan supplies the figure
    // count for the graphics defaults.
    void SetUp() override {
        test::WriteRunDirectory(dir_, "xx");
        fs::current_path(dir_.path());
        test::RecordingMessages messages;
        DataFiles& d = program_.data;
        ReadConfig("CONFIG.DAT", d.paths);
        ReadPltSettings("CONFIGW.PLT", d.plt);
        ScanPlotFile(d.paths.plotFileName, d.directory);
        int blocks = 0;
        ReadGraphicsDefaults(GraphicsDefaultsPath(d.paths.runDir), d.directory.figCount, d.defaults,
                             messages, blocks);
        // Figure 1 on the fixed window 0 .. 1 in 5 by 5 divisions.
        program_.data.defaults.figures[1].grfIfAuto = 0;
    }
    // Runs before the members are destroyed, so the process has left the directory by the time
    // dir_ goes.
    void TearDown() override { fs::current_path(previous_); }

    static int Shown(const std::array<QLabel*, frmPage::kElements>& labels) {
        int n = 0;
        // isHidden() asks for the label's own hidden state, so the count does not depend on
        // whether the window around it is on screen.
        for (const QLabel* label : labels)
            n += label->isHidden() ? 0 : 1;
        return n;
    }

    // Taken when the fixture is constructed, before SetUp changes the directory.
    fs::path previous_ = fs::current_path();
    test::TempDir dir_;
    Program program_;
};

TEST_F(PageWindow, EveryDrawingShowsExactlyItsOwnNumbersAndKey) {
    frmPage page(program_, 1, kLetter);
    page.show();
    // Five divisions have six ends: 0, 0.2, 0.4, 0.6, 0.8 and 1.
    EXPECT_EQ(Shown(page.lblXaxis), 6);
    EXPECT_EQ(Shown(page.lblYaxis), 6);
    EXPECT_FALSE(page.txtKey[0]->isHidden());

    GrfFigure& block = program_.data.defaults.figures[1];
    // Three divisions need four numbers, so two of the six labels from the first drawing must
    // disappear; index 3 is then the upper end of the axis.
    block.grfYMajor = 3;
    page.cmdRedraw_Click();
    EXPECT_EQ(Shown(page.lblYaxis), 4);
    EXPECT_EQ(page.lblYaxis[3]->text().toStdString(), "1.");

    // No usable window: no numbers and no key of the earlier drawing, and one message.
    block.grfXMajor = 0;
    const auto shown = Answering([&] { page.cmdRedraw_Click(); });
    EXPECT_EQ(Shown(page.lblXaxis), 0);
    EXPECT_EQ(Shown(page.lblYaxis), 0);
    EXPECT_TRUE(page.txtKey[0]->isHidden());
    EXPECT_EQ(shown, std::vector<std::string>{"Figure 1 is drawn without its data: the x axis "
                                              "has 0 major divisions."});
}

TEST_F(PageWindow, AMessageOfTheDrawingIsShownOncePerOpening) {
    program_.data.defaults.figures.resize(1); // figure 2 has no block
    const std::string notDrawn = "Figure 2 is not drawn: the Graphics Default Parameters file "
                                 "defines only 1 figures.";
    // Lives outside the lambda so that the showing, resizing and redrawing all happen to the same
    // opening, until reset() ends it.
    std::unique_ptr<frmPage> page;
    auto shown = Answering([&] {
        page = std::make_unique<frmPage>(program_, 2, kLetter);
        page->show();
        page->resize(page->width() + 40, page->height() + 30);
        QApplication::processEvents();
        page->cmdRedraw_Click();
    });
    EXPECT_EQ(shown, std::vector<std::string>{notDrawn});
    // A new opening tells again.
    page.reset();
    // Constructing the page is enough to bring the message; show() is not called.
    shown = Answering([&] { frmPage again(program_, 2, kLetter); });
    EXPECT_EQ(shown, std::vector<std::string>{notDrawn});
}

TEST_F(PageWindow, CancelOfTheModifyDialogChangesNothingAndTheKeyComesBack) {
    GrfFigure& block = program_.data.defaults.figures[1];
    // Differs from the 0 set in SetUp, so the check after Cancel compares against a value this
    // test chose.
    block.grfIfAuto = 2;
    frmPage page(program_, 1, kLetter);
    page.show();
    // Without a visible key beforehand, finding it visible after the dialog would prove nothing
    // about its return.
    ASSERT_FALSE(page.txtKey[0]->isHidden());
    Answering([&] { page.cmdModify_Click(); }, [](frmMod& d) { d.cmdCancel->click(); });
    EXPECT_EQ(block.grfIfAuto, 2);
    EXPECT_FALSE(page.txtKey[0]->isHidden());
    EXPECT_FALSE(page.picKey[0]->isHidden());
}

TEST_F(PageWindow, TheStatusLineSaysWhereThePlotterFileWent) {
    frmPage page(program_, 1, kLetter);
    page.show();
    page.cmdCopy_Click();
    // Resolved against the current directory, which SetUp made the run directory.
    const std::string path = fs::absolute("FIGURE1.HP").string();
    EXPECT_EQ(page.lblStatus->toolTip().toStdString(), "Plotter file " + path + " written, " +
                                                           std::to_string(fs::file_size(path)) +
                                                           " bytes.");
    EXPECT_FALSE(page.lblStatus->isHidden());
    EXPECT_GT(page.lblStatus->width(), 100);
    // It stands beside the buttons, not over them.
    EXPECT_GT(page.lblStatus->x(), page.cmdModify->geometry().right());
}

TEST_F(PageWindow, ThePointerAndAClickedPointAreReadOffThePlot) {
    frmPage page(program_, 1, kLetter);
    page.show();
    QWidget* plot = page.picDataGrid;
    // Turns percentages of the plot, counted from its lower left corner, into widget coordinates.
    // Widget y grows downwards, hence 100 - yPct: at(99.5, 99.5) on a 200 by 200 plot is (199, 1).
    const auto at = [&](double xPct, double yPct) {
        return QPointF(xPct / 100 * plot->width(), (100 - yPct) / 100 * plot->height());
    };
    QMouseEvent move(QEvent::MouseMove, at(50, 50), plot->mapToGlobal(at(50, 50)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the status can be checked at once without running
    // the event loop.
    QApplication::sendEvent(plot, &move);
    // The window 0 .. 1 in steps of 0.2 on both axes.
    EXPECT_EQ(page.lblStatus->toolTip().toStdString(), "x = 0.50   y = 0.50");
    // The line's last point is (1, 1), at the upper right corner.
    QMouseEvent click(QEvent::MouseButtonPress, at(99.5, 99.5), plot->mapToGlobal(at(99.5, 99.5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The click lies half a percent off the corner, yet the status must give the point's own
    // values, 1 and 1, not those under the pointer.
    QApplication::sendEvent(plot, &click);
    EXPECT_EQ(page.lblStatus->toolTip().toStdString(), "Line 1 (line), point 2: x = 1, y = 1");
    // The same move that showed coordinates before must now leave the clicked point's text
    // standing.
    QApplication::sendEvent(plot, &move);
    EXPECT_EQ(page.lblStatus->toolTip().toStdString(), "Line 1 (line), point 2: x = 1, y = 1");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Goes to the page, not the plot, and must clear the text that the pointer move could not
    // replace.
    QApplication::sendEvent(&page, &escape);
    EXPECT_EQ(page.lblStatus->toolTip().toStdString(), "");
}

} // namespace
} // namespace curvista
