// Zoom and pan of the page window's plot, driven by the mouse and keys as a user drives them:
// the axis window each gesture gives (read where the user reads it, in the modify dialog), the
// history of views, the outputs of a zoomed window and the quick picture of a zoom step.
#include "ui/PageWindow.h"

#include "PageWindowFixture.h"
#include "app/RunDirectory.h"
#include "render/Paper.h"
#include "ui/ModifyDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;

// What the modify dialog shows of the scaling: the box, then the boundaries and the major
// interval counts (x-y), or the radial maximum (polar).
std::vector<std::string> Scaling(PageWindow& page) {
    std::vector<std::string> shown;
    test::Answering([&] { page.Modify(); },
                    [&](ModifyDialog& d) {
                        shown = {d.chkIfAutoG->isChecked() ? "set" : "automatic"};
                        if (d.txtRmax->isVisibleTo(&d)) {
                            shown.push_back(d.txtRmax->text().toStdString());
                        } else {
                            for (const QLineEdit* box : {d.txtLowerX, d.txtUpperX, d.txtXmajor,
                                                         d.txtLowerY, d.txtUpperY, d.txtYmajor})
                                shown.push_back(box->text().toStdString());
                        }
                        d.cmdCancel->click();
                    });
    return shown;
}

// The plot's point at percent of its width and height, y up.
QPoint At(const PageWindow& page, double xPct, double yPct) {
    const QWidget* plot = page.picDataGrid;
    return QPointF(xPct / 100 * plot->width(), (100 - yPct) / 100 * plot->height()).toPoint();
}

