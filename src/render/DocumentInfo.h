#pragma once

#include <QString>

#include <string>

namespace curvista {

// What a document file says about itself: its title (a figure's top title) and what it holds
// ("Figure 3 of DEMO.PLT").
struct DocumentInfo {
    QString title;
    QString description;
};

// The info of a document of figures first to last of the plot file at plotFile (last == first:
// one figure), titled by the top title of the first as its data file has it. Control
// characters are blanks, as on the page, and the title has no blanks at its ends.
DocumentInfo FiguresInfo(const std::string& plotFile, int first, int last,
                         const std::string& topTitle);

} // namespace curvista
