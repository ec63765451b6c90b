// The modify dialog driven through its widgets: what it shows when it opens, what the check box
// and the line lists change at once, and what OK and Cancel store.
#include "ui/ModifyDialog.h"

#include "plot/SameFloat.h"
#include "render/Palette.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace curvista {
namespace {

using test::SameFloat;

// Figure 1 is x-y with boundaries set by hand, figure 2 polar; the loaded figure has three
// lines. The x grid is closed, the y grid open.
Program MakeProgram() {
    // Most tests start from these values and compare with them after OK or Cancel, so a number
    // changed here has to be changed in the expectations too.
    Program p;
    GraphicsDefaults& d = p.data.defaults;
    d.grfMaxLines = 3;
    d.figures.resize(2);
    GrfFigure& xy = d.figures[1];
    // 0 means boundaries set by hand, which the dialog shows as a ticked box; 1 means automatic
    // and shows it unticked.
    xy.grfIfAuto = 0;
    xy.grfXMin = 0, xy.grfXMax = 10, xy.grfYMin = -1, xy.grfYMax = 1;
    xy.grfXMajor = 5, xy.grfYMajor = 4;
    xy.grfLineCount = 3;
    // colour, pen style, symbol, key text
    xy.lines = {{2, 0, 1, "one"}, {20, 1, 0, "two"}, {15, 2, 14, "three"}};
    GrfFigure& polar = d.figures[2];
    polar.grfPolar = 1;
    polar.grfIfAuto = 0;
    // A polar block keeps its radial maximum in grfXMax, the field an x-y figure uses for its
    // upper x boundary.
    polar.grfXMax = 7;
    polar.grfXMajor = 3, polar.grfYMajor = 3;
    polar.grfLineCount = 1;
    polar.lines = {{4, 0, 2, "r"}};
    PltSettings& s = p.data.plt;
    s.xMinorDivs = 5, s.yMinorDivs = 2;
    // The grid kind is not stored as such. It is read from the major tick length: 100 makes x
    // closed, 2 makes y open.
    s.xMajorTickLen = 100, s.xMinorTickLen = 100, s.yMajorTickLen = 2, s.yMinorTickLen = 1;
    s.showBottomXTicks = 1, s.showTopXTicks = 0, s.showLeftYTicks = 1, s.showRightYTicks = 0;
    return p;
}

// The axis window the page window drew figure 1 in.
AxisWindow Drawn(float yHigh = 12.5f, float yLow = -2.5f, float xLow = 0.0f, float xHigh = 1.5e7f) {
    // These defaults differ from the boundaries in the blocks (12.5 against 1 for the upper y), so
    // a test can tell whether a text came from the drawing or from the table.
    AxisWindow w;
    w.yHigh = yHigh, w.yLow = yLow, w.xLow = xLow, w.xHigh = xHigh;
    return w;
}

// The widgets that appear and vanish together for an x-y figure. The radial maximum and its label
// are left out, as they belong to polar figures and are checked by themselves.
std::vector<QWidget*> BoundaryGroup(const ModifyDialog& d) {
    return {d.txtUpperY, d.txtLowerY, d.txtLowerX, d.txtUpperX, d.txtYmajor, d.lblYmajor,
            d.txtYminor, d.lblYminor, d.txtXmajor, d.lblXmajor, d.txtXminor, d.lblXminor};
}

// Whether every widget of the group is shown (true) or every one hidden (false).
::testing::AssertionResult AllShown(const std::vector<QWidget*>& group, bool shown) {
    // isHidden() looks at the widget's own state. isVisible() would be false for every widget here
    // as long as the dialog itself is not shown, and most tests never show it.
    for (const QWidget* w : group)
        if (w->isHidden() == shown) return ::testing::AssertionFailure() << "a widget differs";
    return ::testing::AssertionSuccess();
}

using Texts = std::vector<std::string>;

Texts Items(const QComboBox* list) {
    Texts items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->itemText(i).toStdString());
    return items;
}

// Picks an item by its text, as a user would, so that the list's change signal runs the dialog's
// storing code. A missing item gives position -1; the assertion then leaves this helper but not
// the test that called it.
void Choose(QComboBox* list, const char* item) {
    const int position = list->findText(QString::fromLatin1(item));
    ASSERT_GE(position, 0) << item;
    list->setCurrentIndex(position);
}

