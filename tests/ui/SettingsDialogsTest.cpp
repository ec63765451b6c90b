/*
 * Drives the settings and setup dialogs through child widgets found by object name, and checks
 * what OK or closing does to the settings behind them. A typical test reads demo settings, opens a
 * dialog on them, clicks and types, presses OK and compares the result with an expected copy.
 * Comparison goes through Dump, which turns the settings into text, so a change in a field the
 * test did not mean to touch shows up too. A first OK already alters the demo settings, so tests
 * of single edits start from Confirmed. The conversions between numbers and text are tested on
 * their own, ahead of the dialogs.
 */
#include "data/Config.h"
#include "data/DisplaySettings.h"
#include "ui/ConfigurationDialog.h"
#include "ui/DialogNumbers.h"
#include "ui/PlotSettingsDialog.h"
#include "ui/PolarSettingsDialog.h"
#include "ui/Twips.h"

#include "TestFiles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace curvista {
namespace {

// Looks through all descendants for both type and object name. A missing control throws, which
// gtest reports as a failure of the running test, so callers can use the reference without a null
// check.
template <class Control> Control& Find(QWidget& dialog, const char* name) {
    auto* control = dialog.findChild<Control*>(name);
    if (!control) throw std::runtime_error(std::string("no control ") + name);
    return *control;
}

// Goes through click() so that the box's clicked signal fires as it does for a user. A click
// toggles, hence the check first: a box already in the wanted state must be left alone.
void Tick(QWidget& dialog, const char* name, bool ticked) {
    auto& box = Find<QCheckBox>(dialog, name);
    if (box.isChecked() != ticked) box.click();
}

// Replaces the whole content at once, with no key events; the old text need not be cleared first.
void Type(QWidget& dialog, const char* name, const QString& text) {
    Find<QLineEdit>(dialog, name).setText(text);
}

QString Text(QWidget& dialog, const char* name) {
    return Find<QLineEdit>(dialog, name).text();
}

// Works on a dialog that was never shown, since click() needs no visible window. The visibility
// check only has force where the test called show() before.
void PressOk(QDialog& dialog) {
    Find<QPushButton>(dialog, "cmdSetup").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

// The names of the controls Tab reaches, starting at the one that has the focus on opening.
std::vector<std::string> TabOrder(QWidget& dialog) {
    // This is the child that last received setFocus, which Qt remembers even while the window is
    // hidden. Without one there is no starting point, and the empty list makes the comparison
    // fail.
    QWidget* first = dialog.focusWidget();
    if (!first) return {};
    std::vector<std::string> names;
    QWidget* widget = first;
    do {
        // The focus chain also runs through labels and the dialog itself, which Tab skips. Testing
        // the TabFocus bit lets StrongFocus and WheelFocus controls through as well, since both
        // contain it.
        if (widget->focusPolicy() & Qt::TabFocus)
            names.push_back(widget->objectName().toStdString());
        // The chain is a ring, so the walk ends on coming back to the first widget. The test
        // stands at the end of the loop because widget equals first at the start.
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return names;
}

void ExpectControlsInside(QWidget& dialog) {
    // Only direct children are taken, because geometry() is relative to the parent: a nested
    // control would be measured in other coordinates than the dialog's rect().
    for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(dialog.rect().contains(control->geometry()))
            << control->objectName().toStdString();
}

// Every field, one a line, so that comparing two dumps shows what changed.
std::ostream& operator<<(std::ostream& o, const LayoutPct& l) {
    return o << l.WidthPct << ' ' << l.HeightPct << ' ' << l.LeftPct << ' ' << l.TopPct;
}
std::ostream& operator<<(std::ostream& o, const ScreenTitleBox& b) {
    return o << b.show << ' ' << b.widthPct << ' ' << b.topPct << ' ' << b.leftPct << ' '
             << b.heightPct;
}
// Quotes around the font name make an empty name or a stray blank at its end visible in a dump.
std::ostream& operator<<(std::ostream& o, const PrintTitle& t) {
    return o << t.show << ' ' << t.xPct << ' ' << t.yPct << ' ' << t.fontSize << " '" << t.fontName
             << "'";
}
std::ostream& operator<<(std::ostream& o, const PlotterTitle& t) {
    return o << t.show << ' ' << t.xPct << ' ' << t.yPct << ' ' << t.charWidth;
}
std::ostream& operator<<(std::ostream& o, const PolarNumbersScreen& n) {
    return o << n.show << ' ' << n.leftOffsetPct << ' ' << n.topOffsetPct;
}
std::ostream& operator<<(std::ostream& o, const PolarNumbersPrint& n) {
    return o << n.show << ' ' << n.fontSize << ' ' << n.xOffsetPct << ' ' << n.yOffsetPct << " '"
             << n.fontName << "'";
}
std::ostream& operator<<(std::ostream& o, const PolarNumbersPlotter& n) {
    return o << n.show << ' ' << n.xOffsetPct << ' ' << n.charWidth << ' ' << n.yOffsetPct;
}
// Puts each title on a line of its own. The operators for the element types must stay above this
// template: lookup by argument type does not reach into the unnamed namespace, so only those
// already declared here are found.
template <class T> std::ostream& operator<<(std::ostream& o, const std::array<T, kTitleLines>& a) {
    for (const T& item : a)
        o << "\n  " << item;
    return o;
}

// One statement per field keeps every field's name in the dump.
#define DUMP(field) o << "\n" #field ": " << s.field

// The text stands in for an equality operator. A field added to the settings needs its own line
// here, or no test that compares dumps will notice a change in it. DUMP relies on the local names
// o and s.
std::string Dump(const PltSettings& s) {
    std::ostringstream o;
    // Nine significant digits are enough to tell any two different floats apart; the default of
    // six would let small changes pass as equal.
    o << std::setprecision(9);
    DUMP(pageWidthPct);
    DUMP(pageHeightPct);
    DUMP(pageCenterX);
    DUMP(pageCenterY);
    DUMP(pageLeftPct);
    DUMP(pageTopPct);
    DUMP(btnWidthPct);
    DUMP(btnHeightPct);
    DUMP(btnLeftPct);
    DUMP(btnBottomPct);
    DUMP(btnGapPct);
    DUMP(screenPageLayout);
    DUMP(screenPlotLayout);
    DUMP(pltScreenTitle);
    DUMP(xLabelScreenGapPct);
    DUMP(yLabelScreenGapPct);
    DUMP(keyGapPctScreen);
    DUMP(keyBoxPctScreen);
    DUMP(keyStepPctScreen);
    DUMP(pageFrameFlagA);
    DUMP(printerPageLayout);
    DUMP(printerPlotLayout);
    DUMP(pltPrinterTitle);
    DUMP(xLabelPrinterFontSize);
    DUMP(xLabelPrinterY);
    DUMP(xLabelPrinterFont);
    DUMP(yLabelPrinterFontSize);
    DUMP(yLabelPrinterGapPct);
    DUMP(yLabelPrinterFont);
    DUMP(keyTopPctPrinter);
    DUMP(keyLeftPctPrinter);
    DUMP(keyStepPctPrinter);
    DUMP(keyFontSizePrinter);
    DUMP(keyFontName);
    DUMP(symbolSize);
    DUMP(pageFrameFlagB);
    DUMP(plotterPageLayout);
    DUMP(plotterPlotLayout);
    DUMP(plotterUnused);
    DUMP(pltPlotterTitle);
    DUMP(xLabelPlotterCharWidth);
    DUMP(xLabelPlotterY);
    DUMP(yLabelPlotterCharWidth);
    DUMP(yLabelPlotterGapPct);
    DUMP(keyTopPctPlotter);
    DUMP(keyLeftPctPlotter);
    DUMP(keyStepPctPlotter);
    DUMP(keyFontSizePlotter);
    DUMP(showBottomXTicks);
    DUMP(showTopXTicks);
    DUMP(showLeftYTicks);
    DUMP(showRightYTicks);
    DUMP(xMajorTickLen);
    DUMP(xMinorTickLen);
    DUMP(yMajorTickLen);
    DUMP(yMinorTickLen);
    DUMP(xMinorDivs);
    DUMP(yMinorDivs);
    DUMP(plotterCharAspect);
    DUMP(plotterRotation);
    DUMP(symbolSkipping);
    DUMP(titleSentenceCase1);
    DUMP(titleSentenceCase2);
    DUMP(labelSentenceCase);
    return o.str();
}

// Same scheme as the x-y dump, with the same precision and the same need to list new fields.
std::string Dump(const PolSettings& s) {
    std::ostringstream o;
    o << std::setprecision(9);
    DUMP(polarRadialDivs);
    DUMP(polarAngularDivs);
    DUMP(polScreenTitle);
    DUMP(polScreenDivLabel);
    DUMP(polScreenNumbers);
    DUMP(polPrinterTitle);
    DUMP(polPrinterDivLabel);
    DUMP(polPrinterNumbers);
    DUMP(polPlotterTitle);
    DUMP(polPlotterDivLabel);
    DUMP(polPlotterNumbers);
    return o.str();
}

#undef DUMP

// Reads the demo settings anew on each call, so a test can alter its copy without affecting
// another.
PltSettings DemoPlt() {
    PltSettings s;
    ReadPltSettings(test::Demo("CONFIGW.PLT"), s);
    return s;
}

PolSettings DemoPol() {
    PolSettings s;
    ReadPolSettings(test::Demo("CONFIGW.POL"), s);
    return s;
}

// The demo settings as an OK without edits leaves them: every further OK without edits
// keeps them exactly.
template <class Dialog, class Settings> Settings Confirmed(Settings s) {
    // The dialog writes to the by-value parameter, so the caller's settings stay as they were and
    // the confirmed copy is returned.
    Dialog dialog(s);
    PressOk(dialog);
    return s;
}

// ---- number conversions ----

// The general layout of the shortest decimal (data/NumberLayout.h), in the digits of the type.
TEST(SettingsNumbersTest, NumberToTextWritesTheGeneralForm) {
    // A blank takes the place of the minus sign for values that are not negative, and negative
    // zero counts as such. The zero before the point is dropped, so -0.25 gives "-.25".
    struct Case {
        QString text, expected;
    };
    // The type decides when the exponent form starts: as a float, 12345678 is written "
    // 1.2345678E+07", while as a double it stays plain. Doubles of 15 digits are still plain and
    // 1e15, with 16, is not.
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : {
             Case{NumberToText(2), " 2"},
             Case{NumberToText(0), " 0"},
             Case{NumberToText(-5), "-5"},
             Case{NumberToText(-0.0f), " 0"},
             Case{NumberToText(-0.25f), "-.25"},
             Case{NumberToText(0.00001f), " 1E-05"},
             Case{NumberToText(1234567.0f), " 1234567"},
             Case{NumberToText(12345678.0f), " 1.2345678E+07"},
             Case{NumberToText(inf), " inf"},
             Case{NumberToText(-inf), "-inf"},
             Case{NumberToText(std::numeric_limits<float>::quiet_NaN()), " nan"},
             Case{NumberToText(0.1), " .1"},
             Case{NumberToText(12345678.0), " 12345678"},
             Case{NumberToText(123456789012345.0), " 123456789012345"},
             Case{NumberToText(1e15), " 1E+15"},
             Case{NumberToText(-2.5e-300), "-2.5E-300"},
         })
        EXPECT_EQ(c.text, c.expected);
}

// Reading stops at the first character that no longer fits, so "2.5.1" gives 2.5, and text without
// a number gives 0. An exponent may be marked D as well as E; one without digits is ignored, so
// "1e+" is 1. The sign must touch the number: "- 5" gives 0.
TEST(SettingsNumbersTest, TextToNumberReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Too large a number stops at the largest finite double rather than becoming infinity, and one
    // too small, such as 1e-400, becomes 0.
    const double max = std::numeric_limits<double>::max();
    for (const Case& c : {
             Case{" 12.5", 12.5},  Case{"\t 7", 7},    Case{"14pt", 14},     Case{"2.5.1", 2.5},
             Case{"-.5", -0.5},    Case{"+3", 3},      Case{"5.", 5},        Case{"1e3", 1000},
             Case{"1D2", 100},     Case{"2E-1x", 0.2}, Case{"1e", 1},        Case{"1e+", 1},
             Case{"", 0},          Case{"abc", 0},     Case{"-", 0},         Case{".", 0},
             Case{"- 5", 0},       Case{"1e400", max}, Case{"-1e400", -max}, Case{"1e-400", 0},
             Case{"3\xc2\xbd", 3},
         })
        EXPECT_EQ(TextToNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, while 2.51 is past the half and
// gives 3. Values outside -32768 to 32767 stop at the nearer end and do not wrap: 40000 gives
// 32767.
TEST(SettingsNumbersTest, IntegersRoundHalvesToEvenAndStayIn16Bits) {
    struct Case {
        const char* text;
        int expected;
    };
    for (const Case& c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"-2.5", -2}, Case{"2.51", 3},
                          Case{"32767.4", 32767}, Case{"40000", 32767}, Case{"-32768", -32768},
                          Case{"-1e9", -32768}, Case{"1e400", 32767}, Case{"7x", 7}})
        EXPECT_EQ(TextToInt16(c.text), c.expected) << c.text;
}

TEST(SettingsNumbersTest, SinglesStayInTheSingleRangeAndReadBackFromTheirText) {
    const float max = std::numeric_limits<float>::max();
    // 1e39 is a valid double but lies beyond the largest float, about 3.4e38, so it has to be
    // limited after reading.
    EXPECT_EQ(TextToSingle("1e39"), max);
    EXPECT_EQ(TextToSingle("-1e39"), -max);
    EXPECT_EQ(TextToSingle("0.1"), 0.1f);
    // A confirmed dialog keeps its sizes only if every single survives its own text.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 0xffffu) {
        // Reads each bit pattern as a float, with both signs. The patterns run from the smallest
        // subnormal to just below 0x7f800000, which is infinity, in about 32,600 samples. The odd
        // step varies the low bits too; a step of 0x10000 would leave them the same in each
        // sample.
        for (const float value : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)})
            ASSERT_EQ(TextToSingle(NumberToText(value)), value)
                << NumberToText(value).toStdString();
    }
}

