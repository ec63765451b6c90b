// The page window from the keyboard, with keys sent as the keyboard sends them (through the
// shortcut map to the control with the focus), and the mark of a clicked point.
#include "ui/PageWindow.h"

#include "PageWindowFixture.h"
#include "app/Gui.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace curvista {
namespace {

class PageWindowKeysTest : public test::PageWindowFixture {};

// Records the window's commands as their shortcuts reach them, and keeps them from running
// (they would open dialogs).
class Commands : public QObject {
public:
    explicit Commands(PageWindow& page) {
        for (QAction* action : page.actions())
            action->installEventFilter(this);
    }
    std::vector<QAction*> taken;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        taken.push_back(static_cast<QAction*>(watched));
        return true;
    }
};

std::vector<QWidget*> Controls(PageWindow& page) {
    return {page.cmdCancel,     page.cmdPrint,    page.cmdRedraw, page.cmdCopy,
            page.cmdModify,     page.txtTopTitle, page.txtLegend, page.txtYaxisTitle,
            page.txtXaxisTitle, page.txtBotTitle, page.txtKey[0]};
}

TEST_F(PageWindowKeysTest, EveryShortcutWorksFromEveryControl) {
    PageWindow page(program_, 1, kLetter);
    test::Activate(page);
    const struct {
        QKeyCombination keys;
        QAction* action;
    } shortcuts[] = {
        {Qt::CTRL | Qt::Key_C, page.mnuCopyFigure},
        {Qt::CTRL | Qt::Key_E, page.mnuExportFigure},
        {Qt::CTRL | Qt::Key_P, page.mnuPrint},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_P, page.mnuPrintPreview},
        {QKeyCombination(Qt::Key_F5), page.mnuReload},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_C, page.mnuCopyReadout},
    };
    Commands commands(page);
    for (QWidget* control : Controls(page)) {
        control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control);
        for (const auto& shortcut : shortcuts) {
            SCOPED_TRACE(control->metaObject()->className() +
                         QKeySequence(shortcut.keys).toString().toStdString());
            commands.taken.clear();
            QTest::keyClick(control, shortcut.keys.key(), shortcut.keys.keyboardModifiers());
            EXPECT_EQ(commands.taken, std::vector<QAction*>{shortcut.action});
        }
    }
    // With text selected in a box, Ctrl+C copies that text.
    page.txtLegend->setText(QStringLiteral("Legend text"));
    page.txtLegend->setFocus();
    page.txtLegend->selectAll();
    commands.taken.clear();
    QTest::keyClick(page.txtLegend, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(commands.taken.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Legend text"));
}

// F5 reads the files again through what the main window gives it; alone, it redraws.
TEST_F(PageWindowKeysTest, F5ReadsTheFilesAgain) {
    PageWindow page(program_, 1, kLetter);
    test::Activate(page);
    int readings = 0;
    page.SetReadAgain([&] { ++readings; });
    page.txtTopTitle->setFocus();
    QTest::keyClick(page.txtTopTitle, Qt::Key_F5);
    EXPECT_EQ(readings, 1);
}

// Tab and Shift+Tab go on from every title and key box; no tab is typed into a title.
TEST_F(PageWindowKeysTest, TabAndShiftTabLeaveEveryTitleAndKeyBox) {
    PageWindow page(program_, 1, kLetter);
    test::Activate(page);
    const std::vector<QWidget*> boxes = {page.txtTopTitle,   page.txtLegend,   page.txtYaxisTitle,
                                         page.txtXaxisTitle, page.txtBotTitle, page.txtKey[0]};
    for (QWidget* box : boxes) {
        for (const Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
            SCOPED_TRACE(box->metaObject()->className() + std::to_string(modifier));
            const auto text = [&] {
                const auto* line = qobject_cast<QLineEdit*>(box);
                return line ? line->text() : static_cast<QPlainTextEdit*>(box)->toPlainText();
            };
            const QString before = text();
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Tab, modifier);
            EXPECT_NE(QApplication::focusWidget(), box);
            EXPECT_EQ(text(), before);
        }
    }
}

QPointF At(const QWidget* plot, double xPct, double yPct) {
    return {xPct / 100 * plot->width(), (100 - yPct) / 100 * plot->height()};
}

void Click(QWidget* plot, QPointF at) {
    QMouseEvent click(QEvent::MouseButtonPress, at, plot->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &click);
}

// The clicked point is marked over the plot, not drawn into it, until Escape, the next click
// or the next drawing; Ctrl+Shift+C copies what the status line read off the plot.
TEST_F(PageWindowKeysTest, AClickedPointIsMarkedOverThePlot) {
    PageWindow page(program_, 1, kLetter);
    test::Activate(page);
    QWidget* plot = page.picDataGrid;
    const QImage drawn = page.picDataGrid->image();
    EXPECT_TRUE(page.pointMarker->isHidden());
    // The line's points are (0, 0) and (1, 1), the plot's corners.
    const struct {
        double xPct, yPct;
        bool marked;
        QPointF centre;
    } clicks[] = {
        {99.5, 99.5, true, At(plot, 100, 100)},
        {1, 1, true, At(plot, 0, 0)},
        {50, 20, false, {}},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.xPct);
        Click(plot, At(plot, c.xPct, c.yPct));
        ASSERT_EQ(page.pointMarker->isVisible(), c.marked);
        if (c.marked) {
            EXPECT_NEAR(page.pointMarker->centre().x(), c.centre.x(), 1);
            EXPECT_NEAR(page.pointMarker->centre().y(), c.centre.y(), 1);
            page.CopyReadout();
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                      page.lblStatus->toolTip().toStdString());
            EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Line 1 (line), point"));
        }
        EXPECT_EQ(page.picDataGrid->image(), drawn);
    }
    Click(plot, At(plot, 99.5, 99.5));
    page.Redraw();
    EXPECT_TRUE(page.pointMarker->isHidden());
}

// From every control Escape first clears the marked point, then closes the window.
TEST_F(PageWindowKeysTest, EscapeClearsTheMarkThenClosesFromEveryControl) {
    const std::size_t controls = [&] {
        PageWindow page(program_, 1, kLetter);
        return Controls(page).size();
    }();
    for (std::size_t i = 0; i < controls; ++i) {
        SCOPED_TRACE(i);
        QPointer<PageWindow> page = new PageWindow(program_, 1, kLetter);
        test::Activate(*page);
        Click(page->picDataGrid, At(page->picDataGrid, 99.5, 99.5));
        ASSERT_TRUE(page->pointMarker->isVisible());
        QWidget* control = Controls(*page)[i];
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(page->isVisible());
        EXPECT_FALSE(page->pointMarker->isVisible());
        QTest::keyClick(control, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(page.isNull());
        delete page.data();
    }
}

} // namespace
} // namespace curvista
