/*
 * Keeps messages in a deque with the newest at the front: Add fills and trims it, Tooltip builds
 * on Text, and MarkSeen clears what UnseenWarnings counts.
 */
#include "ui/MessageHistory.h"

#include <QStringList>

#include <algorithm>

namespace curvista {

void MessageHistory::Add(Kind kind, const QString& text) {
    if (text.isEmpty()) return;
    const QTime now = QTime::currentTime();
    // Only the newest entry is compared, so the sequence A, B, A keeps three entries. A repeat
    // resets seen, so a repeated warning counts as unseen again.
    if (!entries_.empty() && entries_.front().kind == kind && entries_.front().text == text) {
        entries_.front().at = now;
        entries_.front().seen = false;
        return;
    }
    entries_.push_front({now, kind, text, false});
    // One entry comes in per call, so dropping one from the back is enough to hold the limit.
    if (entries_.size() > kKept) entries_.pop_back();
}

QString MessageHistory::Text() const {
    QStringList lines;
    for (const Entry& entry : entries_)
        lines << entry.at.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") +
                     (entry.kind == Kind::Warning ? QStringLiteral("Warning: ") : QString()) +
                     entry.text;
    return lines.join('\n');
}

QString MessageHistory::Tooltip(const QString& shown) const {
    if (entries_.empty()) return shown;
    return (shown.isEmpty() ? QString() : shown + QStringLiteral("\n\n")) +
           QStringLiteral("Recent messages about the files:\n") + Text();
}

int MessageHistory::UnseenWarnings() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.kind == Kind::Warning && !e.seen;
    }));
}

void MessageHistory::MarkSeen() {
    for (Entry& entry : entries_)
        entry.seen = true;
}

} // namespace curvista