// ---- behaviour both settings dialogs share ----

template <class Settings> struct ShowBox {
    // Object name of the check box, by which Find looks it up.
    const char* name;
    const char* caption;
    // Yields a reference to the setting, so one function serves both to store the starting value
    // and to build the expected one. A pointer to member would not do, as many of these settings
    // sit inside an array element.
    int& (*setting)(Settings&);
    // The value that a ticked box stands for: 1 for most boxes, 2 for some. A stored value that is
    // neither this nor 0 opens the box cleared.
    int ticked;
};

// Each box opens ticked exactly when its setting holds the box's value; OK stores that value
// when ticked and 0 when cleared, and touches no other setting.
template <class Dialog, class Settings>
void ExpectShowBoxes(const Settings& base, const std::vector<ShowBox<Settings>>& boxes) {
    // Precondition: base must be settings that an unedited OK keeps exactly, as Confirmed returns
    // them. Otherwise the dumps would differ in fields that have nothing to do with the box.
    for (const ShowBox<Settings>& box : boxes) {
        SCOPED_TRACE(box.name);
        for (const int stored : {0, 1, 2}) {
            for (const bool tick : {false, true}) {
                // A new copy and a new dialog for each of the six combinations keep one round's
                // result out of the next.
                Settings s = base;
                box.setting(s) = stored;
                Dialog dialog(s);
                const auto& check = Find<QCheckBox>(dialog, box.name);
                EXPECT_EQ(check.text(), box.caption);
                EXPECT_EQ(check.isChecked(), stored == box.ticked) << "stored " << stored;
                Tick(dialog, box.name, tick);
                PressOk(dialog);
                // Built from base, not from s, so that side effects of OK show up. For a box with
                // ticked 2 and a stored 1, the box opens cleared; left so, OK turns the 1 into 0,
                // and ticked, into 2.
                Settings expected = base;
                box.setting(expected) = tick ? box.ticked : 0;
                EXPECT_EQ(Dump(s), Dump(expected)) << "stored " << stored << ", ticked " << tick;
            }
        }
    }
}

