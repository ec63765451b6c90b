#pragma once

#include "data/DisplaySettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>

namespace curvista {

// The texts of one figure the user changed in its page window: each title and key text whose
// box shows another text than the files give, as the box shows it.
struct TextEdits {
    std::array<std::optional<QString>, kTitleLines> titles; // by TitleLine
    std::map<int, QString> keys;                            // by line, from 1

    bool empty() const;
    bool operator==(const TextEdits&) const = default;
};

// What discarding a figure's edits discards, for the user: "its top title, the key text of
// line 2 and its Modify changes"; "" for nothing.
QString DescribeEdits(const TextEdits& texts, bool modified);

// "a", "a and b", "a, b and c".
QString Listed(const QStringList& items);

// Keeps the edits of the current plot file's figures beyond their page windows: the page
// window of a figure shows what is kept of it when it opens, and hands over its texts at each
// change.
class FigureEditKeeper {
public:
    virtual ~FigureEditKeeper() = default;
    // The texts kept of figure (1-based, dummies counted).
    virtual TextEdits TextsOf(int figure) const = 0;
    // The figure's page window shows these texts now, or the Modify dialog has closed on it.
    virtual void Keep(int figure, const TextEdits& texts) = 0;
    // Whether the figure's block in the graphics defaults differs from the file's.
    virtual bool Modified(int figure) const = 0;
    // Forgets what is kept of the figure and gives it the file's block again.
    virtual void Revert(int figure) = 0;
};

} // namespace curvista
