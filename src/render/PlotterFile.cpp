#include "render/PlotterFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <utility>

namespace curvista {

std::string PlotterFileName(int figure) {
    return "FIGURE" + std::to_string(figure) + ".HP";
}

PlotterFileOutput::PlotterFileOutput(const std::string& directory, int figure)
    : path_((std::filesystem::path(directory) / PlotterFileName(figure)).string()),
      writer_([this](std::string_view bytes) { WriteAll(bytes); }) {
    // A fresh name of our own beside the target; created with the usual mode, so the renamed
    // file gets the permissions a plain create would give it.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath_ = path_ + "." + std::to_string(random()) + ".tmp";
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) return;
        if (errno != EEXIST) break;
    }
    Fail(errno);
}

PlotterFileOutput::~PlotterFileOutput() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(tempPath_.c_str());
}

void PlotterFileOutput::Fail(int error) const {
    throw PlotterFileError("Cannot write the plotter file " + path_ + ": " + std::strerror(error) +
                           ".");
}

void PlotterFileOutput::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) Fail(written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PlotterFileOutput::Commit() {
    writer_.Flush();
    // No sync before the rename: the rename guards against a failed or cut-short write, and a
    // sync of a file of millions of segments would cost more than drawing it.
    if (::close(std::exchange(fd_, -1)) != 0) Fail(errno);
    if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) Fail(errno);
    committed_ = true;
}

void WritePlotterFile(const std::string& directory, int figure, float plotterRotation,
                      const std::function<void(HpglWriter&)>& drawFigure) {
    PlotterFileOutput file(directory, figure);
    HpglWriter& out = file.Writer();
    HpglStartPlot(out, plotterRotation);
    HpglSelectPen(out, 1);
    drawFigure(out);
    HpglPageEnd(out);
    HpglSelectPen(out, 0);
    file.Commit();
}

} // namespace curvista