// Ticks or clears every check box and types into every text box.
void EditEverything(QDialog& dialog) {
    // A click flips each box whatever its state, so all of them end up different from how they
    // opened.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        box->click();
    // "77" is usable in number boxes and in the font box alike, and differs from the values the
    // demo settings show there.
    for (QLineEdit* text : dialog.findChildren<QLineEdit*>())
        text->setText("77");
}

// Dialog has to be named by the caller; Settings is deduced from the argument.
template <class Dialog, class Settings> void ExpectClosingKeepsSettings(const Settings& original) {
    struct Closer {
        const char* how;
        std::function<void(QDialog&)> close;
    };
    const Closer closers[] = {
        {"window frame", [](QDialog& dialog) { dialog.close(); }},
        {"Escape",
         [](QDialog& dialog) {
             // QDialog itself turns Escape into reject(). sendEvent delivers the key before it
             // returns, so no event loop is needed and the checks can follow at once.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&dialog, &escape);
         }},
    };
    for (const Closer& closer : closers) {
        Settings s = original;
        Dialog dialog(s);
        // The dialog must be visible first, or the check that closing hides it would hold from the
        // start.
        dialog.show();
        EditEverything(dialog);
        closer.close(dialog);
        EXPECT_FALSE(dialog.isVisible()) << closer.how;
        // Rejected is also the result a dialog has before it finishes, so this mainly shows that
        // closing was not taken as OK.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << closer.how;
        EXPECT_EQ(Dump(s), Dump(original)) << closer.how;
    }
    Settings s = original; // the same edits confirmed do change the settings
    Dialog dialog(s);
    EditEverything(dialog);
    PressOk(dialog);
    // Gives the loop above its meaning: if the edits had no effect at all, its dumps would match
    // whether or not closing discarded them.
    EXPECT_NE(Dump(s), Dump(original));
}

