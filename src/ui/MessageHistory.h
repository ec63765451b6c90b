#pragma once

#include <QString>
#include <QTime>

#include <deque>

namespace curvista {

// The last messages about the files, newest first, so that a message that follows a warning
// in a status line does not make the warning unseen: the status lines show the history in
// their tooltips, and Help > Messages lists it.
class MessageHistory {
public:
    static constexpr int kKept = 20;
    enum class Kind { Note, Warning };
    struct Entry {
        QTime at;
        Kind kind;
        QString text;
        bool seen = false; // the history was shown since
    };

    // A message repeated at once only moves the newest entry's time.
    void Add(Kind kind, const QString& text);
    const std::deque<Entry>& entries() const { return entries_; }
    // One line per entry, newest first: "10:17:03  Warning: ...".
    QString Text() const;
    // A status line's tooltip: the message it shows whole, and the history below it.
    QString Tooltip(const QString& shown) const;
    // The warnings kept that came after the history was last shown.
    int UnseenWarnings() const;
    void MarkSeen();

private:
    std::deque<Entry> entries_;
};

} // namespace curvista
