#pragma once

#include "data/TextReader.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace curvista {

// One state of a file, as far as a reader can tell states apart (none: there is no file).
using FileLook = std::optional<FileStamp>;

// True when the file was last written (its modification time) within the last ms
// milliseconds.
bool WrittenWithin(const FileLook& look, int ms);

// True when the file's last byte is not a line end: a writer is still in the middle of a line
// (calculation programs write whole lines, and every layout ends with one).
bool EndsWithinLine(const std::string& path);

// Watches a few files for the calculation programs that rewrite them, in place or by writing
// another file and renaming it over the old one. A file replaced by rename is watched again
// under its name, and each file's directory is watched too, so a file that comes back is seen.
// Once the files have stopped changing (two looks kSettleMs apart see the same state), settled
// runs; when it returns false (it cannot act now) it is asked again after kSettleMs.
class PlotFileWatcher : public QObject {
public:
    static constexpr int kSettleMs = 300;
    // A file that has fewer figures than the one read, or none, while its writer may still be
    // at work (a calculation program that writes a figure, computes, writes the next) is taken
    // only once it has not changed for this long.
    static constexpr int kWriterAtWorkMs = 5000;

    PlotFileWatcher(std::function<bool()> settled, QObject* parent);

    // Watches these files (relative paths are taken in the working directory), replacing the
    // ones watched before, and looks at them once after kSettleMs.
    void Watch(const std::vector<std::string>& paths);
    void Stop();
    bool watching() const { return !paths_.isEmpty(); }

private:
    void Changed();
    void Rewatch();
    void Settle();
    std::vector<FileLook> Looks() const;

    std::function<bool()> settled_;
    QFileSystemWatcher watcher_;
    QTimer timer_;
    QStringList paths_;
    std::vector<FileLook> looks_;   // at the last change or look
    std::vector<FileLook> watched_; // the files the watches were set on
};

} // namespace curvista
