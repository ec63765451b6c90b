// The main window's figure list as small pictures (View > Thumbnails), driven through its
// widgets in a run directory of its own; settings go where MainWindowTest sends them.

#include "app/MainWindow.h"
#include "render/Paper.h"
#include "ui/FigurePicture.h"

#include "Gui.h"
#include "InRunDirectory.h"
#include "RunDirectory.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace curvista {
namespace {

// Every figure in view has its picture, and nothing is left to draw.
bool AllInViewDrawn(const MainWindow& window) {
    const ThumbnailView& view = *window.thumbnails;
    for (const int figNo : view.FiguresInView())
        if (!view.cache().Picture(figNo)) return false;
    return !view.cache().busy() && !view.FiguresInView().empty();
}

// A plot file of count figures, each of one line through points points (a zigzag, so each
// pixel column of a picture has ink from many of them), top title "Top <n>".
std::vector<std::string> ZigzagFigures(int count, int points) {
    std::vector<std::string> plot;
    for (int n = 1; n <= count; ++n) {
        plot.insert(plot.end(),
                    {"Top " + std::to_string(n), "", "Y", "X", "Caption " + std::to_string(n),
                     "LINES, 1", "LINE 1, " + std::to_string(points)});
        for (int p = 0; p < points; ++p)
            plot.push_back(std::to_string(p) + ", " + std::to_string((p * 7 + n) % 13));
    }
    return plot;
}

TEST(ThumbnailsTest, TheViewIsAChoiceRememberedForTheNextRunAndShowsNumbersAndCaptions) {
    test::InRunDirectory run("xxdxp"); // figure 3 a dummy, figure 5 polar
    Program program;
    {
        MainWindow window(program, kLetter, std::nullopt);
        EXPECT_EQ(window.mnuView->objectName(), "mnuView");
        ASSERT_FALSE(window.mnuThumbnails->isChecked());
        EXPECT_FALSE(window.thumbnails->isVisibleTo(&window));
        ASSERT_EQ(window.cmdFigure.size(), 4u);
        window.mnuThumbnails->trigger();
        EXPECT_TRUE(window.thumbnails->isVisibleTo(&window));
        EXPECT_TRUE(window.cmdFigure.empty());
        EXPECT_TRUE(window.lblFigure.empty());
        EXPECT_LT(window.thumbnails->geometry().bottom(), window.cmdDump->y());
    }
    EXPECT_TRUE(QSettings().value("thumbnails").toBool());
    {
        // Numbered as the buttons are: the dummy figure has none.
        MainWindow window(program, kLetter, std::nullopt);
        ASSERT_TRUE(window.mnuThumbnails->isChecked());
        EXPECT_TRUE(window.cmdFigure.empty());
        ASSERT_EQ(window.thumbnails->model()->rowCount(), 4);
        const std::vector<std::string> expected = {"1: Caption 1", "2: Caption 2", "3: Caption 4",
                                                   "4: Caption 5"};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(window.thumbnails->Caption(k).toStdString(),
                      expected[static_cast<std::size_t>(k)]);
        window.mnuThumbnails->trigger();
        EXPECT_EQ(window.cmdFigure.size(), 4u);
        EXPECT_FALSE(window.thumbnails->isVisibleTo(&window));
    }
    EXPECT_FALSE(QSettings().value("thumbnails").toBool());
}

// Keys and clicks open the figure under the picture, dummies not counted, as its button does;
// Tab passes from the pictures to the big buttons.
TEST(ThumbnailsTest, EnterOrAClickOpensThatFigureAndTabLeavesThePictures) {
    test::InRunDirectory run("xdxxxx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.SetThumbnails(true);
    test::Activate(window);
    ThumbnailView& view = *window.thumbnails;
    ASSERT_EQ(QApplication::focusWidget(), &view);
    struct Case {
        const char* how;
        std::function<void()> ask;
        int figure;
    };
    const Case cases[] = {
        {"Enter on the first", [&] { QTest::keyClick(&view, Qt::Key_Return); }, 1},
        {"Right twice, Enter",
         [&] {
             view.setCurrentIndex(view.model()->index(0, 0));
             QTest::keyClick(&view, Qt::Key_Right);
             QTest::keyClick(&view, Qt::Key_Right);
             QTest::keyClick(&view, Qt::Key_Enter);
         },
         4},
        {"a click on the fifth",
         [&] {
             const QRect cell = view.visualRect(view.model()->index(4, 0));
             QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
         },
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.ask();
        ASSERT_TRUE(window.page);
        EXPECT_EQ(window.page->figure(), c.figure);
        window.page->close();
        ASSERT_TRUE(test::WaitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !window.page;
        }));
        view.setFocus();
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&view, &tab);
    EXPECT_EQ(QApplication::focusWidget(), window.cmdDump);
}

// The pictures are drawn while the event loop goes on: none is there when the list is set,
// a timer of the window's thread fires before the first arrives, and each is its own
// figure's picture as the paper draws it.
TEST(ThumbnailsTest, PicturesArriveWhileTheEventLoopTurnsEachTheFiguresOwn) {
    test::InRunDirectory run("xxxxxx");
    run.dir().Write("DEMO.PLT", ZigzagFigures(6, 200000));
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    test::Activate(window);
    int turns = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++turns; });
    ticking.start(0);
    window.SetThumbnails(true);
    const ThumbnailView& view = *window.thumbnails;
    for (int f = 1; f <= 6; ++f)
        EXPECT_EQ(view.cache().Picture(f), nullptr) << f;
    int turnsAtFirst = -1;
    ASSERT_TRUE(test::WaitUntil([&] {
        if (turnsAtFirst < 0 && view.cache().kept() > 0) turnsAtFirst = turns;
        return AllInViewDrawn(window);
    }));
    EXPECT_GT(turnsAtFirst, 0);
    ASSERT_EQ(view.FiguresInView().size(), 6u);
    const QImage* first = view.cache().Picture(1);
    ASSERT_TRUE(first && !first->isNull());
    const int across = first->width();
    class Quiet : public Messages {
        void Warning(const std::string&) override {}
    } quiet;
    for (const int f : {1, 4, 6}) {
        SCOPED_TRACE(f);
        PreparedFigure prepared;
        ASSERT_TRUE(LoadFigureForDrawing(program.data, f, prepared, quiet, false));
        FigureInView shown = ViewOf(f, prepared);
        shown.quickColumns = across;
        QImage expected = FigureImage(program, shown, kLetter, across, quiet);
        expected.setDevicePixelRatio(first->devicePixelRatio());
        EXPECT_EQ(*view.cache().Picture(f), expected);
    }
    EXPECT_NE(*view.cache().Picture(1), *view.cache().Picture(2));
}

