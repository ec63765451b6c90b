#pragma once

#include "data/Messages.h"
#include "plot/Program.h"
#include "render/Paper.h"
#include "render/PrinterDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace curvista {

// Makes the printer document of page k (1, 2, ...).
using PageDocuments = std::function<std::unique_ptr<PrinterDocument>(int page)>;
// Called before each figure with the page and figure numbers, for the progress caption;
// returning false cancels the run there.
using PrintProgress = std::function<bool(int page, int figure)>;

// What a run did, for the caller to tell the user where the pages went.
struct PrintAllReport {
    std::vector<int> pagesSent; // pages whose document sent a job or wrote a file
    std::string destination;    // where the last of them went (PrinterDocument::Destination)
    bool cancelled = false;     // the progress callback asked to stop
    int stoppedAt = 0;          // the figure a cancel or a figure that cannot be loaded stopped at
};

// Prints every non-dummy figure, up to four figure numbers to a page (dummies counted), one
// printer document per page; stops after a figure that cannot be loaded, and before the figure
// for which progress returns false. Either way the page begun is ended, so what was drawn on
// it is sent. A page on which no figure is drawn sends no job and writes no file. Leaves
// currentFigure past the last figure, at -1 after a failed one, or at the figure a cancel
// stopped before. Returns whether every figure was drawn whole (the message of each that was
// not has been shown).
bool PrintAllPlots(Program& program, Paper paper, const PageDocuments& documents,
                   const PrintProgress& progress, Messages& messages,
                   PrintAllReport* report = nullptr);

} // namespace curvista