TEST(ModifyDialog, ControlsCarryTheirCaptionsAndListsTheirItems) {
    Program program = MakeProgram();
    ModifyDialog d(program, 1, Drawn(), 3);
    EXPECT_EQ(d.windowTitle().toStdString(), "MODIFY (GRFDEF.PAR mostly)");
    // The ampersand marks the shortcut letter and is part of the text a button returns.
    EXPECT_EQ(d.cmdSetup->text().toStdString(), "&OK");
    EXPECT_EQ(d.cmdCancel->text().toStdString(), "&Cancel");
    EXPECT_EQ(d.chkIfAutoG->text().toStdString(), "Set Grid Boundaries");
    EXPECT_EQ(d.lblYmajor->text().toStdString(), "Y axis major intervals");
    EXPECT_EQ(d.lblYminor->text().toStdString(), "Y axis minor intervals");
    EXPECT_EQ(d.lblXmajor->text().toStdString(), "X axis major intervals");
    EXPECT_EQ(d.lblXminor->text().toStdString(), "X axis minor intervals");
    EXPECT_EQ(d.lblLineNo->text().toStdString(), "Line Number");
    EXPECT_EQ(d.lblLineType->text().toStdString(), "Line Type:");
    EXPECT_EQ(d.lblLineSym->text().toStdString(), "Line Symbol:");
    EXPECT_EQ(d.lblLineCol->text().toStdString(), "Line Color:");
    EXPECT_EQ(d.lblRmax->text().toStdString(), "Radial axis max. value");
    EXPECT_EQ(d.frmXGrid->title().toStdString(), "X axis Grid");
    EXPECT_EQ(d.frmYGrid->title().toStdString(), "Y axis Grid");
    for (const auto* options : {&d.optXGrid, &d.optYGrid}) {
        EXPECT_EQ((*options)[0]->text().toStdString(), "Open (ticks)");
        EXPECT_EQ((*options)[1]->text().toStdString(), "Closed");
    }

    // The line numbers have a leading blank, the place of the sign, like the numbers in the text
    // fields.
    EXPECT_EQ(Items(d.cmbLineNo), Texts({" 1", " 2", " 3"}));
    EXPECT_EQ(Items(d.cmbLineType),
              Texts({"Invisible", "Solid", "Long Dash", "Short Dash", "Dotted"}));
    EXPECT_EQ(Items(d.cmbLineSym),
              Texts({"No Symbol", "Solid Circle", "Open Circle", "Solid Box", "Open Box",
                     "Cross Circle", "Cross Box", "Lefty Circle", "Righty Circle", "Topy Circle",
                     "Botmy Circle", "Lefty Box", "Righty Box", "Topy Box", "Botmy Box"}));
    for (QComboBox* list : {d.cmbLineNo, d.cmbLineType, d.cmbLineSym, d.cmbLineCol})
        EXPECT_FALSE(list->isEditable());
}

TEST(ModifyDialog, FillsFromTheDrawnAxisWindowAndTheTables) {
    Program program = MakeProgram();
    ModifyDialog d(program, 1, Drawn(), 3);
    // Texts come from the axis window last drawn, not from the block, whose upper y is 1. A number
    // that is not negative has a blank where the minus sign would be.
    EXPECT_EQ(d.txtUpperY->text().toStdString(), " 12.5");
    EXPECT_EQ(d.txtLowerY->text().toStdString(), "-2.5");
    EXPECT_EQ(d.txtLowerX->text().toStdString(), " 0");
    EXPECT_EQ(d.txtUpperX->text().toStdString(), " 1.5E+07");
    // The radial field is filled from the upper x of the drawing even for an x-y figure, where it
    // stays hidden.
    EXPECT_EQ(d.txtRmax->text().toStdString(), " 1.5E+07");
    EXPECT_EQ(d.txtYmajor->text().toStdString(), " 4");
    EXPECT_EQ(d.txtXmajor->text().toStdString(), " 5");
    EXPECT_EQ(d.txtYminor->text().toStdString(), " 2");
    EXPECT_EQ(d.txtXminor->text().toStdString(), " 5");

    EXPECT_TRUE(d.chkIfAutoG->isChecked());
    EXPECT_TRUE(AllShown(BoundaryGroup(d), true));
    EXPECT_TRUE(AllShown({d.txtRmax, d.lblRmax}, false));

    EXPECT_EQ(d.cmbLineNo->currentText().toStdString(), " 1");
    EXPECT_EQ(d.cmbLineType->currentText().toStdString(), "Solid");
    EXPECT_EQ(d.cmbLineSym->currentText().toStdString(), "Solid Circle");
    EXPECT_EQ(d.cmbLineCol->currentText().toStdString(), "Green");
    EXPECT_TRUE(d.optXGrid[1]->isChecked()); // closed: tick length 100
    EXPECT_TRUE(d.optYGrid[0]->isChecked()); // open: tick length 2

    // Filling stores nothing new.
    const GrfFigure& xy = program.data.defaults.figures[1];
    // The line lists store a change at once, so selecting their first items while the dialog fills
    // itself must not write anything back.
    EXPECT_EQ(xy.grfIfAuto, 0);
    EXPECT_EQ(xy.lines[0].grfLineType, 0);
    EXPECT_EQ(xy.lines[0].grfLineSymbol, 1);
    EXPECT_EQ(xy.lines[0].grfLineColor, 2);
}

