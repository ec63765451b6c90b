// The history of messages about the files: newest first, a message repeated at once kept once,
// a bounded length, warnings marked.
#include "ui/MessageHistory.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace curvista {
namespace {

using Kind = MessageHistory::Kind;

TEST(MessageHistoryTest, KeepsTheLastMessagesNewestFirstWithWarningsMarked) {
    struct Case {
        const char* name;
        std::vector<std::pair<Kind, QString>> added;
        std::vector<QString> lines; // Text() without the times
    };
    // Only the newest entry counts for a repeat, and the kind is part of it: "Same." as a note
    // does not merge with the warning "Same.". An empty text adds no entry, so the last case adds
    // three messages and expects two lines.
    const Case cases[] = {
        {"a warning and the note after it",
         {{Kind::Warning, "Could not read the files again."}, {Kind::Note, "Read again."}},
         {"Read again.", "Warning: Could not read the files again."}},
        {"a message repeated at once",
         {{Kind::Warning, "Still written."}, {Kind::Warning, "Still written."}},
         {"Warning: Still written."}},
        {"the same text as a note after a warning",
         {{Kind::Warning, "Same."}, {Kind::Note, "Same."}, {Kind::Note, ""}},
         {"Same.", "Warning: Same."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageHistory history;
        for (const auto& [kind, text] : c.added)
            history.Add(kind, text);
        std::vector<QString> lines;
        for (const QString& line : history.Text().split('\n')) {
            EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d  ").match(line).hasMatch())
                << line.toStdString();
            // The time, hh:mm:ss, takes 8 characters and the two blanks after it make 10, so the
            // message starts at position 10.
            lines.push_back(line.mid(10));
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(history.Tooltip("Shown whole"),
                  "Shown whole\n\nRecent messages about the files:\n" + history.Text());
    }
    // Warnings not yet shown are counted; one repeated after it was shown counts again.
    MessageHistory warned;
    warned.Add(Kind::Warning, "First.");
    warned.Add(Kind::Note, "Fine.");
    warned.Add(Kind::Warning, "Second.");
    EXPECT_EQ(warned.UnseenWarnings(), 2);
    warned.MarkSeen();
    EXPECT_EQ(warned.UnseenWarnings(), 0);
    // The text equals the newest entry, which was already marked as seen, yet the count must go
    // from 0 to 1.
    warned.Add(Kind::Warning, "Second.");
    EXPECT_EQ(warned.UnseenWarnings(), 1);

    MessageHistory history;
    EXPECT_EQ(history.Tooltip("Alone"), "Alone");
    // Adds the numbers 0 to kKept + 4, five more than fit. The oldest five, 0 to 4, drop out, so
    // "5" is left at the back.
    for (int i = 0; i < MessageHistory::kKept + 5; ++i)
        history.Add(Kind::Note, QString::number(i));
    ASSERT_EQ(history.entries().size(), static_cast<std::size_t>(MessageHistory::kKept));
    EXPECT_EQ(history.entries().front().text, QString::number(MessageHistory::kKept + 4));
    EXPECT_EQ(history.entries().back().text, "5");
}

} // namespace
} // namespace curvista
