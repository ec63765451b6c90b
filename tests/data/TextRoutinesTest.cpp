/*
 * Checks the in-place text conversions one by one, then PrepareFigureTexts, which applies them to
 * a figure's titles and key texts as the settings ask. The conversions run over pairs of input and
 * expected output, and the last test also confirms that the source figure and defaults are left
 * unchanged.
 */
#include "data/TextRoutines.h"
#include "data/FigureTexts.h"

#include <gtest/gtest.h>

namespace curvista {
namespace {

struct TextCase {
    std::string in, out;
};

TEST(TextRoutinesTest, TrimLeadingBlanks) {
    // Text made up only of blanks is left as it is, and a tab does not count as a blank, so "\t A"
    // keeps both characters.
    for (const TextCase& c : {TextCase{"   ", "   "}, TextCase{"  A B", "A B"}, TextCase{"", ""},
                              TextCase{"\t A", "\t A"}, TextCase{"A  ", "A  "}}) {
        std::string text = c.in;
        TrimLeadingBlanks(text);
        EXPECT_EQ(text, c.out) << '[' << c.in << ']';
    }
}

TEST(TextRoutinesTest, UpperCaseAscii) {
    // Bytes outside ASCII must pass through unchanged, both a lone \xe9 and the UTF-8 pair
    // \xc3\xa9, while the t between them is raised.
    std::string text = "dummy plot 7 \xe9t\xc3\xa9";
    UpperCaseAscii(text);
    EXPECT_EQ(text, "DUMMY PLOT 7 \xe9T\xc3\xa9");
}

TEST(TextRoutinesTest, SentenceCase) {
    // The first character is kept and the rest lowered, whatever the first one is. After a leading
    // blank, digit or hyphen no capital is left.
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
    // Fewer than the three lines in the defaults, so the third key text must come back empty.
    fig.lineCount = 2;

    PltSettings settings;
    settings.titleSentenceCase1 = 1;
    settings.labelSentenceCase = 1;
    const FigureTexts texts = PrepareFigureTexts(2, fig, defaults, settings);
    EXPECT_TRUE(DrawnAsPolar(2, defaults));
    EXPECT_EQ(texts.titles[TopTitle], "TOP");
    EXPECT_EQ(texts.titles[YAxisTitle], "Pressure ratio");
    EXPECT_EQ(texts.titles[XAxisTitle], "MASS FLOW");
    EXPECT_EQ(texts.Key(1), "Speed 100%");
    EXPECT_EQ(texts.Key(2), "");
    EXPECT_EQ(texts.Key(3), ""); // beyond the figure's lines
    // The defaults and the figure stay as read.
    EXPECT_EQ(defaults.Line(1, 2).grfLineLabel, "SPEED 100%");
    EXPECT_EQ(fig.figYTitle, "PRESSURE RATIO");

    settings.titleSentenceCase2 = 1;
    // The defaults hold nothing for figure 5, so it has no key texts and is not polar, yet its
    // titles are still converted.
    const FigureTexts noBlock = PrepareFigureTexts(5, fig, defaults, settings);
    EXPECT_FALSE(DrawnAsPolar(5, defaults));
    EXPECT_EQ(noBlock.titles[XAxisTitle], "Mass flow");
    EXPECT_EQ(noBlock.Key(1), "");
}

} // namespace
} // namespace curvista