// The texts have to lead back to the same float when OK reads them. Hence -3.3333333 keeps eight
// digits, while .1 needs just one. Whole numbers of up to seven digits stay plain, as 1234567
// does; 16777216 has eight and turns into 1.6777216E+07.
TEST(ModifyDialog, ShowsNumbersSoThatOkWithoutEditsKeepsThem) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0, " 0"},
                 {12.5f, " 12.5"},
                 {-2.5f, "-2.5"},
                 {0.1f, " .1"},
                 {1.5e7f, " 1.5E+07"},
                 {1234567, " 1234567"},
                 {1e-5f, " 1E-05"},
                 {-3.3333333f, "-3.3333333"},
                 {0.3f, " .3"},
                 {16777216, " 1.6777216E+07"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Program program = MakeProgram();
        // The value goes in as the upper y of the drawing, while the block still holds 1, so the
        // comparison after OK shows that the text was read and stored.
        ModifyDialog d(program, 1, Drawn(c.value), 3);
        EXPECT_EQ(d.txtUpperY->text().toStdString(), c.text);
        d.cmdSetup->click();
        EXPECT_TRUE(SameFloat(program.data.defaults.figures[1].grfYMax, c.value));
    }
}

// Reading stops at the first character that can't continue the number, and a text without a
// leading number counts as 0 instead of being refused. "1 2" gives 1, "1e" gives 1 because its
// exponent has no digits, and "2D2" gives 200, since D marks an exponent as E does.
TEST(ModifyDialog, ReadsTheLeadingNumberOfABoundary) {
    const struct {
        const char* text;
        float value;
    } cases[] = {{" 12.5", 12.5f}, {"abc", 0},   {"", 0},       {"3.5kg", 3.5f}, {"-1.5e3x", -1500},
                 {"1e", 1},        {"2D2", 200}, {".5", 0.5f},  {"1 2", 1},      {"--1", 0},
                 {"+4", 4},        {"\t7", 7},   {"0.1", 0.1f}, {"1.5.3", 1.5f}, {"-", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Program program = MakeProgram();
        ModifyDialog d(program, 1, Drawn(), 3);
        d.txtLowerX->setText(QString::fromLatin1(c.text));
        d.cmdSetup->click();
        ASSERT_TRUE(d.Accepted());
        EXPECT_TRUE(SameFloat(program.data.defaults.figures[1].grfXMin, c.value));
    }
}

// A half goes to the even neighbour: 2.5 to 2, 3.5 to 4. The range counts after rounding, so
// -32768.5 is accepted as -32768, which is even.
TEST(ModifyDialog, RoundsIntervalCountsHalfToEven) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"2.5", 2},         {"3.5", 4},           {"-2.5", -2}, {"2.51", 3},
                 {"32767.4", 32767}, {"-32768.5", -32768}, {"7abc", 7},  {"x", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Program program = MakeProgram();
        ModifyDialog d(program, 1, Drawn(), 3);
        // One of these counts is stored in the figure's block and the other in the settings shared
        // by the figures, so both ways of storing are tried.
        d.txtXmajor->setText(QString::fromLatin1(c.text));
        d.txtYminor->setText(QString::fromLatin1(c.text));
        d.cmdSetup->click();
        ASSERT_TRUE(d.Accepted());
        EXPECT_EQ(program.data.defaults.figures[1].grfXMajor, c.value);
        EXPECT_EQ(program.data.plt.yMinorDivs, c.value);
    }
}

