/*
 * Keeps the list as one QSettings value, which each change reads, edits and writes back whole.
 */
#include "app/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace curvista {

namespace {

const QString kKey = QStringLiteral("recentFiles");

QString Absolute(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

QStringList RecentFiles::List() {
    QStringList files = QSettings().value(kKey).toStringList();
    files.removeAll(QString());
    return files.mid(0, kMax);
}

void RecentFiles::Add(const QString& path) {
    QStringList files = List();
    const QString file = Absolute(path);
    // Taking the path out before prepending keeps it single; with eight others stored, the list
    // reaches nine and Store cuts the last.
    files.removeAll(file);
    files.prepend(file);
    Store(files);
}

void RecentFiles::Remove(const QString& path) {
    QStringList files = List();
    files.removeAll(Absolute(path));
    Store(files);
}

void RecentFiles::Store(QStringList files) {
    QSettings().setValue(kKey, files.mid(0, kMax));
}

} // namespace curvista