void ExpectSetupWindow(QDialog& dialog, const char* caption) {
    EXPECT_EQ(dialog.windowTitle(), caption);
    // A twip is 1/1440 inch, so at 96 pixels to the inch this size comes to 450 by 372 pixels.
    EXPECT_EQ(dialog.size(), QSize(TwipsToPixelsX(6750), TwipsToPixelsY(5580)));
    // Equal limits mean that the user cannot resize the window, so controls placed inside it stay
    // inside.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    ExpectControlsInside(dialog);
}

// ---- x-y settings ----

using PltBox = ShowBox<PltSettings>;

TEST(SettingsPltTest, ShowBoxesStandForTheirValue) {
    // The lambdas capture nothing and so convert to plain function pointers. Their int& return
    // type must be spelled out, since a deduced type would be int, a copy. Two boxes stand for 2:
    // the caption title on screen and the printed x axis title. chkKey is absent because it has no
    // setting.
    const std::vector<PltBox> boxes = {
        {"chkBXTick", "Bot X tick", [](PltSettings& s) -> int& { return s.showBottomXTicks; }, 1},
        {"chkTXTick", "Top X tick", [](PltSettings& s) -> int& { return s.showTopXTicks; }, 1},
        {"chkLYTick", "Left Y tick", [](PltSettings& s) -> int& { return s.showLeftYTicks; }, 1},
        {"chkRYTick", "Right Y tick", [](PltSettings& s) -> int& { return s.showRightYTicks; }, 1},
        {"chkTopTit", "Top Title",
         [](PltSettings& s) -> int& { return s.pltScreenTitle[TopTitle].show; }, 1},
        {"chkBotTit", "Caption Title",
         [](PltSettings& s) -> int& { return s.pltScreenTitle[BottomTitle].show; }, 2},
        {"chkLegend", "Legend",
         [](PltSettings& s) -> int& { return s.pltScreenTitle[LegendTitle].show; }, 1},
        {"chkXaxisT", "X axis Title",
         [](PltSettings& s) -> int& { return s.pltScreenTitle[XAxisTitle].show; }, 1},
        {"chkYaxisT", "Y axis Title",
         [](PltSettings& s) -> int& { return s.pltScreenTitle[YAxisTitle].show; }, 1},
        {"chkTopTitP", "Top Title",
         [](PltSettings& s) -> int& { return s.pltPrinterTitle[TopTitle].show; }, 1},
        {"chkBotTitP", "Bottom Title",
         [](PltSettings& s) -> int& { return s.pltPrinterTitle[BottomTitle].show; }, 1},
        {"chkLegendP", "Legend",
         [](PltSettings& s) -> int& { return s.pltPrinterTitle[LegendTitle].show; }, 1},
        {"chkXaxisTP", "X axis Title",
         [](PltSettings& s) -> int& { return s.pltPrinterTitle[XAxisTitle].show; }, 2},
        {"chkYaxisTP", "Y axis Title",
         [](PltSettings& s) -> int& { return s.pltPrinterTitle[YAxisTitle].show; }, 1},
        {"chkContain", "Container Box", [](PltSettings& s) -> int& { return s.pageFrameFlagA; }, 1},
    };
    // The raw demo settings would not do as a base: OK drops their bottom title value 1 and
    // replaces fonts, which would show up as a difference for each box.
    ExpectShowBoxes<PlotSettingsDialog>(Confirmed<PlotSettingsDialog>(DemoPlt()), boxes);
}