TEST(ModifyDialog, OkStoresBoundariesIntervalsAndGrids) {
    Program program = MakeProgram();
    ModifyDialog d(program, 1, Drawn(), 3);
    d.txtUpperY->setText("20");
    d.txtLowerY->setText("-20");
    d.txtLowerX->setText("1");
    d.txtUpperX->setText("9");
    d.txtYmajor->setText("8");
    d.txtXmajor->setText("6");
    d.txtYminor->setText("3");
    d.txtXminor->setText("4");
    // The x grid starts closed with length 100; choosing open must bring the major length down to
    // 3.
    d.optXGrid[0]->click();
    d.cmdSetup->click();

    EXPECT_TRUE(d.Accepted());
    const GrfFigure& xy = program.data.defaults.figures[1];
    EXPECT_EQ(xy.grfYMax, 20);
    EXPECT_EQ(xy.grfYMin, -20);
    EXPECT_EQ(xy.grfXMin, 1);
    EXPECT_EQ(xy.grfXMax, 9);
    EXPECT_EQ(xy.grfYMajor, 8);
    EXPECT_EQ(xy.grfXMajor, 6);
    EXPECT_EQ(program.data.plt.yMinorDivs, 3);
    EXPECT_EQ(program.data.plt.xMinorDivs, 4);
    EXPECT_EQ(program.data.plt.xMajorTickLen, 3);
}

// Cancel is Cancel: whatever was changed, the tables are as they were before the dialog.
TEST(ModifyDialog, CancelAndTheCloseBoxGiveBackEveryChange) {
    for (const bool byCancel : {true, false}) {
        SCOPED_TRACE(byCancel ? "Cancel" : "close box");
        Program program = MakeProgram();
        // Starts automatic, so the click on the box below really changes the stored mode, from 1
        // to 0, and Cancel has something to give back.
        program.data.defaults.figures[1].grfIfAuto = 1;
        // Copies, not references: the dialog works on the program's own tables, and a reference
        // would follow its changes.
        const PltSettings before = program.data.plt;
        const GrfLine lineBefore = program.data.defaults.figures[1].lines[0];
        ModifyDialog d(program, 1, Drawn(), 3);
        // The dialog must be on screen first, or the check that it is hidden afterwards would pass
        // without Cancel or the close box doing anything.
        d.show();
        d.chkIfAutoG->click();
        // The box and the line lists have already written to the tables by the time the dialog
        // ends, so their old values must be put back. The texts and the grid options wait for OK
        // and must simply be dropped.
        Choose(d.cmbLineType, "Dotted");
        Choose(d.cmbLineCol, "Red");
        Choose(d.cmbLineSym, "Open Box");
        d.txtUpperY->setText("99");
        d.txtXmajor->setText("9");
        d.txtXminor->setText("9");
        d.optXGrid[0]->click();
        d.optYGrid[1]->click();
        if (byCancel)
            d.cmdCancel->click();
        else
            d.close();

        EXPECT_FALSE(d.Accepted());
        EXPECT_TRUE(d.isHidden());
        const GrfFigure& xy = program.data.defaults.figures[1];
        EXPECT_EQ(xy.grfIfAuto, 1);
        EXPECT_EQ(xy.lines[0].grfLineSymbol, lineBefore.grfLineSymbol);
        EXPECT_EQ(xy.lines[0].grfLineType, lineBefore.grfLineType);
        EXPECT_EQ(xy.lines[0].grfLineColor, lineBefore.grfLineColor);
        EXPECT_EQ(xy.grfYMax, 1);
        EXPECT_EQ(xy.grfXMajor, 5);
        EXPECT_EQ(program.data.plt.xMinorDivs, before.xMinorDivs);
        EXPECT_EQ(program.data.plt.xMajorTickLen, before.xMajorTickLen);
        EXPECT_EQ(program.data.plt.yMajorTickLen, before.yMajorTickLen);
        EXPECT_EQ(program.data.plt.showTopXTicks, before.showTopXTicks);
    }
}

TEST(ModifyDialog, LineListsShowTheChosenLineAndStoreAtOnce) {
    Program program = MakeProgram();
    ModifyDialog d(program, 1, Drawn(), 3);
    d.cmbLineNo->setCurrentIndex(2);
    // List positions and stored line types are not the same numbers. In list order, from Invisible
    // to Dotted, the stored types are 5, 0, 1, 3 and 2, so "Dotted" in the last position stands
    // for 2.
    EXPECT_EQ(d.cmbLineType->currentText().toStdString(), "Dotted"); // pen style 2
    EXPECT_EQ(d.cmbLineSym->currentText().toStdString(), "Botmy Box");
    EXPECT_EQ(d.cmbLineCol->currentText().toStdString(), "Bright White"); // 15 has its item

    Choose(d.cmbLineType, "Short Dash");
    Choose(d.cmbLineSym, "Open Box");
    Choose(d.cmbLineCol, "Light Cyan");
    // A reference into the table, so the values read below are those stored by the lists, before
    // any OK.
    const GrfLine& third = program.data.defaults.figures[1].lines[2];
    EXPECT_EQ(third.grfLineType, 3);
    // Symbols need no translation: the position in the list is the stored number, 4 for "Open Box"
    // and 14 for "Botmy Box".
    EXPECT_EQ(third.grfLineSymbol, 4);
    EXPECT_EQ(third.grfLineColor, 11);
    EXPECT_EQ(PaletteColor(third.grfLineColor), QColor(0, 255, 255)); // the colour it names
    Choose(d.cmbLineType, "Invisible");
    EXPECT_EQ(third.grfLineType, 5);

    d.cmbLineNo->setCurrentIndex(0); // line 1 keeps its values
    EXPECT_EQ(d.cmbLineType->currentText().toStdString(), "Solid");
    const GrfLine& first = program.data.defaults.figures[1].lines[0];
    EXPECT_EQ(first.grfLineType, 0);
    EXPECT_EQ(first.grfLineSymbol, 1);
    EXPECT_EQ(first.grfLineColor, 2);
}

