// The edits kept of a plot file's figures laid over what the files say: what applies, what is
// kept for later and what is dropped, and what the user is told.
#include "app/PlotFileEdits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace curvista {
namespace {

// A directory of figures described as "x3" (a figure of 3 lines) or "d3" (a dummy of 3).
PlotDirectory Directory(const std::vector<std::string>& figures) {
    PlotDirectory d;
    for (const std::string& figure : figures) {
        ++d.figCount;
        d.figIsDummy.push_back(figure[0] == 'd' ? 1 : 0);
        d.figLineCount.push_back(std::stoi(figure.substr(1)));
    }
    return d;
}

// Blocks of three rows each (colour 1, solid, symbol 1, key texts "a", "b", "c"), x from 0 to 1.
GraphicsDefaults Defaults(int blocks) {
    GraphicsDefaults defaults;
    defaults.grfMaxLines = 4;
    for (int f = 1; f <= blocks; ++f) {
        GrfFigure block;
        block.grfXMax = block.grfYMax = 1;
        block.grfXMajor = block.grfYMajor = 5;
        block.grfLineCount = 3;
        block.lines = {{1, 0, 1, "a"}, {1, 0, 1, "b"}, {1, 0, 1, "c"}};
        defaults.figures.push_back(block);
    }
    return defaults;
}

// Figure 2 with its top title and the key texts of lines 1 and 3 edited, and its block
// changed: x up to 42, line 3 red.
FigureRecord Edited() {
    FigureRecord record;
    record.lines = 3;
    record.texts.titles[TopTitle] = QStringLiteral("Pressure in the vessel");
    record.texts.keys = {{1, QStringLiteral("inlet")}, {3, QStringLiteral("outlet")}};
    GrfFigure block = Defaults(1).figures[1];
    block.grfLineCount = 0;
    for (GrfLine& row : block.lines)
        row.grfLineLabel.clear();
    block.grfXMax = 42;
    block.lines[2].grfLineColor = 4;
    record.block = block;
    return record;
}

TEST(ApplyEditsTest, KeepsWhatAppliesKeepsAsideWhatTheFilesLackAndSaysSo) {
    const FigureRecord edited = Edited();
    FigureRecord twoLines = edited;
    twoLines.lines = 2;
    twoLines.texts.keys.erase(3);
    twoLines.block->lines.resize(2);
    FigureRecord fourLines = edited;
    fourLines.lines = 4;
    FigureRecord textsOnly = edited;
    textsOnly.block.reset();
    struct Case {
        const char* name;
        std::vector<std::string> figures;
        int blocks;
        bool polarBlock;
        std::optional<FigureRecord> kept; // figure 2's record after the reading
        float xMax;                       // figure 2's block in use (when there is one)
        int line3Colour;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"everything applies", {"x3", "x3"}, 2, false, edited, 42, 4, {}},
        {"the file has lost the figure",
         {"x3"},
         2,
         false,
         edited,
         1,
         1,
         {"DEMO.PLT has no figure 2 now: its edits are kept for when it has it again."}},
        {"the figure is a dummy now",
         {"x3", "d3"},
         2,
         false,
         edited,
         1,
         1,
         {"DEMO.PLT has no figure 2 now: its edits are kept for when it has it again."}},
        {"the figure lost a line",
         {"x3", "x2"},
         2,
         false,
         twoLines,
         42,
         1,
         {"Figure 2 has 2 lines now, not 3: the key text and line style edits of line 3 were "
          "dropped; its other edits are kept."}},
        {"the figure has a line more", {"x3", "x4"}, 2, false, fourLines, 42, 4, {}},
        {"GRFDEF.PAR has no block for the figure",
         {"x3", "x3"},
         1,
         false,
         edited,
         0,
         0,
         {"GRFDEF.PAR has no block for figure 2: its Modify changes are kept for when the file "
          "has one."}},
        {"the block is polar now",
         {"x3", "x3"},
         2,
         true,
         textsOnly,
         1,
         1,
         {"Figure 2 is polar in GRFDEF.PAR now: its Modify changes were dropped."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsDefaults asRead = Defaults(c.blocks);
        if (c.polarBlock) asRead.figures[2].grfPolar = 1;
        const AppliedEdits applied =
            ApplyEdits({{2, edited}}, Directory(c.figures), asRead, "DEMO.PLT");
        EXPECT_EQ(applied.notes, c.notes);
        ASSERT_EQ(applied.edits.contains(2), c.kept.has_value());
        if (c.kept) {
            EXPECT_TRUE(applied.edits.at(2) == *c.kept);
        }
        // Only figure 2's block changes, and never its key texts or line count.
        EXPECT_TRUE(applied.defaults.figures[1] == asRead.figures[1]);
        if (c.blocks < 2) continue;
        const GrfFigure& block = applied.defaults.figures[2];
        EXPECT_EQ(block.grfXMax, c.xMax);
        EXPECT_EQ(block.lines[2].grfLineColor, c.line3Colour);
        EXPECT_EQ(block.lines[2].grfLineLabel, "c");
        EXPECT_EQ(block.grfLineCount, 3);
    }
}

TEST(ApplyEditsTest, ALostLineWithoutEditsIsNotToldOf) {
    FigureRecord record = Edited();
    record.texts.keys.erase(3);
    record.block->lines[2].grfLineColor = 1;
    const AppliedEdits applied =
        ApplyEdits({{2, record}}, Directory({"x3", "x2"}), Defaults(2), "DEMO.PLT");
    EXPECT_TRUE(applied.notes.empty());
    EXPECT_EQ(applied.edits.at(2).lines, 2);
    EXPECT_EQ(applied.defaults.figures[2].grfXMax, 42);
}

TEST(KeepModifiedBlocksTest, KeepsChangedBlocksForgetsRestoredOnesAndLeavesAbsentFigures) {
    const GraphicsDefaults asRead = Defaults(3);
    GraphicsDefaults inUse = asRead;
    inUse.figures[1].grfYMin = -3;
    inUse.EditLine(4, 1).grfLineSymbol = 7; // a row beyond the figure's lines
    inUse.figures[3].grfXMax = 5;           // the plot file has no figure 3
    PlotFileEdits edits{{2, Edited()}, {3, Edited()}};
    KeepModifiedBlocks(edits, inUse, asRead, Directory({"x3", "x3"}));
    ASSERT_TRUE(edits.contains(1) && edits.at(1).block);
    const GrfFigure& kept = *edits.at(1).block;
    EXPECT_EQ(edits.at(1).lines, 3);
    EXPECT_EQ(kept.grfYMin, -3);
    EXPECT_EQ(kept.grfLineCount, 0);
    ASSERT_EQ(kept.lines.size(), 3u);
    for (const GrfLine& row : kept.lines)
        EXPECT_EQ(row.grfLineLabel, "");
    // Figure 2's block in use is the file's again: its texts stay, its block goes.
    ASSERT_TRUE(edits.contains(2));
    EXPECT_FALSE(edits.at(2).block);
    EXPECT_EQ(edits.at(2).texts, Edited().texts);
    EXPECT_TRUE(edits.at(3) == Edited());
    // Laid over the file's again, figure 1's kept block gives the block in use.
    const AppliedEdits applied = ApplyEdits(edits, Directory({"x3", "x3"}), asRead, "DEMO.PLT");
    EXPECT_EQ(applied.defaults.figures[1].grfYMin, -3);
}

} // namespace
} // namespace curvista