TEST(SettingsPltTest, OkWithoutEditsDropsUnshownValuesAndGivesOneFontToAllPrintedTexts) {
    const PltSettings demo = DemoPlt();
    // These two checks pin down what the demo must contain. If it already held the values expected
    // after OK, the test would pass without proving anything, so it stops here instead.
    ASSERT_EQ(demo.pltScreenTitle[BottomTitle].show, 1); // a box in the page, not the caption
    ASSERT_EQ(demo.keyFontName, "Courier New");
    PltSettings s = demo;
    PlotSettingsDialog dialog(s);
    Tick(dialog, "chkKey", true); // bound to nothing
    PressOk(dialog);

    // Lists all that OK may change. The bottom title's 1 is not the 2 its box stands for, so the
    // box opens cleared and stores 0. The ticked symbol key adds no line here, so the test fails
    // if that box starts to store something.
    PltSettings expected = demo;
    expected.pltScreenTitle[BottomTitle].show = 0;
    for (PrintTitle& title : expected.pltPrinterTitle)
        title.fontName = "Arial";
    // One text box supplies the font for the titles, both axis labels and the key, so the key's
    // Courier New is lost even though nobody edited it.
    expected.xLabelPrinterFont = expected.yLabelPrinterFont = expected.keyFontName = "Arial";
    EXPECT_EQ(Dump(s), Dump(expected));
}