TEST(ModifyDialog, ColourListNamesEveryPaletteColourInOrder) {
    Program program = MakeProgram();
    ModifyDialog d(program, 1, Drawn(), 3);
    ASSERT_EQ(d.cmbLineCol->count(), kPaletteSize);
    for (int c = 0; c < kPaletteSize; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(d.cmbLineCol->itemText(c).toStdString(), PaletteName(c));
        d.cmbLineCol->setCurrentIndex(c);
        EXPECT_EQ(program.data.defaults.figures[1].lines[0].grfLineColor, c);
    }
    EXPECT_EQ(d.cmbLineCol->itemText(10).toStdString(), "Light Green");
    EXPECT_EQ(d.cmbLineCol->itemText(11).toStdString(), "Light Cyan");
}

TEST(ModifyDialog, ValuesWithoutAnItemShowNoneAndAreKept) {
    Program program = MakeProgram();
    // The symbol list ends with number 14, so 15 is the first value without an item.
    program.data.defaults.figures[1].lines[1].grfLineSymbol = 15;
    ModifyDialog d(program, 1, Drawn(), 3);
    d.cmbLineNo->setCurrentIndex(1); // colour 20, symbol 15
    // Position -1 means nothing is chosen. It must never reach the table as a value.
    EXPECT_EQ(d.cmbLineCol->currentIndex(), -1);
    EXPECT_EQ(d.cmbLineSym->currentIndex(), -1);
    EXPECT_EQ(d.cmbLineType->currentText().toStdString(), "Long Dash");
    // Leaves the line and comes back, so the lists go from no item to an item and to none again.
    // Neither these moves nor OK may replace the 20 and the 15.
    d.cmbLineNo->setCurrentIndex(0);
    d.cmbLineNo->setCurrentIndex(1);
    d.cmdSetup->click();
    const GrfLine& second = program.data.defaults.figures[1].lines[1];
    EXPECT_EQ(second.grfLineColor, 20);
    EXPECT_EQ(second.grfLineSymbol, 15);
    EXPECT_EQ(program.data.defaults.figures[1].lines[0].grfLineColor, 2);
}

TEST(ModifyDialog, AutomaticXYFigureOffersTheBoundariesOnlyWhenTicked) {
    Program program = MakeProgram();
    GrfFigure& xy = program.data.defaults.figures[1];
    xy.grfIfAuto = 1;
    ModifyDialog d(program, 1, Drawn(), 3);
    EXPECT_FALSE(d.chkIfAutoG->isChecked());
    EXPECT_TRUE(AllShown(BoundaryGroup(d), false));
    EXPECT_TRUE(AllShown({d.txtRmax, d.lblRmax}, false));
    EXPECT_TRUE(AllShown({d.frmXGrid, d.frmYGrid, d.cmbLineNo, d.cmbLineType}, true));
    EXPECT_EQ(xy.grfIfAuto, 1);

    // The tick is the opposite of the stored flag: ticking stores 0, unticking stores 1, both at
    // once and without OK.
    d.chkIfAutoG->click();
    EXPECT_EQ(xy.grfIfAuto, 0);
    EXPECT_TRUE(AllShown(BoundaryGroup(d), true));
    EXPECT_EQ(d.txtUpperY->text().toStdString(), " 12.5"); // the last drawing's boundaries
    d.chkIfAutoG->click();
    EXPECT_EQ(xy.grfIfAuto, 1);
    EXPECT_TRUE(AllShown(BoundaryGroup(d), false));

    // OK skips the hidden boundaries but stores the hidden intervals.
    d.txtUpperY->setText("99");
    d.txtXmajor->setText("7");
    d.cmdSetup->click();
    // The text was 99 but its field was hidden when OK was pressed, so the block keeps its 1.
    EXPECT_EQ(xy.grfYMax, 1);
    EXPECT_EQ(xy.grfXMajor, 7);
}