// A long list keeps the pictures of about what is in view: scrolled to its end, those at the
// top have gone, and are drawn again when scrolled back.
TEST(ThumbnailsTest, ALongListKeepsAFewScreensOfPicturesAndDrawsThemAgain) {
    test::InRunDirectory run(std::string(600, 'x'));
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.SetThumbnails(true);
    test::Activate(window);
    const ThumbnailView& view = *window.thumbnails;
    ASSERT_TRUE(test::WaitUntil([&] { return AllInViewDrawn(window); }));
    const std::size_t inView = view.FiguresInView().size();
    ASSERT_LT(inView, 200u);
    EXPECT_NE(view.cache().Picture(1), nullptr);
    // Scrolled a screen at a time to the end, every picture on the way drawn.
    QScrollBar* bar = window.thumbnails->verticalScrollBar();
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        ASSERT_TRUE(test::WaitUntil([&] { return AllInViewDrawn(window); }));
        // What is wanted: the screen, one below and one above, rows shown in part counted.
        ASSERT_LE(view.cache().kept(), 4 * inView + ThumbnailCache::kMargin);
    }
    EXPECT_EQ(view.FiguresInView().back(), 600);
    EXPECT_EQ(view.cache().Picture(1), nullptr);
    bar->setValue(0);
    ASSERT_TRUE(test::WaitUntil([&] { return AllInViewDrawn(window); }));
    EXPECT_NE(view.cache().Picture(1), nullptr);
}

// A reading of the files sets the pictures and captions anew from what they say now.
TEST(ThumbnailsTest, AReloadDrawsThePicturesAgain) {
    test::InRunDirectory run("xxx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.SetThumbnails(true);
    test::Activate(window);
    const ThumbnailView& view = *window.thumbnails;
    ASSERT_TRUE(test::WaitUntil([&] { return AllInViewDrawn(window); }));
    const QImage before = *view.cache().Picture(2);
    auto lines = test::PlotFileLines("xxx");
    lines[9] = "Surge line"; // figure 2's top title
    lines[13] = "Case 2";    // its caption
    test::ReplaceByRename(run.dir(), "DEMO.PLT", test::FileBytes(lines));
    window.Reload();
    EXPECT_EQ(view.Caption(1).toStdString(), "2: Case 2");
    ASSERT_TRUE(test::WaitUntil([&] { return AllInViewDrawn(window); }));
    EXPECT_NE(*view.cache().Picture(2), before);
}

// A plot file changed since it was read cannot be drawn from: its pictures are null (shown
// crossed out) until the file is read again.
TEST(ThumbnailsTest, AFileChangedSinceItWasReadIsDrawnOnceItIsReadAgain) {
    test::InRunDirectory run("xx");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.SetWatching(false);
    window.SetThumbnails(true);
    // Hidden, nothing is drawn yet.
    test::WritePlotFile(run.dir(), "DEMO.PLT", "xxx");
    test::Activate(window);
    const ThumbnailView& view = *window.thumbnails;
    ASSERT_TRUE(test::WaitUntil([&] { return AllInViewDrawn(window); }));
    for (const int f : {1, 2}) {
        ASSERT_NE(view.cache().Picture(f), nullptr) << f;
        EXPECT_TRUE(view.cache().Picture(f)->isNull()) << f;
    }
    window.Reload();
    ASSERT_EQ(view.model()->rowCount(), 3);
    ASSERT_TRUE(test::WaitUntil([&] { return AllInViewDrawn(window); }));
    for (const int f : {1, 2, 3})
        EXPECT_FALSE(view.cache().Picture(f)->isNull()) << f;
}

} // namespace
} // namespace curvista