void Mouse(PageWindow& page, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons held) {
    QWidget* plot = page.picDataGrid;
    QMouseEvent event(type, at, plot->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(plot, &event);
}

void Drag(PageWindow& page, QPoint from, QPoint to, Qt::MouseButton button) {
    Mouse(page, QEvent::MouseButtonPress, from, button, button);
    Mouse(page, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    Mouse(page, QEvent::MouseMove, to, Qt::NoButton, button);
    Mouse(page, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

void Wheel(PageWindow& page, QPoint at, int delta, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* plot = page.picDataGrid;
    QWheelEvent event(at, plot->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &event);
}

void Key(PageWindow& page, QEvent::Type type, Qt::Key key) {
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : "");
    QApplication::sendEvent(page.picDataGrid, &event);
}

// The x-axis numbers shown, left to right.
std::string XNumbers(const PageWindow& page) {
    std::string numbers;
    for (const QLabel* label : page.lblXaxis)
        if (!label->isHidden()) numbers += label->text().toStdString() + " ";
    return numbers;
}

class PageWindowZoomTest : public test::PageWindowFixture {
protected:
    void SetUp() override {
        PageWindowFixture::SetUp();
        ReadPolSettings("CONFIGW.POL", program_.data.pol);
    }
};

const std::vector<std::string> kOwn = {"set", " 0", " 1", " 5", " 0", " 1", " 5"};

// Each gesture on the window 0 .. 1 by 0 .. 1 gives a fixed window in the divisions the
// automatic scaling would give, shown in Modify as boundaries set by hand.
TEST_F(PageWindowZoomTest, EachGestureShowsAFixedWindowInNiceDivisions) {
    struct Case {
        const char* name;
        std::function<void(PageWindow&)> gesture;
        std::vector<std::string> scaling;
    } const cases[] = {
        {"a rectangle",
         [](PageWindow& p) { Drag(p, At(p, 23, 78), At(p, 46, 33), Qt::LeftButton); },
         {"set", " .2", " .5", " 3", " .3", " .8", " 5"}},
        {"a rectangle along x",
         [](PageWindow& p) { Drag(p, At(p, 23, 50), At(p, 57, 50), Qt::LeftButton); },
         {"set", " .2", " .6", " 4", " 0", " 1", " 5"}},
        {"the wheel toward the plot",
         [](PageWindow& p) { Wheel(p, At(p, 50, 50), 120); },
         {"set", " .2", " .8", " 3", " .2", " .8", " 3"}},
        {"the wheel with Ctrl",
         [](PageWindow& p) { Wheel(p, At(p, 50, 50), 120, Qt::ControlModifier); },
         {"set", " .2", " .8", " 3", " 0", " 1", " 5"}},
        {"the wheel away from the plot",
         [](PageWindow& p) { Wheel(p, At(p, 50, 50), -120); },
         {"set", "-1", " 2", " 3", "-1", " 2", " 3"}},
        {"the middle button pans by whole steps",
         [](PageWindow& p) { Drag(p, At(p, 50, 50), At(p, 28, 50), Qt::MiddleButton); },
         {"set", " .2", " 1.2", " 5", " 0", " 1", " 5"}},
        {"Space and the left button pan",
         [](PageWindow& p) {
             Key(p, QEvent::KeyPress, Qt::Key_Space);
             Drag(p, At(p, 50, 50), At(p, 50, 71), Qt::LeftButton);
             Key(p, QEvent::KeyRelease, Qt::Key_Space);
         },
         {"set", " 0", " 1", " 5", "-.2", " .8", " 5"}},
        {"a click is no zoom",
         [](PageWindow& p) { Drag(p, At(p, 50, 50), At(p, 50, 50), Qt::LeftButton); }, kOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageWindow page(program_, 1, kLetter);
        page.show();
        c.gesture(page);
        EXPECT_EQ(Scaling(page), c.scaling);
        // The figure's own scaling is not touched.
        EXPECT_EQ(program_.data.defaults.figures[1].grfXMax, 1);
    }
}

TEST_F(PageWindowZoomTest, HomeDoubleClickAndBackspaceWalkTheViews) {
    PageWindow page(program_, 1, kLetter);
    page.show();
    PlotZoom& zoom = *page.zoom();
    const std::string own = XNumbers(page);
    EXPECT_FALSE(zoom.mnuZoomBack->isEnabled());
    EXPECT_EQ(zoom.mnuZoomHome->shortcut(), QKeySequence(Qt::Key_Home));
    EXPECT_EQ(zoom.mnuZoomBack->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_Backspace),
                                   QKeySequence(Qt::ALT | Qt::Key_Left)}));

    Drag(page, At(page, 23, 78), At(page, 46, 33), Qt::LeftButton);
    const std::string rectangle = XNumbers(page);
    EXPECT_EQ(rectangle, "2.00e-01 3.00e-01 4.00e-01 5.00e-01 ");
    Wheel(page, At(page, 50, 50), -120);
    Wheel(page, At(page, 50, 50), -120); // one step with the one before
    const std::string wheeled = XNumbers(page);
    EXPECT_NE(wheeled, rectangle);

    zoom.mnuZoomBack->trigger();
    EXPECT_EQ(XNumbers(page), rectangle);
    zoom.mnuZoomHome->trigger();
    EXPECT_EQ(XNumbers(page), own);
    EXPECT_FALSE(zoom.mnuZoomHome->isEnabled());
    zoom.mnuZoomBack->trigger(); // Home is a step too
    EXPECT_EQ(XNumbers(page), rectangle);
    Mouse(page, QEvent::MouseButtonDblClick, At(page, 50, 50), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(XNumbers(page), own);
    EXPECT_EQ(Scaling(page), kOwn);
    zoom.mnuZoomBack->trigger();
    zoom.mnuZoomBack->trigger();
    EXPECT_EQ(XNumbers(page), own);
    EXPECT_FALSE(zoom.Back());
    EXPECT_FALSE(zoom.mnuZoomBack->isEnabled());
}

// Modify shows a zoomed view as the fixed scaling it is, and changes the view, not the
// figure's own scaling; with its boundaries no longer set, the figure's own scaling returns.
TEST_F(PageWindowZoomTest, ModifyChangesTheZoomedViewNotTheFigure) {
    const GrfFigure before = program_.data.defaults.figures[1];
    PageWindow page(program_, 1, kLetter);
    page.show();
    Drag(page, At(page, 23, 78), At(page, 46, 33), Qt::LeftButton);
    test::Answering([&] { page.Modify(); },
                    [](ModifyDialog& d) {
                        d.txtLowerX->setText(" .25");
                        d.txtXmajor->setText(" 5");
                        d.cmdSetup->click();
                    });
    EXPECT_EQ(Scaling(page),
              (std::vector<std::string>{"set", " .25", " .5", " 5", " .3", " .8", " 5"}));
    const GrfFigure& block = program_.data.defaults.figures[1];
    EXPECT_EQ(std::tie(block.grfIfAuto, block.grfXMin, block.grfXMax, block.grfXMajor),
              std::tie(before.grfIfAuto, before.grfXMin, before.grfXMax, before.grfXMajor));
    test::Answering([&] { page.Modify(); },
                    [](ModifyDialog& d) {
                        d.chkIfAutoG->setChecked(false);
                        d.cmdSetup->click();
                    });
    EXPECT_EQ(Scaling(page), kOwn);
    EXPECT_EQ(block.grfIfAuto, 0);
}

// Print, HPGL, Copy, Export and Print Preview draw the window's view: a zoomed export is the
// zoomed figure, and after Home the export is byte for byte the one before the zoom.
TEST_F(PageWindowZoomTest, AZoomedExportDrawsTheZoomedView) {
    PageWindow page(program_, 1, kLetter);
    page.show();
    for (const char* name : {"figure.svg", "figure.HP"}) {
        SCOPED_TRACE(name);
        const auto exported = [&](const std::string& tag) {
            const fs::path path = dir_.path() / (tag + name);
            test::Answering([&] { page.ExportFigure(); }, {},
                            [&](QFileDialog& files) {
                                files.selectFile(QString::fromStdString(path.string()));
                                static_cast<QDialog&>(files).accept();
                            });
            return test::ReadAll(path);
        };
        const std::string unzoomed = exported("before");
        Drag(page, At(page, 23, 78), At(page, 46, 33), Qt::LeftButton);
        const std::string zoomed = exported("zoomed");
        page.zoom()->Home();
        EXPECT_EQ(exported("after"), unzoomed);
        EXPECT_NE(zoomed, unzoomed);
        EXPECT_NE(zoomed.find("5.00e-01"), std::string::npos);
        EXPECT_EQ(unzoomed.find("5.00e-01"), std::string::npos);
    }
}

// A polar figure zooms about its centre: the wheel and the rectangle change the radius, to
// 10^n or 5 x 10^n; it does not pan.
TEST_F(PageWindowZoomTest, APolarFigureZoomsItsRadius) {
    GrfFigure& block = program_.data.defaults.figures[1];
    block.grfPolar = 1;
    block.grfXMax = 10;
    struct Case {
        const char* name;
        std::function<void(PageWindow&)> gesture;
        std::string radius;
    } const cases[] = {
        {"the wheel toward the plot", [](PageWindow& p) { Wheel(p, At(p, 80, 20), 120); }, " 5"},
        {"the wheel away from the plot", [](PageWindow& p) { Wheel(p, At(p, 80, 20), -120); },
         " 50"},
        {"a rectangle off the centre",
         [](PageWindow& p) { Drag(p, At(p, 55, 52), At(p, 60, 70), Qt::LeftButton); }, " 5"},
        {"the middle button",
         [](PageWindow& p) { Drag(p, At(p, 50, 50), At(p, 20, 50), Qt::MiddleButton); }, " 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageWindow page(program_, 1, kLetter);
        page.show();
        c.gesture(page);
        EXPECT_EQ(Scaling(page), (std::vector<std::string>{"set", c.radius}));
    }
}

// A zoom step on a figure of many points shows a quick picture at once, drawn from the points
// each pixel column shows, so a spike of one sample among 600 001 is in it.
TEST_F(PageWindowZoomTest, TheQuickPictureOfAZoomStepKeepsASpikeOfOneSample) {
    constexpr int kPoints = 600001, kSpike = 300001;
    std::string plot = "Top 1\r\n\r\nY\r\nX\r\nCaption 1\r\nLINES, 1\r\nLINE 1, " +
                       std::to_string(kPoints) + "\r\n";
    char row[64];
    for (int i = 0; i < kPoints; ++i)
        plot.append(row, static_cast<std::size_t>(std::snprintf(row, sizeof row, "%.7f, %.1f\r\n",
                                                                double(i) / (kPoints - 1),
                                                                i == kSpike ? 0.9 : 0.2)));
    dir_.WriteRaw("DEMO.PLT", plot);
    Rescan();
    program_.data.defaults.figures[1].grfIfAuto = 0;
    PageWindow page(program_, 1, kLetter);
    page.show();
    QApplication::processEvents();
    // x from .2 to .8, y kept from 0 to 1: the spike's top at .9 stands at the middle.
    Wheel(page, At(page, 50, 50), 120, Qt::ControlModifier);
    ASSERT_TRUE(page.ShowsQuickPicture());
    const auto inked = [&](double yPct) {
        const QImage& image = page.picDataGrid->image();
        const int y = static_cast<int>((100 - yPct) / 100 * image.height());
        for (int x = image.width() * 45 / 100; x < image.width() * 55 / 100; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    };
    EXPECT_TRUE(inked(85));
    EXPECT_FALSE(inked(95));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (page.ShowsQuickPicture() && std::chrono::steady_clock::now() < until)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_FALSE(page.ShowsQuickPicture());
    EXPECT_TRUE(inked(85));
}

} // namespace
} // namespace curvista