// Just mode 1 opens unticked. Any other mode, even -1, counts as boundaries set by hand for the
// box, but its number must survive opening, Cancel and OK, because the box can't show which of
// them it was.
TEST(ModifyDialog, OtherScalingModesOpenTickedAndStayUntilTheUserClicks) {
    const struct { int figure, mode; } cases[] = {{1, 2}, {1, 3}, {1, -1}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "figure " << c.figure << " mode " << c.mode);
        Program program = MakeProgram();
        // The three dialogs below work on this same block in turn, so each one also relies on the
        // mode the one before it left.
        GrfFigure& block = program.data.defaults.figures[c.figure];
        block.grfIfAuto = c.mode;
        {
            ModifyDialog d(program, c.figure, Drawn(), 3);
            EXPECT_TRUE(d.chkIfAutoG->isChecked());
            d.cmdCancel->click();
            EXPECT_EQ(block.grfIfAuto, c.mode);
        }
        // OK with the box ticked stores the boundaries shown, and the mode stays.
        {
            ModifyDialog d(program, c.figure, Drawn(), 3);
            d.txtUpperY->setText("3");
            d.txtRmax->setText("4");
            d.cmdSetup->click();
            EXPECT_EQ(block.grfIfAuto, c.mode);
            // OK reads the field that belongs to the kind of figure: the x-y figure takes 3 from
            // the upper y, the polar one takes 4 from the radial maximum and keeps it in grfXMax.
            EXPECT_EQ(c.figure == 1 ? block.grfYMax : block.grfXMax, c.figure == 1 ? 3 : 4);
        }
        // The user's clicks set 1 and then 0.
        ModifyDialog d(program, c.figure, Drawn(), 3);
        // The box opens ticked, so the first click unticks it. After two clicks it is ticked
        // again, but the mode is now 0 and the former number is gone.
        d.chkIfAutoG->click();
        EXPECT_EQ(block.grfIfAuto, 1);
        d.chkIfAutoG->click();
        EXPECT_EQ(block.grfIfAuto, 0);
    }
}

TEST(ModifyDialog, OkWithoutEditsChangesNothing) {
    // Settings as the demo has them: an open grid with lengths of its own, ticks from the
    // bottom and left edges only.
    Program program = MakeProgram();
    PltSettings& s = program.data.plt;
    // These differ from the lengths a click on "Open" would store, 3 and 1.5 for x and 0.75 for
    // the minor y ticks. If OK wrote the grid without a click, the comparison below would show it.
    s.xMajorTickLen = 2, s.xMinorTickLen = 1, s.yMajorTickLen = 2, s.yMinorTickLen = 1;
    GrfFigure& xy = program.data.defaults.figures[1];
    xy.grfIfAuto = 2;
    // Copies taken before the dialog opens; s and xy refer to the tables it may change.
    const PltSettings settings = s;
    const GrfFigure block = xy;
    // The drawn boundaries equal those in the block, since OK stores what the fields show. With
    // the usual 12.5 for the upper y, an OK without edits would change the block.
    ModifyDialog d(program, 1, Drawn(1, -1, 0, 10), 3); // as drawn: y fixed, x scaled to 0 .. 10
    d.cmdSetup->click();
    EXPECT_TRUE(d.Accepted());
    EXPECT_EQ(s.showTopXTicks, settings.showTopXTicks);
    EXPECT_EQ(s.showRightYTicks, settings.showRightYTicks);
    EXPECT_EQ(s.showBottomXTicks, settings.showBottomXTicks);
    EXPECT_EQ(s.showLeftYTicks, settings.showLeftYTicks);
    for (const auto field : {&PltSettings::xMajorTickLen, &PltSettings::xMinorTickLen,
                             &PltSettings::yMajorTickLen, &PltSettings::yMinorTickLen})
        EXPECT_TRUE(SameFloat(s.*field, settings.*field));
    EXPECT_EQ(s.xMinorDivs, settings.xMinorDivs);
    EXPECT_EQ(s.yMinorDivs, settings.yMinorDivs);
    EXPECT_EQ(xy.grfIfAuto, 2);
    EXPECT_TRUE(SameFloat(xy.grfYMax, block.grfYMax));
    EXPECT_TRUE(SameFloat(xy.grfYMin, block.grfYMin));
    EXPECT_EQ(xy.grfXMajor, block.grfXMajor);
    EXPECT_EQ(xy.grfYMajor, block.grfYMajor);
}

