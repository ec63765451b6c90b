// The page window's texts whole on any screen: every figure of the demo opened, and each
// visible box's text measured in its font against the box's rectangle. ctest runs it under
// Xvfb on a 1024 x 768 screen at 100, 150 and 200 % (QT_SCALE_FACTOR) too; a window whose
// texts do not fit is kept as a screenshot beside the tests' build.
#include "ui/PageWindow.h"

#include "PageWindowFixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace curvista {
namespace {

namespace fs = std::filesystem;

// Why a text does not stand whole in its widget; empty when it does.
std::string Cut(QWidget* w) {
    const QFontMetrics metrics(w->font());
    const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    const QRect inside = w->contentsRect();
    const auto beyond = [&](QString text, int room, int height) -> std::string {
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (metrics.horizontalAdvance(text) > room) return "wider than its box";
        if (metrics.height() > height) return "higher than its box";
        return "";
    };
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return beyond(box->text(), inside.width() - 2 * frame - 4, inside.height() - 2 * frame - 2);
    if (auto* button = qobject_cast<QPushButton*>(w))
        return beyond(button->text(), inside.width() - 2 * frame, inside.height() - 2 * frame);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->objectName() == QLatin1String("lblStatus")) return ""; // shortened with ...
        return beyond(label->text(), inside.width(), inside.height());
    }
    if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
        if (box->verticalScrollBar()->isVisible() || box->horizontalScrollBar()->isVisible())
            return "a scroll bar beside the text";
        const double margin = box->document()->documentMargin();
        double height = 0;
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            const QString text = block.text();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                height += line.height();
                const int start = line.textStart();
                // A line starts at the text's start, after a blank, or after a / or - that may
                // end a line; not in the middle of a word.
                if (start > 0 && !QStringLiteral(" /-").contains(text[start - 1]))
                    return "a word broken: " + text.toStdString();
            }
        }
        if (height + 2 * margin > box->viewport()->height() + 0.5) return "lines below its box";
    }
    return "";
}

class PageWindowScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::CopyDemo(dir_.path());
        fs::current_path(dir_.path());
        test::RecordingMessages messages;
        DataFiles& d = program_.data;
        ReadConfig("CONFIG.DAT", d.paths);
        ReadPltSettings("CONFIGW.PLT", d.plt);
        ReadPolSettings("CONFIGW.POL", d.pol);
        ScanPlotFile(d.paths.plotFileName, d.directory);
        int blocks = 0;
        ReadGraphicsDefaults(GraphicsDefaultsPath(d.paths.runDir), d.directory.figCount, d.defaults,
                             messages, blocks);
    }
    void TearDown() override { fs::current_path(previous_); }

    fs::path previous_ = fs::current_path();
    test::TempDir dir_;
    Program program_;
};

TEST_F(PageWindowScreenTest, EveryTextOfEveryFigureStandsWholeInItsBox) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Made for screens of 1024 x 768 and more; ctest runs it on such a screen under Xvfb.
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    if (pixels.width() < 1024 || pixels.height() < 768)
        GTEST_SKIP() << "the screen has fewer pixels than 1024 x 768";
    const std::string where = std::to_string(screen->size().width()) + "x" +
                              std::to_string(screen->size().height()) + " at " +
                              std::to_string(screen->devicePixelRatio());
    SCOPED_TRACE(where);
    const PlotDirectory& d = program_.data.directory;
    for (int f = 1; f <= d.figCount; ++f) {
        if (d.figIsDummy[f] != 0) continue;
        SCOPED_TRACE("figure " + std::to_string(f));
        PageWindow page(program_, f, kLetter);
        page.show();
        QApplication::processEvents();
        bool whole = true;
        for (QWidget* w : page.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&page) || w->objectName().isEmpty()) continue;
            const std::string cut = Cut(w);
            // Nor cut by the frame that holds it.
            const QWidget* in = w->parentWidget();
            const bool inside = in == &page || in->contentsRect().contains(w->geometry());
            EXPECT_EQ(cut, "") << w->objectName().toStdString();
            EXPECT_TRUE(inside) << w->objectName().toStdString();
            whole = whole && cut.empty() && inside;
        }
        for (const auto* axis : {&page.lblXaxis, &page.lblYaxis})
            for (std::size_t i = 0; i < axis->size(); ++i)
                for (std::size_t j = i + 1; j < axis->size(); ++j) {
                    const QLabel *a = (*axis)[i], *b = (*axis)[j];
                    const bool apart =
                        a->isHidden() || b->isHidden() || !a->geometry().intersects(b->geometry());
                    EXPECT_TRUE(apart)
                        << a->text().toStdString() << " on " << b->text().toStdString();
                    whole = whole && apart;
                }
        if (!whole) {
            fs::create_directories(CURVISTA_SCREEN_OUTPUT);
            page.grab().save(QString::fromStdString(std::string(CURVISTA_SCREEN_OUTPUT) +
                                                    "/figure" + std::to_string(f) + ".png"));
        }
    }
}

} // namespace
} // namespace curvista
