#pragma once

#include <QString>
#include <QStringList>

namespace curvista {

// The plot files opened last, newest first, kept in the user's settings (never in the run
// directory) under absolute paths, so that they open from any working directory.
class RecentFiles {
public:
    static constexpr int kMax = 8;

    static QStringList List();
    // Puts path first; an older entry of the same file goes, and the oldest beyond kMax.
    static void Add(const QString& path);
    static void Remove(const QString& path);

private:
    static void Store(QStringList files);
};

} // namespace curvista