TEST(ModifyDialog, PolarFigureOffersOnlyTheRadialMaximum) {
    Program program = MakeProgram();
    GrfFigure& polar = program.data.defaults.figures[2];
    ModifyDialog d(program, 2, Drawn(), 3);
    EXPECT_TRUE(d.chkIfAutoG->isChecked());
    EXPECT_TRUE(AllShown({d.txtRmax, d.lblRmax}, true));
    EXPECT_TRUE(AllShown(BoundaryGroup(d), false));
    EXPECT_EQ(d.txtRmax->text().toStdString(), " 1.5E+07");
    EXPECT_EQ(d.cmbLineCol->currentText().toStdString(), "Red");

    d.txtRmax->setText("8.25");
    // These fields are hidden for a polar figure. OK must not read them, or the 99 of the upper x
    // would land in the same grfXMax as the radial maximum.
    d.txtUpperX->setText("99");
    d.txtUpperY->setText("99");
    d.cmdSetup->click();
    EXPECT_EQ(polar.grfXMax, 8.25f);
    // The fixture leaves this field of the polar block at its initial 0.
    EXPECT_EQ(polar.grfYMax, 0);

    // The first dialog is done with the block, so the mode can be changed under it; the second
    // reads the mode when it is made.
    polar.grfIfAuto = 1;
    ModifyDialog automatic(program, 2, Drawn(), 3);
    EXPECT_FALSE(automatic.chkIfAutoG->isChecked());
    EXPECT_TRUE(AllShown({automatic.txtRmax, automatic.lblRmax}, false));
    automatic.chkIfAutoG->click();
    EXPECT_EQ(polar.grfIfAuto, 0);
    EXPECT_TRUE(AllShown({automatic.txtRmax, automatic.lblRmax}, true));
    EXPECT_TRUE(AllShown(BoundaryGroup(automatic), false));
}

