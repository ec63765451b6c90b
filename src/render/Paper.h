#pragma once

#include <QPageLayout>

#include <optional>
#include <string>

namespace curvista {

// A sheet of paper in twips.
struct Paper {
    double width, height;
};

inline constexpr Paper kLetter{12240, 15840};

// "letter", "a4" or "legal" (any case); nothing for other names.
std::optional<Paper> PaperByName(const std::string& name);
// The default printer's paper, or Letter when there is no printer.
Paper DefaultPaper();
// The whole sheet in portrait without margins: the page printers and PDF writers are given,
// so that the drawing's twips are the paper's.
QPageLayout FullPageLayout(Paper paper);

} // namespace curvista
