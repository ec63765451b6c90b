/*
 * Carries the edits kept for a plot file's figures over a fresh reading of that file and its
 * graphics defaults. ApplyEdits starts from a copy of the defaults as read, trims each record to
 * the lines its figure now has and writes the kept block into that copy through Lay, gathering
 * notes on what did not fit. KeepModifiedBlocks goes the other way, comparing the defaults in use
 * with those as read and recording the blocks that differ. Figures and lines count from 1 here,
 * while a block's lines vector starts at 0.
 */
#include "app/PlotFileEdits.h"

#include <algorithm>
#include <tuple>

namespace curvista {

namespace {

// The contains test comes first, so a figure number the directory does not hold is simply absent
// and figIsDummy is not indexed with it.
bool Present(const PlotDirectory& d, int f) {
    return d.figIsDummy.contains(f) && d.figIsDummy[f] == 0;
}

bool SameStyle(const GrfLine& a, const GrfLine& b) {
    return std::tie(a.grfLineColor, a.grfLineType, a.grfLineSymbol) ==
           std::tie(b.grfLineColor, b.grfLineType, b.grfLineSymbol);
}

// "3", "3 and 4", "3, 4 and 5".
std::string Numbers(const std::vector<int>& numbers) {
    QStringList listed;
    for (const int number : numbers)
        listed << QString::number(number);
    return Listed(listed).toStdString();
}

// The kept block over the file's block f: its scaling, limits and divisions, and the styles of
// the figure's lines.
void Lay(const GrfFigure& kept, int f, int lines, GraphicsDefaults& defaults) {
    GrfFigure& block = defaults.figures[f];
    block.grfIfAuto = kept.grfIfAuto;
    block.grfXMin = kept.grfXMin;
    block.grfXMax = kept.grfXMax;
    block.grfYMin = kept.grfYMin;
    block.grfYMax = kept.grfYMax;
    block.grfXMajor = kept.grfXMajor;
    block.grfYMajor = kept.grfYMajor;
    // The smallest of the three counts bounds the rows: with five kept styles and a figure now of
    // three lines, only rows 1 to 3 are written.
    const int rows = std::min({static_cast<int>(kept.lines.size()), lines, defaults.grfMaxLines});
    for (int l = 1; l <= rows; ++l) {
        const GrfLine& style = kept.lines[static_cast<std::size_t>(l - 1)];
        // The row's label is left alone, so the key text from the file stands.
        GrfLine& row = defaults.EditLine(l, f);
        row.grfLineColor = style.grfLineColor;
        row.grfLineType = style.grfLineType;
        row.grfLineSymbol = style.grfLineSymbol;
    }
}

} // namespace

AppliedEdits ApplyEdits(const PlotFileEdits& edits, const PlotDirectory& directory,
                        const GraphicsDefaults& asRead, const std::string& plotFile) {
    AppliedEdits applied{asRead, {}, {}};
    std::vector<int> absent, withoutBlock;
    for (const auto& [f, kept] : edits) {
        // Worked on as a copy: the caller's edits stay as they were and the outcome goes to
        // applied.edits.
        FigureRecord record = kept;
        if (!Present(directory, f)) {
            absent.push_back(f);
            // The record keeps its old line count, so a later reading can still tell which lines
            // were lost.
            applied.edits[f] = record;
            continue;
        }
        const int lines = directory.figLineCount[f];
        if (record.lines != lines) {
            std::vector<int> lost;
            for (int l = lines + 1; l <= record.lines; ++l) {
                // A kept style counts as an edit only where it differs from the row the defaults
                // still give for that line; the size and HasFigure tests guard the two lookups.
                const bool styled = record.block &&
                                    l <= static_cast<int>(record.block->lines.size()) &&
                                    asRead.HasFigure(f) &&
                                    !SameStyle(record.block->lines[static_cast<std::size_t>(l - 1)],
                                               asRead.Line(l, f));
                if (record.texts.keys.contains(l) || styled) lost.push_back(l);
            }
            if (!lost.empty())
                applied.notes.push_back("Figure " + std::to_string(f) + " has " +
                                        std::to_string(lines) + (lines == 1 ? " line" : " lines") +
                                        " now, not " + std::to_string(record.lines) +
                                        ": the key text and line style edits of " +
                                        (lost.size() == 1 ? "line " : "lines ") + Numbers(lost) +
                                        " were dropped; its other edits are kept.");
            record.lines = lines;
        }
        record.texts.keys.erase(record.texts.keys.upper_bound(lines), record.texts.keys.end());
        if (record.block && static_cast<int>(record.block->lines.size()) > lines)
            record.block->lines.resize(static_cast<std::size_t>(lines));
        if (record.block) {
            if (!asRead.HasFigure(f)) {
                withoutBlock.push_back(f);
            } else if (record.block->grfPolar != asRead.figures[f].grfPolar) {
                applied.notes.push_back(
                    "Figure " + std::to_string(f) + " is " +
                    (asRead.figures[f].grfPolar == 1 ? "polar" : "an x-y figure") +
                    " in GRFDEF.PAR now: its Modify changes were dropped.");
                record.block.reset();
            } else {
                Lay(*record.block, f, lines, applied.defaults);
            }
        }
        // A record left with neither texts nor block is not carried on.
        if (!record.empty()) applied.edits[f] = record;
    }
    if (!absent.empty())
        applied.notes.push_back(
            plotFile + " has no figure" + (absent.size() == 1 ? " " : "s ") + Numbers(absent) +
            " now: " + (absent.size() == 1 ? "its" : "their") + " edits are kept for when it has " +
            (absent.size() == 1 ? "it" : "them") + " again.");
    if (!withoutBlock.empty())
        applied.notes.push_back("GRFDEF.PAR has no block for figure" +
                                std::string(withoutBlock.size() == 1 ? " " : "s ") +
                                Numbers(withoutBlock) + ": " +
                                (withoutBlock.size() == 1 ? "its" : "their") +
                                " Modify changes are kept for when the file has " +
                                (withoutBlock.size() == 1 ? "one." : "them."));
    return applied;
}

void KeepModifiedBlocks(PlotFileEdits& edits, const GraphicsDefaults& inUse,
                        const GraphicsDefaults& asRead, const PlotDirectory& directory) {
    for (int f = 1; f <= inUse.figures.size(); ++f) {
        if (!Present(directory, f) || !asRead.HasFigure(f)) continue;
        if (inUse.figures[f] == asRead.figures[f]) {
            // Back to the file's values: the record loses its block, and goes altogether only if
            // it holds no texts either.
            const auto record = edits.find(f);
            if (record == edits.end()) continue;
            record->second.block.reset();
            if (record->second.empty()) edits.erase(record);
            continue;
        }
        // Creates the record when there is none; texts already kept in it are not touched.
        FigureRecord& record = edits[f];
        record.lines = directory.figLineCount[f];
        // As ApplyEdits lays it: the file's line count and key texts stand, and rows beyond
        // the figure's lines are not its own.
        record.block = inUse.figures[f];
        record.block->grfLineCount = 0;
        if (static_cast<int>(record.block->lines.size()) > record.lines)
            record.block->lines.resize(static_cast<std::size_t>(record.lines));
        for (GrfLine& row : record.block->lines)
            row.grfLineLabel.clear();
    }
}

} // namespace curvista
