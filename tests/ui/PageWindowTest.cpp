// The page window in a run directory of its own: what each drawing shows, what the modify
// dialog leaves behind, which messages appear and what the status line says.
#include "ui/PageWindow.h"

#include "PageWindowFixture.h"
#include "app/RunDirectory.h"
#include "render/PageGeometry.h"
#include "render/Paper.h"
#include "ui/ModifyDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QSettings>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

namespace curvista {
namespace {

namespace fs = std::filesystem;

using test::Answering;

class PageWindowTest : public test::PageWindowFixture {};

TEST_F(PageWindowTest, EveryDrawingShowsExactlyItsOwnNumbersAndKey) {
    PageWindow page(program_, 1, kLetter);
    page.show();
    EXPECT_EQ(Shown(page.lblXaxis), 6);
    EXPECT_EQ(Shown(page.lblYaxis), 6);
    EXPECT_FALSE(page.txtKey[0]->isHidden());

    GrfFigure& block = program_.data.defaults.figures[1];
    block.grfYMajor = 3;
    page.Redraw();
    EXPECT_EQ(Shown(page.lblYaxis), 4);
    EXPECT_EQ(page.lblYaxis[3]->text().toStdString(), "1.");

    // No usable window: no numbers and no key of the earlier drawing, and one message.
    block.grfXMajor = 0;
    const auto shown = Answering([&] { page.Redraw(); });
    EXPECT_EQ(Shown(page.lblXaxis), 0);
    EXPECT_EQ(Shown(page.lblYaxis), 0);
    EXPECT_TRUE(page.txtKey[0]->isHidden());
    EXPECT_EQ(shown, std::vector<std::string>{"Figure 1 is drawn without its data: the x axis "
                                              "has 0 major divisions."});
}

// Dragging the window's edge must not wait for every point of a long line at each step: a
// figure of many points is drawn through part of them while it is resized, with the numbers and
// key of the exact drawing, and exactly once the resizing pauses; the exact drawing stays.
TEST_F(PageWindowTest, AResizedFigureOfManyPointsIsDrawnQuicklyThenExactly) {
    constexpr int kPoints = 600001;
    std::string plot = "Top 1\r\n\r\nY\r\nX\r\nCaption 1\r\nLINES, 1\r\nLINE 1, " +
                       std::to_string(kPoints) + "\r\n";
    unsigned noise = 1;
    char row[64];
    for (int i = 0; i < kPoints; ++i) {
        noise = noise * 1103515245u + 12345u;
        const double x = double(i) / (kPoints - 1);
        const double y = 0.5 + 0.3 * std::sin(40 * x) + 0.1 * ((noise >> 16) % 1000) / 1000.0;
        plot.append(
            row, static_cast<std::size_t>(std::snprintf(row, sizeof row, "%.7f, %.7f\r\n", x, y)));
    }
    dir_.WriteRaw("DEMO.PLT", plot);
    ScanPlotFile(program_.data.paths.plotFileName, program_.data.directory);

    PageWindow page(program_, 1, kLetter);
    page.show();
    QApplication::processEvents();
    EXPECT_FALSE(page.ShowsQuickPicture());
    page.resize(page.width() - 120, page.height() - 90);
    QApplication::processEvents();
    ASSERT_TRUE(page.ShowsQuickPicture());
    const QImage quick = page.picDataGrid->image();
    const int numbers = Shown(page.lblXaxis) + Shown(page.lblYaxis);
    EXPECT_GT(numbers, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (page.ShowsQuickPicture() && std::chrono::steady_clock::now() < until)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_FALSE(page.ShowsQuickPicture());
    const QImage exact = page.picDataGrid->image();
    EXPECT_EQ(exact.size(), quick.size());
    EXPECT_NE(exact, quick);
    EXPECT_EQ(Shown(page.lblXaxis) + Shown(page.lblYaxis), numbers);
    page.Redraw();
    EXPECT_EQ(page.picDataGrid->image(), exact);
}

TEST_F(PageWindowTest, AMessageOfTheDrawingIsShownOncePerOpening) {
    program_.data.defaults.figures.resize(1); // figure 2 has no block
    const std::string notDrawn = "Figure 2 is not drawn: the Graphics Default Parameters file "
                                 "defines only 1 figures.";
    std::unique_ptr<PageWindow> page;
    auto shown = Answering([&] {
        page = std::make_unique<PageWindow>(program_, 2, kLetter);
        page->show();
        page->resize(page->width() + 40, page->height() + 30);
        QApplication::processEvents();
        page->Redraw();
    });
    EXPECT_EQ(shown, std::vector<std::string>{notDrawn});
    // A new opening tells again.
    page.reset();
    shown = Answering([&] { PageWindow again(program_, 2, kLetter); });
    EXPECT_EQ(shown, std::vector<std::string>{notDrawn});
}

TEST_F(PageWindowTest, CancelOfTheModifyDialogChangesNothingAndTheKeyComesBack) {
    GrfFigure& block = program_.data.defaults.figures[1];
    block.grfIfAuto = 2;
    PageWindow page(program_, 1, kLetter);
    page.show();
    ASSERT_FALSE(page.txtKey[0]->isHidden());
    Answering([&] { page.Modify(); }, [](ModifyDialog& d) { d.cmdCancel->click(); });
    EXPECT_EQ(block.grfIfAuto, 2);
    EXPECT_FALSE(page.txtKey[0]->isHidden());
    EXPECT_FALSE(page.picKey[0]->isHidden());
}

// Cancel is Cancel: each control of the dialog changed (and all of them at once), then Cancel,
// Escape or the close box, and a Redraw draws the figure exactly as before, from the same
// settings. Figure 1 has two lines, the second beyond its block's one row; figure 2 is polar.
TEST_F(PageWindowTest, AfterModifyCancelARedrawShowsTheFigureAsBefore) {
    test::WritePlotFile(dir_, "DEMO.PLT", "2p");
    ScanPlotFile(program_.data.paths.plotFileName, program_.data.directory);
    ReadPolSettings("CONFIGW.POL", program_.data.pol);
    program_.data.defaults.grfMaxLines = 2;
    program_.data.defaults.figures[2].grfPolar = 1;
    program_.data.defaults.figures[2].grfIfAuto = 0;
    const auto next = [](QComboBox* list) {
        list->setCurrentIndex((list->currentIndex() + 1) % list->count());
    };
    const auto lists = [&](ModifyDialog& d) {
        for (QComboBox* list : {d.cmbLineType, d.cmbLineSym, d.cmbLineCol})
            next(list);
    };
    using Change = std::function<void(ModifyDialog&)>;
    const auto type = [=](QLineEdit* ModifyDialog::*box) {
        return Change([box](ModifyDialog& d) { (d.*box)->setText(QStringLiteral("3")); });
    };
    enum class Close { Cancel, Escape, CloseBox };
    const struct {
        const char* control;
        int figure;
        Change change;
        Close close = Close::Cancel;
    } cases[] = {
        {"chkIfAutoG", 1, [](ModifyDialog& d) { d.chkIfAutoG->click(); }},
        {"cmbLineType", 1, [=](ModifyDialog& d) { next(d.cmbLineType); }},
        {"cmbLineSym", 1, [=](ModifyDialog& d) { next(d.cmbLineSym); }},
        {"cmbLineCol", 1, [=](ModifyDialog& d) { next(d.cmbLineCol); }},
        {"cmbLineNo and line 2's lists", 1,
         [=](ModifyDialog& d) {
             d.cmbLineNo->setCurrentIndex(1);
             lists(d);
         }},
        {"txtUpperY", 1, type(&ModifyDialog::txtUpperY)},
        {"txtLowerY", 1, type(&ModifyDialog::txtLowerY)},
        {"txtLowerX", 1, type(&ModifyDialog::txtLowerX)},
        {"txtUpperX", 1, type(&ModifyDialog::txtUpperX)},
        {"txtYmajor", 1, type(&ModifyDialog::txtYmajor)},
        {"txtYminor", 1, type(&ModifyDialog::txtYminor)},
        {"txtXmajor", 1, type(&ModifyDialog::txtXmajor)},
        {"txtXminor", 1, type(&ModifyDialog::txtXminor)},
        {"optXGrid", 1, [](ModifyDialog& d) { d.optXGrid[d.optXGrid[0]->isChecked()]->click(); }},
        {"optYGrid", 1, [](ModifyDialog& d) { d.optYGrid[d.optYGrid[0]->isChecked()]->click(); }},
        {"txtRmax", 2, type(&ModifyDialog::txtRmax)},
        {"chkIfAutoG of the polar figure", 2, [](ModifyDialog& d) { d.chkIfAutoG->click(); }},
        {"every control, Escape", 1,
         [=](ModifyDialog& d) {
             d.chkIfAutoG->click();
             lists(d);
             for (QLineEdit* box : {d.txtUpperY, d.txtLowerY, d.txtLowerX, d.txtUpperX, d.txtYmajor,
                                    d.txtYminor, d.txtXmajor, d.txtXminor})
                 box->setText(QStringLiteral("3"));
             d.optXGrid[1]->click();
             d.optYGrid[1]->click();
         },
         Close::Escape},
        {"every list, the close box", 1, lists, Close::CloseBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        std::unique_ptr<PageWindow> opened;
        const auto shown = Answering([&] {
            opened = std::make_unique<PageWindow>(program_, c.figure, kLetter);
            opened->show();
        });
        ASSERT_EQ(shown, std::vector<std::string>{});
        PageWindow& page = *opened;
        page.Redraw();
        const QImage before = page.picDataGrid->image();
        const GraphicsDefaults defaults = program_.data.defaults;
        const PltSettings plt = program_.data.plt;
        Answering([&] { page.Modify(); },
                  [&](ModifyDialog& d) {
                      c.change(d);
                      if (c.close == Close::Cancel) d.cmdCancel->click();
                      if (c.close == Close::Escape) {
                          QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                          QApplication::sendEvent(&d, &escape);
                      }
                      if (c.close == Close::CloseBox) d.close();
                  });
        page.Redraw();
        EXPECT_EQ(page.picDataGrid->image(), before);
        EXPECT_TRUE(program_.data.defaults == defaults);
        EXPECT_TRUE(program_.data.plt == plt);
    }
}

// The figure's shortcuts reach the window from the title and key boxes; Ctrl+C with text
// selected in a box stays the box's own copy.
TEST_F(PageWindowTest, TheFiguresShortcutsWorkFromTheTextBoxes) {
    PageWindow page(program_, 1, kLetter);
    page.show();
    const auto boxTakes = [](QWidget* box, QKeyCombination keys) {
        QKeyEvent override(QEvent::ShortcutOverride, keys.key(), keys.keyboardModifiers());
        override.ignore();
        QApplication::sendEvent(box, &override);
        return override.isAccepted();
    };
    for (QWidget* box :
         std::initializer_list<QWidget*>{page.txtTopTitle, page.txtYaxisTitle, page.txtKey[0]}) {
        EXPECT_FALSE(boxTakes(box, Qt::CTRL | Qt::Key_C));
        EXPECT_FALSE(boxTakes(box, Qt::CTRL | Qt::Key_E));
        EXPECT_FALSE(boxTakes(box, Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    }
    page.txtTopTitle->selectAll();
    EXPECT_TRUE(boxTakes(page.txtTopTitle, Qt::CTRL | Qt::Key_C));
}

// Tab leaves the axis titles' boxes as it leaves every other: no tab is typed into a title.
TEST_F(PageWindowTest, TabLeavesTheTitleBoxes) {
    PageWindow page(program_, 1, kLetter);
    page.show();
    QApplication::setActiveWindow(&page);
    for (QPlainTextEdit* box : {page.txtYaxisTitle, page.txtXaxisTitle}) {
        const QString text = box->toPlainText();
        box->setFocus();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(box, &tab);
        EXPECT_EQ(box->toPlainText(), text);
        EXPECT_FALSE(box->toPlainText().contains(QLatin1Char('\t')));
    }
}

// The modify dialog shows the axis window this page window drew, whatever was drawn since
// (another page window, print-all), and a plain OK leaves the figure's scaling as it was.
TEST_F(PageWindowTest, ModifyShowsTheWindowsOwnAxisWindow) {
    GrfFigure& block = program_.data.defaults.figures[1];
    const GrfFigure before = block;
    GrfFigure& other = program_.data.defaults.figures[2];
    other.grfIfAuto = 0;
    other.grfXMin = 100, other.grfXMax = 1500, other.grfYMin = 0, other.grfYMax = 1500;
    PageWindow page(program_, 1, kLetter);
    page.show();
    { PageWindow second(program_, 2, kLetter); }
    std::vector<std::string> shown;
    Answering([&] { page.Modify(); },
              [&](ModifyDialog& d) {
                  for (const QLineEdit* box : {d.txtUpperY, d.txtLowerY, d.txtLowerX, d.txtUpperX})
                      shown.push_back(box->text().toStdString());
                  d.chkIfAutoG->setChecked(true);
                  d.cmdSetup->click();
              });
    EXPECT_EQ(shown, (std::vector<std::string>{" 1", " 0", " 0", " 1"}));
    EXPECT_EQ(std::tie(block.grfXMin, block.grfXMax, block.grfYMin, block.grfYMax),
              std::tie(before.grfXMin, before.grfXMax, before.grfYMin, before.grfYMax));
}

TEST_F(PageWindowTest, TheStatusLineSaysWhereThePlotterFileWent) {
    PageWindow page(program_, 1, kLetter);
    page.show();
    page.WritePlotterFile();
    const std::string path = fs::absolute("FIGURE1.HP").string();
    EXPECT_EQ(page.lblStatus->toolTip().toStdString(), "Plotter file " + path + " written, " +
                                                           std::to_string(fs::file_size(path)) +
                                                           " bytes.");
    EXPECT_FALSE(page.lblStatus->isHidden());
    EXPECT_GT(page.lblStatus->width(), 100);
    // It stands beside the buttons, not over them.
    EXPECT_GT(page.lblStatus->x(), page.cmdModify->geometry().right());
}

TEST_F(PageWindowTest, ThePointerAndAClickedPointAreReadOffThePlot) {
    PageWindow page(program_, 1, kLetter);
    page.show();
    QWidget* plot = page.picDataGrid;
    const auto at = [&](double xPct, double yPct) {
        return QPointF(xPct / 100 * plot->width(), (100 - yPct) / 100 * plot->height());
    };
    QMouseEvent move(QEvent::MouseMove, at(50, 50), plot->mapToGlobal(at(50, 50)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    // The window 0 .. 1 in steps of 0.2 on both axes.
    EXPECT_EQ(page.lblStatus->toolTip().toStdString(), "x = 0.50   y = 0.50");
    // The line's last point is (1, 1), at the upper right corner.
    QMouseEvent click(QEvent::MouseButtonPress, at(99.5, 99.5), plot->mapToGlobal(at(99.5, 99.5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &click);
    EXPECT_EQ(page.lblStatus->toolTip().toStdString(), "Line 1 (line), point 2: x = 1, y = 1");
    QApplication::sendEvent(plot, &move);
    EXPECT_EQ(page.lblStatus->toolTip().toStdString(), "Line 1 (line), point 2: x = 1, y = 1");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&page, &escape);
    EXPECT_EQ(page.lblStatus->toolTip().toStdString(), "");
}

// Escape clears a clicked point first (above), and then closes the window.
TEST_F(PageWindowTest, EscapeClosesTheWindowWhenNoPointIsMarked) {
    QPointer<PageWindow> page = new PageWindow(program_, 1, kLetter);
    page->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(page, &escape);
    EXPECT_TRUE(page.isNull() || page->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
    delete page.data();
}

TEST_F(PageWindowTest, CopyFigurePutsAPngAndAnSvgOnTheClipboard) {
    PageWindow page(program_, 1, kLetter);
    page.show();
    page.txtTopTitle->setText("Edited for the report");
    page.mnuCopyFigure->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->hasFormat("image/png"));
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    EXPECT_EQ(png.width(), static_cast<int>(page.fraGrid->width() * page.devicePixelRatioF() * 2));
    EXPECT_GT(png.height(), 0);
    const QString svg = QString::fromUtf8(data->data("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("Edited for the report"));
    // The line's colour (palette 1, blue), as the screen shows it.
    EXPECT_TRUE(svg.contains("#000080", Qt::CaseInsensitive));

    // The drawing that Export writes in colour, its size and viewBox the printed page's.
    program_.colourOnPaper = true;
    const std::string exported = (dir_.path() / "exported.svg").string();
    Answering([&] { page.mnuExportFigure->trigger(); }, {},
              [&](QFileDialog& files) {
                  files.selectFile(QString::fromStdString(exported));
                  static_cast<QDialog&>(files).accept();
              });
    const auto drawing = [](const std::string& document) {
        return document.substr(document.find("<g "));
    };
    EXPECT_EQ(drawing(svg.toStdString()), drawing(test::ReadAll(exported)));
    const DeviceRect printed =
        PageOnPaper(kLetter.width, kLetter.height, program_.data.plt.printerPageLayout);
    const QStringList box = QRegularExpression(R"re(viewBox="([^"]*)")re")
                                .match(svg)
                                .captured(1)
                                .split(QLatin1Char(' '));
    ASSERT_EQ(box.size(), 4);
    EXPECT_NEAR(box[0].toDouble(), printed.Left, 0.01);
    EXPECT_NEAR(box[1].toDouble(), kLetter.height - printed.Top, 0.01);
    EXPECT_NEAR(box[2].toDouble(), printed.Width, 0.01);
    EXPECT_NEAR(box[3].toDouble(), printed.Height, 0.01);
}

// A PNG is written at the resolution asked for after the file, which the next export offers.
TEST_F(PageWindowTest, ExportFigureWritesTheFormatItsExtensionNames) {
    for (const char* name : {"out.pdf", "out.svg", "out.png", "out.HP", "noextension"}) {
        SCOPED_TRACE(name);
        PageWindow page(program_, 1, kLetter);
        page.show();
        const std::string path = (dir_.path() / name).string();
        int resolutionsAsked = 0;
        Answering([&] { page.mnuExportFigure->trigger(); }, {},
                  [&](QFileDialog& files) {
                      files.selectFile(QString::fromStdString(path));
                      static_cast<QDialog&>(files).accept(); // the file dialog's own is protected
                  },
                  [&](QDialog& dialog) {
                      auto* resolution = qobject_cast<QInputDialog*>(&dialog);
                      ASSERT_NE(resolution, nullptr);
                      ++resolutionsAsked;
                      EXPECT_EQ(resolution->intValue(), 150);
                      resolution->setIntValue(300);
                      resolution->accept();
                  });
        EXPECT_EQ(resolutionsAsked, std::string(name) == "out.png" ? 1 : 0);
        const std::string written = std::string(name) == "noextension" ? path + ".pdf" : path;
        ASSERT_TRUE(fs::exists(written));
        std::ifstream in(written, std::ios::binary);
        std::string head(5, '\0');
        in.read(head.data(), 5);
        const std::string ext = fs::path(written).extension().string();
        const std::string expected = ext == ".pdf"   ? "%PDF-"
                                     : ext == ".png" ? "\x89PNG\r"
                                     : ext == ".HP"  ? "IP;\r\n"
                                                     : "<?xml";
        EXPECT_EQ(head, expected);
        if (ext == ".png") {
            const QImage png(QString::fromStdString(written));
            EXPECT_EQ(png.width(), 2550); // Letter at 300 dots an inch
            EXPECT_EQ(png.dotsPerMeterX(), 11811);
        }
    }
    // The next export starts in the last directory, and offers the last resolution.
    EXPECT_EQ(QSettings().value("export/directory").toString().toStdString(), dir_.path().string());
    EXPECT_EQ(QSettings().value("export/dpi").toInt(), 300);
}

TEST_F(PageWindowTest, PrintPreviewShowsThePrintedPage) {
    PageWindow page(program_, 1, kLetter);
    page.show();
    int pages = -1;
    Answering([&] { page.mnuPrintPreview->trigger(); }, {}, {},
              [&](QDialog& dialog) {
                  if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog)) {
                      if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
                          pages = widget->pageCount();
                      preview->reject();
                  }
              });
    EXPECT_EQ(pages, 1);
}

// Records what the page window hands over, and gives it the texts a test keeps.
class RecordingKeeper : public FigureEditKeeper {
public:
    TextEdits TextsOf(int) const override { return kept; }
    void Keep(int, const TextEdits& texts) override { handed.push_back(texts); }
    bool Modified(int) const override { return false; }
    void Revert(int) override { ++reverted; }

    TextEdits kept;
    std::vector<TextEdits> handed;
    int reverted = 0;
};

// The window opens with the texts kept of its figure (a key text of a line it lacks aside),
// keeps an edited key text over the figure's at every drawing, and hands over what the user
// changed at each change, never its own filling of the boxes. Revert Figure asks first and
// gives the boxes the files' texts.
TEST_F(PageWindowTest, ShowsTheKeptTextsAndHandsOverEachChangeOfTheUsers) {
    RecordingKeeper keeper;
    keeper.kept.titles[LegendTitle] = QStringLiteral("Kept legend");
    keeper.kept.keys = {{1, QStringLiteral("Kept key")}, {5, QStringLiteral("no such line")}};
    PageWindow page(program_, 1, kLetter, nullptr, &keeper);
    page.show();
    EXPECT_EQ(page.txtLegend->text(), "Kept legend");
    EXPECT_EQ(page.txtKey[0]->text(), "Kept key");
    page.Redraw();
    EXPECT_EQ(page.txtKey[0]->text(), "Kept key");
    EXPECT_TRUE(keeper.handed.empty());

    TextEdits expected;
    expected.titles[LegendTitle] = QStringLiteral("Kept legend");
    expected.keys = {{1, QStringLiteral("Kept key")}};
    EXPECT_EQ(page.Edits(), expected);
    page.txtYaxisTitle->setPlainText(QStringLiteral("Pressure\nin bar"));
    expected.titles[YAxisTitle] = QStringLiteral("Pressure\nin bar");
    ASSERT_EQ(keeper.handed.size(), 1u);
    EXPECT_EQ(keeper.handed.back(), expected);
    page.txtKey[0]->setText(QStringLiteral("line")); // the file's own text again
    expected.keys.clear();
    ASSERT_EQ(keeper.handed.size(), 2u);
    EXPECT_EQ(keeper.handed.back(), expected);
    page.Redraw();
    EXPECT_EQ(page.txtKey[0]->text(), "line");
    EXPECT_EQ(keeper.handed.size(), 2u);

    const auto answer = [&](QMessageBox::StandardButton button) {
        std::string asked;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->text().toStdString();
                box->done(button);
            }
        });
        poll.start(5);
        page.RevertFigure();
        return asked;
    };
    const std::string question = "Figure 1 is to show what the files say again. This discards "
                                 "its legend and y-axis title.";
    EXPECT_EQ(answer(QMessageBox::Cancel), question);
    EXPECT_EQ(page.Edits(), expected);
    EXPECT_EQ(keeper.reverted, 0);
    EXPECT_EQ(answer(QMessageBox::Ok), question);
    EXPECT_EQ(keeper.reverted, 1);
    EXPECT_TRUE(page.Edits().empty());
    EXPECT_EQ(page.txtLegend->text(), "");
    EXPECT_EQ(page.txtYaxisTitle->toPlainText(), "Y");
    EXPECT_EQ(keeper.handed.size(), 2u);
}

// Titles and key texts of a plot file written on Windows (code page 1252) are shown as their
// characters; the plotter file of an unedited window has the file's own bytes, as the exported
// one has, and an edited text is written in UTF-8. A non-breaking space in a multi-line title
// box is no edit.
TEST_F(PageWindowTest, TextsKeepTheFilesBytesUntilTheyAreEdited) {
    dir_.WriteRaw("DEMO.PLT", "Druck \x84Kessel\x93 \x96 5 \x80\r\n\r\nWinkel 20\xA0\xB0\r\nX\r\n"
                              "Caption\r\nLINES, 1\r\nLINE 1, 2\r\n0, 0\r\n1, 1\r\n");
    ScanPlotFile(program_.data.paths.plotFileName, program_.data.directory);
    program_.data.defaults.figures[1].lines[0].grfLineLabel = "\x91Ventil\x92\x81";
    PageWindow page(program_, 1, kLetter);
    page.show();
    EXPECT_EQ(page.txtTopTitle->text(), QString::fromUtf8("Druck „Kessel“ – 5 €"));
    EXPECT_EQ(page.txtYaxisTitle->document()->toRawText(), QString::fromUtf8("Winkel 20\u00A0°"));
    EXPECT_EQ(page.txtKey[0]->text(), QString::fromUtf8("‘Ventil’\xC2\x81"));
    const auto labels = [&] {
        page.WritePlotterFile();
        std::vector<std::string> written;
        std::istringstream lines(test::ReadAll("FIGURE1.HP"));
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("LB") && !std::isdigit(static_cast<unsigned char>(line[2])))
                written.push_back(line.substr(2, line.size() - 4)); // without ETX, CR
        return written;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"Druck \x84Kessel\x93 \x96 5 \x80", "Caption",
                                                  "Winkel 20\xA0\xB0", "X", "\x91Ventil\x92\x81"}));
    page.txtTopTitle->setText(QString::fromUtf8("Druck „Kessel“ neu"));
    page.txtKey[0]->setText(QString::fromUtf8("Ventil “Z”"));
    EXPECT_EQ(labels(), (std::vector<std::string>{"Druck \xE2\x80\x9EKessel\xE2\x80\x9C neu",
                                                  "Caption", "Winkel 20\xA0\xB0", "X",
                                                  "Ventil \xE2\x80\x9CZ\xE2\x80\x9D"}));
}

// The dark pixels (glyphs; the frame is lighter) of a one-line box, inside its side frames.
int Ink(QLineEdit& box) {
    const QImage image = box.grab().toImage();
    const int side = static_cast<int>(std::ceil(4 * image.devicePixelRatio()));
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = side; x < image.width() - side; ++x)
            ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return ink;
}

// Accents on capitals and descenders are whole in the one-line title and key text boxes: each
// shows the ink a box of ample height shows of its text. Each key text box stays centred on
// its picture, and no box stands on another. (Run at twice the scale too, by ctest.)
TEST_F(PageWindowTest, OneLineBoxesShowEveryGlyphWhole) {
    dir_.WriteRaw("DEMO.PLT",
                  "\xC3\x84pfel\r\nLegend gq\r\nY\r\nX\r\nBottom \xC3\x84gypten\r\n"
                  "LINES, 2\r\nLINE 1, 2\r\n0, 0\r\n1, 1\r\nLINE 2, 2\r\n0, 1\r\n1, 0\r\n");
    ScanPlotFile(program_.data.paths.plotFileName, program_.data.directory);
    GrfFigure& block = program_.data.defaults.figures[1];
    block.lines[0].grfLineLabel = "\xC3\x84rger gq";
    block.lines.push_back({2, 1, 2, "\xC3\x85ngstr\xC3\xB6m jy"});
    block.grfLineCount = program_.data.defaults.grfMaxLines = 2;
    PageWindow page(program_, 1, kLetter);
    page.show();
    page.cmdCancel->setFocus(); // no text cursor in a box
    QApplication::processEvents();
    ASSERT_FALSE(page.txtKey[1]->isHidden());
    const std::vector<QLineEdit*> boxes = {page.txtTopTitle, page.txtLegend, page.txtBotTitle,
                                           page.txtKey[0], page.txtKey[1]};
    for (QLineEdit* box : boxes) {
        SCOPED_TRACE(box->text().toStdString());
        ASSERT_FALSE(box->isHidden());
        QLineEdit ample(box->text());
        ample.setFont(box->font());
        ample.setAlignment(box->alignment());
        ample.resize(box->width(), 4 * QFontMetrics(box->font()).height());
        ample.setCursorPosition(0);
        EXPECT_GT(Ink(ample), 0);
        EXPECT_EQ(Ink(*box), Ink(ample));
    }
    for (int k = 0; k < 2; ++k) {
        const QRect text = page.txtKey[k]->geometry(), picture = page.picKey[k]->geometry();
        EXPECT_LE(std::abs(text.center().y() - picture.center().y()), 1) << k;
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i]->geometry().intersects(boxes[j]->geometry())) << i << " " << j;
}

} // namespace
} // namespace curvista
