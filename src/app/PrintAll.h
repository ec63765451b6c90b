#pragma once

#include "data/Messages.h"
#include "plot/Program.h"
#include "render/Paper.h"
#include "render/PrinterDocument.h"

#include <functional>
#include <memory>

namespace curvista {

// Makes the printer document of page k (1, 2, ...).
using PageDocuments = std::function<std::unique_ptr<PrinterDocument>(int page)>;
// Called before each figure with the page and figure numbers, for the progress caption.
using PrintProgress = std::function<void(int page, int figure)>;

// Prints every non-dummy figure, up to four figure numbers to a page (dummies counted), one
// printer document per page; stops after a figure that cannot be loaded. A page on which no
// figure is drawn sends no job and writes no file. Leaves currentFigure past the last figure,
// or at -1 after a failed one. Returns whether every figure was drawn whole (the message of
// each that was not has been shown).
bool PrintAllPlots(Program& program, Paper paper, const PageDocuments& documents,
                   const PrintProgress& progress, Messages& messages);

} // namespace curvista
