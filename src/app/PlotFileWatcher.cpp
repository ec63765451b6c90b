#include "app/PlotFileWatcher.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <utility>

namespace curvista {

bool WrittenWithin(const FileLook& look, int ms) {
    if (!look) return false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t nanoseconds =
        static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    return nanoseconds - look->modified < static_cast<std::int64_t>(ms) * 1000000;
}

bool EndsWithinLine(const std::string& path) {
    // Not blocking on a named pipe; only a regular file has a last byte to look at.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool within = false;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        char last = 0;
        within = pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
    }
    close(fd);
    return within;
}

PlotFileWatcher::PlotFileWatcher(std::function<bool()> settled, QObject* parent)
    : QObject(parent), settled_(std::move(settled)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kSettleMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Settle(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Changed(); });
}

void PlotFileWatcher::Watch(const std::vector<std::string>& paths) {
    Stop();
    for (const std::string& path : paths)
        paths_.append(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    paths_.removeDuplicates();
    looks_ = Looks();
    watched_.assign(looks_.size(), FileLook{});
    Rewatch();
    // A change made before the watches were set is seen by the first look.
    timer_.start();
}

void PlotFileWatcher::Stop() {
    timer_.stop();
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    paths_.clear();
    looks_.clear();
    watched_.clear();
}

void PlotFileWatcher::Rewatch() {
    // A watch follows the file it was set on: after a rename over it, or a delete, it no longer
    // sees the name. Set anew, the watch is on the file the name stands for now.
    const QStringList files = watcher_.files(), directories = watcher_.directories();
    for (std::size_t i = 0; i < looks_.size(); ++i) {
        const QString& path = paths_[static_cast<qsizetype>(i)];
        const FileLook& look = looks_[i];
        const bool same = files.contains(path) && look && watched_[i] &&
                          look->device == watched_[i]->device && look->inode == watched_[i]->inode;
        if (look && !same) {
            if (files.contains(path)) watcher_.removePath(path);
            watcher_.addPath(path);
            watched_[i] = look;
        }
        const QString directory = QFileInfo(path).absolutePath();
        if (!directories.contains(directory) && !watcher_.directories().contains(directory) &&
            QFileInfo(directory).isDir())
            watcher_.addPath(directory);
    }
}

std::vector<FileLook> PlotFileWatcher::Looks() const {
    std::vector<FileLook> looks;
    for (const QString& path : paths_)
        looks.push_back(StampOf(path.toStdString()));
    return looks;
}

void PlotFileWatcher::Changed() {
    if (!watching()) return;
    looks_ = Looks();
    Rewatch();
    timer_.start();
}

void PlotFileWatcher::Settle() {
    std::vector<FileLook> now = Looks();
    if (now != looks_) {
        // Still being written: wait until a whole interval passes without a change.
        looks_ = std::move(now);
        Rewatch();
        timer_.start();
        return;
    }
    if (!settled_()) timer_.start();
}

} // namespace curvista