TEST(SettingsPltTest, TextBoxesRoundTrip) {
    const PltSettings base = Confirmed<PlotSettingsDialog>(DemoPlt());
    PltSettings s = base;
    PlotSettingsDialog dialog(s);
    // Numbers appear as NumberToText writes them: the minus sign fills the place that is blank in
    // " 14".
    EXPECT_EQ(Text(dialog, "txtSkipping"), "-1");
    EXPECT_EQ(Text(dialog, "txtFSTop"), " 14");
    EXPECT_EQ(Text(dialog, "txtFSBot"), " 12");
    EXPECT_EQ(Text(dialog, "txtFSLegend"), " 11");
    EXPECT_EQ(Text(dialog, "txtFSX"), " 11");
    EXPECT_EQ(Text(dialog, "txtFSY"), " 10");
    EXPECT_EQ(Text(dialog, "txtFSKey"), " 9");
    EXPECT_EQ(Text(dialog, "txtFont"), "Arial");

    // The typed texts cover different ways to write a number: leading blanks, a unit after it, an
    // exponent, and no number at all.
    Type(dialog, "txtSkipping", " 3");
    Type(dialog, "txtFSTop", "9.5");
    Type(dialog, "txtFSBot", "  13");
    Type(dialog, "txtFSLegend", "12pt");
    Type(dialog, "txtFSX", "abc");
    Type(dialog, "txtFSY", "1e1");
    Type(dialog, "txtFSKey", "8.25");
    Type(dialog, "txtFont", "Courier New, Bold");
    PressOk(dialog);

    PltSettings expected = base;
    expected.symbolSkipping = 3;
    auto& printer = expected.pltPrinterTitle;
    printer[TopTitle].fontSize = 9.5f;
    printer[BottomTitle].fontSize = 13;
    printer[LegendTitle].fontSize = 12;
    // "abc" holds no number and is stored as 0; the old size is not kept.
    printer[XAxisTitle].fontSize = 0;
    printer[YAxisTitle].fontSize = 10;
    expected.keyFontSizePrinter = 8.25f;
    for (PrintTitle& title : printer)
        title.fontName = "Courier New, Bold";
    expected.xLabelPrinterFont = expected.yLabelPrinterFont = expected.keyFontName =
        "Courier New, Bold";
    EXPECT_EQ(Dump(s), Dump(expected));

    // A second dialog shows what was stored, not what was typed: "abc" comes back as " 0" and
    // "9.5" gains its leading blank. The font name is plain text and keeps its comma.
    PlotSettingsDialog again(s);
    EXPECT_EQ(Text(again, "txtSkipping"), " 3");
    EXPECT_EQ(Text(again, "txtFSTop"), " 9.5");
    EXPECT_EQ(Text(again, "txtFSX"), " 0");
    EXPECT_EQ(Text(again, "txtFSKey"), " 8.25");
    EXPECT_EQ(Text(again, "txtFont"), "Courier New, Bold");
}

TEST(SettingsPltTest, SkippingStopsAtAutomatic) {
    struct Case {
        const char* text;
        int expected;
    };
    // Rounding to an integer comes into play as well as the lower limit: -1.4 rounds to -1, while
    // -1.6 rounds to -2 and is raised to -1. The upper end is that of 16 bits, so 99999 gives
    // 32767.
    for (const Case& c : {Case{"-5", -1}, Case{"-1", -1}, Case{"-1.4", -1}, Case{"-1.6", -1},
                          Case{"-99999", -1}, Case{"0", 0}, Case{" 7", 7}, Case{"2.5", 2},
                          Case{"3.5", 4}, Case{"abc", 0}, Case{"", 0}, Case{"99999", 32767}}) {
        PltSettings s = DemoPlt();
        PlotSettingsDialog dialog(s);
        Type(dialog, "txtSkipping", c.text);
        PressOk(dialog);
        EXPECT_EQ(s.symbolSkipping, c.expected) << c.text;
    }
}

// A font name of code page 1252 bytes is shown as its characters and stays those bytes when
// OK leaves it as it was; a name typed in is UTF-8.
TEST(SettingsPltTest, FontBoxDecodesCodePage1252Names) {
    // In code page 1252 these bytes are Ä, an en dash and the euro sign. They are not valid UTF-8,
    // as a blank follows \xC4 where a continuation byte would have to stand.
    const std::string name = "Schrift \xC4 \x96 \x80";
    const struct {
        QString typed;
        std::string stored;
    } cases[] = {{QString::fromUtf8("Schrift Ä – €"), name}, {QString::fromUtf8("Ä"), "\xC3\x84"}};
    for (const auto& c : cases) {
        PltSettings s = DemoPlt();
        // Only the top title gets the name, and the font box shows it, so that title is where the
        // box takes its text from.
        s.pltPrinterTitle[TopTitle].fontName = name;
        PlotSettingsDialog dialog(s);
        EXPECT_EQ(Text(dialog, "txtFont"), QString::fromUtf8("Schrift Ä – €"));
        // The first case sets the very text the box already shows, which must bring back the
        // original bytes. The second sets a new name, whose Ä is stored as the two bytes C3 84.
        Type(dialog, "txtFont", c.typed);
        PressOk(dialog);
        // The bottom title and the key font never held this name before, so finding it there
        // proves that OK passed it on.
        EXPECT_EQ(s.pltPrinterTitle[BottomTitle].fontName, c.stored);
        EXPECT_EQ(s.keyFontName, c.stored);
    }
}

TEST(SettingsPltTest, ClosingWithoutOkChangesNothing) {
    ExpectClosingKeepsSettings<PlotSettingsDialog>(DemoPlt());
}

