#include "data/TextRoutines.h"
#include "data/FigureTexts.h"

#include <gtest/gtest.h>

namespace curvista {
namespace {

struct TextCase {
    std::string in, out;
};

TEST(TextRoutinesTest, TrimLeadingBlanks) {
    for (const TextCase& c : {TextCase{"   ", "   "}, TextCase{"  A B", "A B"}, TextCase{"", ""},
                              TextCase{"\t A", "\t A"}, TextCase{"A  ", "A  "}}) {
        std::string text = c.in;
        TrimLeadingBlanks(text);
        EXPECT_EQ(text, c.out) << '[' << c.in << ']';
    }
}

TEST(TextRoutinesTest, UpperCaseAscii) {
    std::string text = "dummy plot 7 \xe9t\xc3\xa9";
    UpperCaseAscii(text);
    EXPECT_EQ(text, "DUMMY PLOT 7 \xe9T\xc3\xa9");
}

TEST(TextRoutinesTest, SentenceCase) {
    for (const TextCase& c :
         {TextCase{"PRESSURE RATIO P2/P1", "Pressure ratio p2/p1"},
          TextCase{" CORRECTED FLOW", " corrected flow"}, TextCase{"2ND STAGE", "2nd stage"},
          TextCase{"-DELTA", "-delta"}, TextCase{"", ""}}) {
        std::string text = c.in;
        SentenceCase(text);
        EXPECT_EQ(text, c.out) << '[' << c.in << ']';
    }
}

TEST(PrepareFigureTextsTest, ConvertsTheAxisTitlesAndKeyTextsAsSet) {
    GraphicsDefaults defaults;
    defaults.grfMaxLines = 3;
    defaults.figures.resize(2);
    defaults.figures[2].grfPolar = 1;
    defaults.figures[2].lines = {GrfLine{0, 0, 0, "SPEED 100%"}, GrfLine{0, 0, 0, ""},
                                 GrfLine{0, 0, 0, "NOT LOADED"}};
    LoadedFigure fig;
    fig.figTopTitle = "TOP";
    fig.figYTitle = "PRESSURE RATIO";
    fig.figXTitle = "MASS FLOW";
    fig.lineCount = 2;

    PltSettings settings;
    settings.titleSentenceCase1 = 1;
    settings.labelSentenceCase = 1;
    int currentIsPolar = -1;
    PrepareFigureTexts(2, fig, defaults, settings, currentIsPolar);
    EXPECT_EQ(currentIsPolar, 1);
    EXPECT_EQ(fig.figTopTitle, "TOP");
    EXPECT_EQ(fig.figYTitle, "Pressure ratio");
    EXPECT_EQ(fig.figXTitle, "MASS FLOW");
    EXPECT_EQ(defaults.Line(1, 2).grfLineLabel, "Speed 100%");
    EXPECT_EQ(defaults.Line(2, 2).grfLineLabel, "");
    EXPECT_EQ(defaults.Line(3, 2).grfLineLabel, "NOT LOADED");

    settings.titleSentenceCase2 = 1;
    PrepareFigureTexts(5, fig, defaults, settings, currentIsPolar); // no block for figure 5
    EXPECT_EQ(currentIsPolar, 0);
    EXPECT_EQ(fig.figXTitle, "Mass flow");
}

} // namespace
} // namespace curvista
