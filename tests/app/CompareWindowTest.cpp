// File > Compare With in the desktop program: the page window drawn over another run's figure,
// the figures before the last reading as that run, and the end of a compare.

#include "app/MainWindow.h"
#include "render/Paper.h"

#include "Gui.h"
#include "InRunDirectory.h"
#include "ModalAnswers.h"
#include "RunDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace curvista {
namespace {

namespace fs = std::filesystem;

std::string Status(const PageWindow& page) {
    return page.lblStatus->toolTip().section('\n', 0, 0).toStdString();
}

// The key texts the page window shows, in order.
std::vector<std::string> KeyShown(const PageWindow& page) {
    std::vector<std::string> shown;
    for (const QLineEdit* key : page.txtKey)
        if (!key->isHidden()) shown.push_back(key->text().toStdString());
    return shown;
}

TEST(CompareWindowTest, CompareWithDrawsTheOtherRunUntilNoCompare) {
    test::InRunDirectory run("xx");
    // The other run, in a directory of its own, has figure 1 only.
    fs::create_directories(run.dir().path() / "other");
    const std::string other = run.dir().Write("other/DEMO.PLT", test::PlotFileLines("x"));
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.OpenFigure(0);
    ASSERT_TRUE(window.page);
    PageWindow& page = *window.page;
    ASSERT_EQ(KeyShown(page), std::vector<std::string>{"line"});
    const QImage alone = page.picDataGrid->image();
    {
        test::ModalAnswers answers(QString::fromStdString(other));
        window.compare->mnuCompareWith->trigger();
        EXPECT_TRUE(answers.messages.empty());
    }
    EXPECT_TRUE(window.compare->mnuCompareWith->isChecked());
    EXPECT_EQ(KeyShown(page), (std::vector<std::string>{"line", "line (other)"}));
    EXPECT_EQ(Status(page), "Figure 1 compared with other.");
    EXPECT_NE(page.picDataGrid->image(), alone);
    // The other run's key text is not the figure's to edit.
    EXPECT_TRUE(page.txtKey[1]->isReadOnly());
    EXPECT_FALSE(page.txtKey[0]->isReadOnly());

    // The plotter file refuses it, and writes nothing.
    {
        test::ModalAnswers answers;
        page.WritePlotterFile();
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(answers.messages[0],
                  "Figure 1 is not written as a plotter file while it is compared with other: the "
                  "plotter draws every line in one pen.");
    }
    EXPECT_FALSE(fs::exists("FIGURE1.HP"));

    // A figure the other run lacks is drawn alone, and the status line says so.
    page.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.page);
    window.OpenFigure(1);
    ASSERT_TRUE(window.page);
    EXPECT_EQ(Status(*window.page), "Figure 2 is not in other: it is drawn alone.");
    EXPECT_EQ(KeyShown(*window.page), std::vector<std::string>{"line"});

    window.compare->mnuCompareNone->trigger();
    EXPECT_FALSE(program.compared);
    EXPECT_EQ(Status(*window.page), "");
    window.page->close();
}

TEST(CompareWindowTest, PreviousVersionIsTheFiguresBeforeTheLastReading) {
    test::InRunDirectory run("x");
    Program program;
    MainWindow window(program, kLetter, std::nullopt);
    window.OpenFigure(0);
    ASSERT_TRUE(window.page);
    window.compare->mnuComparePrevious->trigger();
    ASSERT_TRUE(program.compared);
    EXPECT_EQ(KeyShown(*window.page), (std::vector<std::string>{"line", "line (previous)"}));
    const std::string first = test::ReadAll("DEMO.PLT");
    auto version = [&](const std::string& top) {
        std::vector<std::string> lines = test::PlotFileLines("x");
        lines[0] = top;
        test::ReplaceByRename(run.dir(), "DEMO.PLT", test::FileBytes(lines));
        window.Reload();
    };
    version("Second");
    EXPECT_EQ(test::ReadAll(program.compared->Path()), first);
    const std::string second = test::ReadAll("DEMO.PLT");
    version("Third");
    EXPECT_EQ(test::ReadAll(program.compared->Path()), second);
    EXPECT_TRUE(window.compare->mnuComparePrevious->isChecked());
    EXPECT_EQ(KeyShown(*window.page), (std::vector<std::string>{"line", "line (previous)"}));
    // The copies are the program's own: ending the compare leaves the run directory as it was.
    const std::string kept = program.compared->Path();
    EXPECT_NE(fs::path(kept).parent_path(), fs::current_path());
    window.compare->mnuCompareNone->trigger();
    EXPECT_EQ(KeyShown(*window.page), std::vector<std::string>{"line"});
    window.page->close();
}

// The demo's first figure over a later run with every y value 6 % higher; the picture of it
// goes into the pictures' output for the README.
TEST(CompareWindowTest, DemoOverALaterRun) {
    const test::InRunDirectory run([](const test::TempDir& dir) { test::CopyDemo(dir.path()); });
    const std::string other = test::LaterRun(run.dir());
    {
        Program program;
        MainWindow window(program, kLetter, std::nullopt);
        window.OpenFigure(0);
        ASSERT_TRUE(window.page);
        ASSERT_TRUE(window.compare->CompareWith(other));
        PageWindow& page = *window.page;
        const std::vector<std::string> key = KeyShown(page);
        ASSERT_EQ(key.size(), 10u);
        EXPECT_EQ(key[5], "N = 70 % (RUN2)");
        fs::create_directories(CURVISTA_PICTURE_OUTPUT);
        EXPECT_TRUE(page.grab().save(QStringLiteral(CURVISTA_PICTURE_OUTPUT "/compare.png")));
        page.close();
    }
}

} // namespace
} // namespace curvista