TEST(SettingsPltTest, WindowAndTabOrder) {
    PltSettings s = DemoPlt();
    PlotSettingsDialog dialog(s);
    ExpectSetupWindow(dialog, "SETUP (CONFIGW.PLT)");
    EXPECT_EQ(Find<QPushButton>(dialog, "cmdSetup").text(), "OK");
    EXPECT_EQ(Find<QCheckBox>(dialog, "chkKey").text(), "Symbol Key");
    // The OK button has the focus on opening and so comes first. A control that is missing, added
    // or moved in the Tab order makes the lists differ, so a change to the dialog's layout may
    // need a change here.
    const std::vector<std::string> order = {
        "cmdSetup",    "chkBXTick",   "chkTXTick",  "chkLYTick",  "chkRYTick",
        "txtSkipping", "chkTopTit",   "chkBotTit",  "chkLegend",  "chkXaxisT",
        "chkYaxisT",   "chkTopTitP",  "chkBotTitP", "chkLegendP", "chkXaxisTP",
        "chkYaxisTP",  "chkKey",      "chkContain", "txtFont",    "txtFSTop",
        "txtFSBot",    "txtFSLegend", "txtFSX",     "txtFSY",     "txtFSKey"};
    EXPECT_EQ(TabOrder(dialog), order);
}

// ---- polar settings ----

using PolBox = ShowBox<PolSettings>;

TEST(SettingsPolTest, ShowBoxesStandForTheirValue) {
    // The polar dialog reuses the x-y title indices: YAxisTitle holds the radial title and
    // XAxisTitle the angular one. As with the x-y settings, the printed XAxisTitle is the one
    // whose box stands for 2.
    const std::vector<PolBox> boxes = {
        {"chkTopTit", "Top Title",
         [](PolSettings& s) -> int& { return s.polScreenTitle[TopTitle].show; }, 1},
        {"chkLegend", "Legend",
         [](PolSettings& s) -> int& { return s.polScreenTitle[LegendTitle].show; }, 1},
        {"chkRaxisT", "R axis Title",
         [](PolSettings& s) -> int& { return s.polScreenTitle[YAxisTitle].show; }, 1},
        {"chkAaxisT", "Ang. axis Title",
         [](PolSettings& s) -> int& { return s.polScreenTitle[XAxisTitle].show; }, 1},
        {"chkTopTitP", "Top Title",
         [](PolSettings& s) -> int& { return s.polPrinterTitle[TopTitle].show; }, 1},
        {"chkBotTitP", "Bottom Title",
         [](PolSettings& s) -> int& { return s.polPrinterTitle[BottomTitle].show; }, 1},
        {"chkLegendP", "Legend",
         [](PolSettings& s) -> int& { return s.polPrinterTitle[LegendTitle].show; }, 1},
        {"chkRaxisTP", "R axis Title",
         [](PolSettings& s) -> int& { return s.polPrinterTitle[YAxisTitle].show; }, 1},
        {"chkAaxisTP", "Ang. axis Title",
         [](PolSettings& s) -> int& { return s.polPrinterTitle[XAxisTitle].show; }, 2},
    };
    // Confirmed is needed here too, because the first OK replaces the fonts of the demo settings.
    ExpectShowBoxes<PolarSettingsDialog>(Confirmed<PolarSettingsDialog>(DemoPol()), boxes);
}

TEST(SettingsPolTest, OkWithoutEditsGivesOneFontToAllPrintedTexts) {
    const PolSettings demo = DemoPol();
    // Makes sure there is a font for OK to replace; with Arial already in place the test would
    // show nothing.
    ASSERT_EQ(demo.polPrinterNumbers.fontName, "Courier New");
    PolSettings s = demo;
    PolarSettingsDialog dialog(s);
    PressOk(dialog);

    // Only fonts differ here: unlike in the x-y test, no show value of the demo is dropped.
    PolSettings expected = demo;
    for (PrintTitle& title : expected.polPrinterTitle)
        title.fontName = "Arial";
    expected.polPrinterDivLabel.fontName = expected.polPrinterNumbers.fontName = "Arial";
    EXPECT_EQ(Dump(s), Dump(expected));
}

