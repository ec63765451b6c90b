/*
 * Puts a figure's text edits into an English phrase for the user. DescribeEdits gathers up to
 * three parts, and Listed joins both the items within a part and the parts themselves.
 */
#include "ui/TextEdits.h"

#include <QStringList>

#include <algorithm>

namespace curvista {

namespace {

// The index into the titles array picks the name, so both must keep one order.
constexpr const char* kTitleNames[kTitleLines] = {"top title", "legend", "y-axis title",
                                                  "x-axis title", "bottom title"};

} // namespace

bool TextEdits::empty() const {
    // A title changed to an empty text still counts: the optional is tested, not its letters.
    return keys.empty() && std::none_of(titles.begin(), titles.end(),
                                        [](const std::optional<QString>& t) { return t; });
}

QString Listed(const QStringList& items) {
    if (items.size() <= 1) return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.back();
}

QString DescribeEdits(const TextEdits& texts, bool modified) {
    QStringList parts;
    QStringList titles;
    for (int t = 0; t < kTitleLines; ++t)
        if (texts.titles[t]) titles << QString::fromLatin1(kTitleNames[t]);
    if (!titles.isEmpty()) parts << QStringLiteral("its ") + Listed(titles);
    if (!texts.keys.empty()) {
        QStringList lines;
        for (const auto& [line, text] : texts.keys)
            lines << QString::number(line);
        parts << (lines.size() == 1 ? QStringLiteral("the key text of line ")
                                    : QStringLiteral("the key texts of lines ")) +
                     Listed(lines);
    }
    if (modified) parts << QStringLiteral("its Modify changes");
    return Listed(parts);
}

} // namespace curvista
