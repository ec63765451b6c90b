/*
 * Finds a sheet's size in twips by name or from the default printer, and turns a sheet into a Qt
 * page layout, converting at 20 twips a point.
 */
#include "render/Paper.h"

#include <QPageSize>
#include <QPrinterInfo>

#include <algorithm>
#include <cctype>

namespace curvista {

namespace {

Paper FromPageSize(const QPageSize& size) {
    const QSizeF points = size.size(QPageSize::Point);
    // Legal, 612 x 1008 points, gives 12240 x 20160.
    return {points.width() * 20, points.height() * 20};
}

} // namespace

std::optional<Paper> PaperByName(const std::string& name) {
    std::string lower = name;
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower == "letter") return kLetter;
    if (lower == "a4") return FromPageSize(QPageSize(QPageSize::A4));
    if (lower == "legal") return FromPageSize(QPageSize(QPageSize::Legal));
    return std::nullopt;
}

QPageLayout FullPageLayout(Paper paper) {
    // ExactMatch, since a fuzzy match could swap in a standard size slightly off.
    return QPageLayout(QPageSize(QSizeF(paper.width / 20, paper.height / 20), QPageSize::Point,
                                 QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

Paper DefaultPaper() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) return kLetter;
    const QPageSize size = printer.defaultPageSize();
    return size.isValid() ? FromPageSize(size) : kLetter;
}

} // namespace curvista