TEST(SettingsPolTest, TextBoxesRoundTrip) {
    const PolSettings base = Confirmed<PolarSettingsDialog>(DemoPol());
    PolSettings s = base;
    PolarSettingsDialog dialog(s);
    EXPECT_EQ(Text(dialog, "txtRdivs"), " 4");
    EXPECT_EQ(Text(dialog, "txtAdivs"), " 12");
    EXPECT_EQ(Text(dialog, "txtFSTop"), " 14");
    EXPECT_EQ(Text(dialog, "txtFSBot"), " 12");
    EXPECT_EQ(Text(dialog, "txtFSLegend"), " 11");
    EXPECT_EQ(Text(dialog, "txtFSR"), " 10");
    EXPECT_EQ(Text(dialog, "txtFSA"), " 11");
    EXPECT_EQ(Text(dialog, "txtFont"), "Arial");

    Type(dialog, "txtRdivs", "6");
    Type(dialog, "txtAdivs", " 8");
    Type(dialog, "txtFSTop", "16.5");
    // No number in the text, so the size becomes 0.
    Type(dialog, "txtFSBot", "x");
    Type(dialog, "txtFSLegend", "9");
    Type(dialog, "txtFSR", "7.75");
    // Sizes have no lower limit at zero; -3 is stored and shown again as typed.
    Type(dialog, "txtFSA", "-3");
    Type(dialog, "txtFont", "Times New Roman");
    PressOk(dialog);

    PolSettings expected = base;
    expected.polarRadialDivs = 6;
    expected.polarAngularDivs = 8;
    auto& printer = expected.polPrinterTitle;
    printer[TopTitle].fontSize = 16.5f;
    printer[BottomTitle].fontSize = 0;
    printer[LegendTitle].fontSize = 9;
    // The radial size belongs to YAxisTitle and the angular one to XAxisTitle, matching the show
    // boxes.
    printer[YAxisTitle].fontSize = 7.75f;
    printer[XAxisTitle].fontSize = -3;
    for (PrintTitle& title : printer)
        title.fontName = "Times New Roman";
    expected.polPrinterDivLabel.fontName = expected.polPrinterNumbers.fontName = "Times New Roman";
    EXPECT_EQ(Dump(s), Dump(expected));

    PolarSettingsDialog again(s);
    EXPECT_EQ(Text(again, "txtRdivs"), " 6");
    EXPECT_EQ(Text(again, "txtFSA"), "-3");
    EXPECT_EQ(Text(again, "txtFont"), "Times New Roman");
}

TEST(SettingsPolTest, DivisionsTakeTheNearest16BitInteger) {
    struct Case {
        const char* text;
        int expected;
    };
    struct Box {
        const char* name;
        // The division counts are direct members, so a pointer to member is enough here, unlike in
        // ShowBox.
        int PolSettings::*setting;
    };
    for (const Box& box : {Box{"txtRdivs", &PolSettings::polarRadialDivs},
                           Box{"txtAdivs", &PolSettings::polarAngularDivs}}) {
        // There is no stop at -1 as for the skipping box: -5 stays -5, and only the 16-bit ends
        // limit the value, so -40000 gives -32768.
        for (const Case& c : {Case{"-5", -5}, Case{"2.5", 2}, Case{"3.5", 4}, Case{"abc", 0},
                              Case{"40000", 32767}, Case{"-40000", -32768}}) {
            PolSettings s = DemoPol();
            PolarSettingsDialog dialog(s);
            Type(dialog, box.name, c.text);
            PressOk(dialog);
            EXPECT_EQ(s.*box.setting, c.expected) << box.name << " " << c.text;
        }
    }
}

TEST(SettingsPolTest, ClosingWithoutOkChangesNothing) {
    ExpectClosingKeepsSettings<PolarSettingsDialog>(DemoPol());
}

TEST(SettingsPolTest, WindowAndTabOrder) {
    PolSettings s = DemoPol();
    PolarSettingsDialog dialog(s);
    ExpectSetupWindow(dialog, "SETUP (CONFIGW.POL)");
    // Starts at the OK button again, followed by the two division boxes, the show boxes, and the
    // font with its sizes.
    const std::vector<std::string> order = {
        "cmdSetup",  "txtRdivs",   "txtAdivs",   "chkTopTit",   "chkLegend",  "chkRaxisT",
        "chkAaxisT", "chkTopTitP", "chkBotTitP", "chkLegendP",  "chkRaxisTP", "chkAaxisTP",
        "txtFont",   "txtFSTop",   "txtFSBot",   "txtFSLegend", "txtFSR",     "txtFSA"};
    EXPECT_EQ(TabOrder(dialog), order);
}

// ---- setup ----

TEST(SettingsSetupTest, ShowsWhereTheConfigurationPointsAndOkCloses) {
    // The file name holds Ä as the single code page 1252 byte C4, and the label must show it as
    // that character. The S after the escape is no hexadecimal digit, so the escape ends there.
    // The run directory keeps its forward slash.
    const Paths paths{"C:\\DATA\\M\xC4SS.PLT", "runs/b"};
    ConfigurationDialog dialog(paths);
    ExpectSetupWindow(dialog, "SETUP (CONFIG.DAT)");
    EXPECT_EQ(Find<QLabel>(dialog, "Label1").text(), "Plot File Name:");
    EXPECT_EQ(Find<QLabel>(dialog, "Label2").text(), "Run dir (GRFDEF.PAR):");
    EXPECT_EQ(Find<QLabel>(dialog, "lblFile").text(),
              QString::fromUtf8("C:\\DATA\\M\xC3\x84SS.PLT"));
    EXPECT_EQ(Find<QLabel>(dialog, "lblRun").text(), "runs/b");
    // Labels take no focus, so OK is the only stop for Tab.
    EXPECT_EQ(TabOrder(dialog), std::vector<std::string>{"cmdSetup"});
    // Shown first, so that PressOk really tests that OK closes the window.
    dialog.show();
    PressOk(dialog);
}

} // namespace
} // namespace curvista