// A click counts as a choice even on the option already selected. The y grid opens as open with a
// minor length of 1; clicking "Open" still stores 0.75 and turns on the ticks at the right.
// Without a click OK would leave both alone.
TEST(ModifyDialog, GridChoiceSetsTickLengthsAndOneSideFlag) {
    const struct {
        bool xOpen, yOpen;
        float xMajor, xMinor, yMajor, yMinor;
    } cases[] = {{true, true, 3, 1.5f, 2, 0.75f},
                 {true, false, 3, 1.5f, 100, 100},
                 {false, true, 100, 100, 2, 0.75f},
                 {false, false, 100, 100, 100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x open " << c.xOpen << ", y open " << c.yOpen);
        Program program = MakeProgram();
        PltSettings& s = program.data.plt;
        {
            ModifyDialog d(program, 1, Drawn(), 3);
            d.optXGrid[c.xOpen ? 0 : 1]->click();
            d.optYGrid[c.yOpen ? 0 : 1]->click();
            d.cmdSetup->click();
        }
        EXPECT_TRUE(SameFloat(s.xMajorTickLen, c.xMajor));
        EXPECT_TRUE(SameFloat(s.xMinorTickLen, c.xMinor));
        EXPECT_TRUE(SameFloat(s.yMajorTickLen, c.yMajor));
        EXPECT_TRUE(SameFloat(s.yMinorTickLen, c.yMinor));
        // The open choice also turns on the ticks at the far edge, the top or the right, and the
        // closed choice turns them off.
        EXPECT_EQ(s.showTopXTicks, c.xOpen ? 1 : 0);
        EXPECT_EQ(s.showRightYTicks, c.yOpen ? 1 : 0);
        EXPECT_EQ(s.showBottomXTicks, 1); // the edges with the numbers keep their ticks
        EXPECT_EQ(s.showLeftYTicks, 1);

        // A new dialog has to find the choice again from the lengths alone: 3 and 2 are below the
        // limit of a closed grid, 100 is above it.
        ModifyDialog again(program, 1, Drawn(), 3);
        EXPECT_TRUE(again.optXGrid[c.xOpen ? 0 : 1]->isChecked());
        EXPECT_TRUE(again.optYGrid[c.yOpen ? 0 : 1]->isChecked());
    }
}

TEST(ModifyDialog, ShowsAnAxisAsClosedFromTickLength99) {
    for (const float length : {98.99f, 99.0f, 100.0f}) {
        SCOPED_TRACE(length);
        Program program = MakeProgram();
        program.data.plt.xMajorTickLen = length;
        program.data.plt.yMajorTickLen = length;
        ModifyDialog d(program, 1, Drawn(), 3);
        // The limit itself is closed: 98.99 shows as open, 99 and 100 as closed.
        EXPECT_EQ(d.optXGrid[1]->isChecked(), length >= 99);
        EXPECT_EQ(d.optYGrid[1]->isChecked(), length >= 99);
    }
}

// The counts must fit 16 bits after rounding, so 32767.5 is refused because it becomes 32768.
// 1e400 is too large even for a double and must be refused like the others, not read as some other
// number. A boundary must fit a float, which 1e39 does not.
TEST(ModifyDialog, RefusesANumberItCannotStoreAndStaysOpen) {
    const struct {
        QLineEdit* ModifyDialog::*field;
        const char* text;
        const char* message;
    } cases[] = {
        {&ModifyDialog::txtYmajor, "32768",
         "Y axis major intervals must lie between -32768 and 32767."},
        {&ModifyDialog::txtXminor, "-32769",
         "X axis minor intervals must lie between -32768 and 32767."},
        {&ModifyDialog::txtYminor, "32767.5",
         "Y axis minor intervals must lie between -32768 and 32767."},
        {&ModifyDialog::txtXmajor, "1e400",
         "X axis major intervals must lie between -32768 and 32767."},
        {&ModifyDialog::txtUpperY, "1e39",
         "Upper Y boundary must lie between -3.4028235E+38 and 3.4028235E+38."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Program program = MakeProgram();
        ModifyDialog d(program, 1, Drawn(), 3);
        // Shown, so that the check for a dialog still open after the refusal means something.
        d.show();
        // Three valid edits beside the bad one. OK has to check all its numbers before it stores
        // the first, or some of these would already be in the tables when the message appears.
        d.txtLowerY->setText("-7");
        d.txtXmajor->setText("9");
        d.optXGrid[0]->click();
        QLineEdit* field = d.*c.field;
        // When the field under test is the x major count, this replaces the 9 typed above.
        field->setText(QString::fromLatin1(c.text));
        d.cmdSetup->click();

        // The click returns while the message is still open, so the box can be found here as a
        // child of the dialog and closed by hand below.
        auto* box = d.findChild<QMessageBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle().toStdString(), "CURVISTA");
        EXPECT_EQ(box->text().toStdString(), c.message);
        EXPECT_FALSE(d.Accepted());
        EXPECT_TRUE(d.isVisible());
        const GrfFigure& xy = program.data.defaults.figures[1];
        EXPECT_EQ(xy.grfYMin, -1); // nothing of OK is stored
        EXPECT_EQ(xy.grfXMajor, 5);
        EXPECT_EQ(program.data.plt.xMajorTickLen, 100);

        box->accept();
        field->setText("6");
        d.cmdSetup->click();
        EXPECT_TRUE(d.Accepted());
        // The -7 was typed before the refusal. The fields must keep their texts, so the user
        // corrects one number and need not type the rest again.
        EXPECT_EQ(xy.grfYMin, -7);
    }
}

TEST(ModifyDialog, HidesTheKeyEntriesOfTheLoadedLinesWithSymbols) {
    Program program = MakeProgram(); // symbols 1, 0, 14
    std::vector<int> hidden;
    ModifyDialog all(program, 1, Drawn(), 3, nullptr, [&](int entry) { hidden.push_back(entry); });
    EXPECT_EQ(hidden, std::vector<int>({0, 1}));

    // The page window's figure gives the lines.
    hidden.clear();
    ModifyDialog two(program, 1, Drawn(), 2, nullptr, [&](int entry) { hidden.push_back(entry); });
    EXPECT_EQ(hidden, std::vector<int>({0}));
    EXPECT_EQ(Items(two.cmbLineNo), Texts({" 1", " 2"}));
}

// Figure 3 is asked for, but there are blocks for 1 and 2. What needs a block is disabled or
// empty, while the grid choice still works because it belongs to the shared settings.
TEST(ModifyDialog, FigureWithoutABlockChangesOnlyTheSettingsOfAllFigures) {
    Program program = MakeProgram();
    ModifyDialog d(program, 3, Drawn(), 3);
    EXPECT_FALSE(d.chkIfAutoG->isEnabled());
    EXPECT_FALSE(d.chkIfAutoG->isChecked());
    EXPECT_EQ(d.cmbLineNo->count(), 0);
    EXPECT_FALSE(d.cmbLineCol->isEnabled());
    d.optYGrid[1]->click();
    d.cmdSetup->click();
    EXPECT_TRUE(d.Accepted());
    EXPECT_EQ(program.data.plt.yMajorTickLen, 100);
    // OK must not add a block for the figure that has none.
    EXPECT_EQ(program.data.defaults.figures.size(), 2);
}

} // namespace
} // namespace curvista
