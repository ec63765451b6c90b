#pragma once

#include "data/GraphicsDefaults.h"
#include "data/PlotFile.h"
#include "ui/TextEdits.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace curvista {

// What is kept of one figure of a plot file: the texts edited in its page window and its block
// of the graphics defaults as the Modify dialog left it, with the figure's number of lines
// when they were kept. The block's key texts are not part of it (the page window's key texts
// are the edits of those); the rest of the block is kept whole.
struct FigureRecord {
    int lines = 0;
    TextEdits texts;
    std::optional<GrfFigure> block;

    bool empty() const { return texts.empty() && !block; }
    bool operator==(const FigureRecord&) const = default;
};

// The records of a plot file's figures, by figure number (dummies counted).
using PlotFileEdits = std::map<int, FigureRecord>;

// The edits laid over the files as they were read.
struct AppliedEdits {
    GraphicsDefaults defaults;      // the file's, with each kept block that applies
    PlotFileEdits edits;            // what is kept now
    std::vector<std::string> notes; // what does not apply, in the user's words
};

// Lays the records over the files as read. A record applies to a non-dummy figure the plot
// file has; a kept block also needs the figure's block in the graphics defaults, of the same
// kind (x-y or polar). A record of a figure the file lacks, or a block the defaults lack, is
// kept as it is for a later reading (a file being written has its figures later). A figure
// whose number of lines changed keeps the key texts and line styles of the lines it still has;
// those of the lines it lost are dropped, and so is a block whose kind changed. Each of these
// gives a note.
AppliedEdits ApplyEdits(const PlotFileEdits& edits, const PlotDirectory& directory,
                        const GraphicsDefaults& asRead, const std::string& plotFile);

// Keeps in edits each block in use that differs from the file's (inUse against asRead), and
// forgets the kept block of a figure whose block in use is the file's again. The record of a
// figure the plot file lacks (or has as a dummy), or without a block in both, stays as it is.
// lines of a changed record come from directory.
void KeepModifiedBlocks(PlotFileEdits& edits, const GraphicsDefaults& inUse,
                        const GraphicsDefaults& asRead, const PlotDirectory& directory);

} // namespace curvista
