#pragma once

#include "render/Hpgl.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace curvista {

// A plotter file that could not be written; what() is the user's message and names the file:
// "Cannot write the plotter file FIGURE3.HP: No space left on device."
class PlotterFileError : public std::runtime_error {
public:
    explicit PlotterFileError(const std::string& message) : std::runtime_error(message) {}
};

// "FIGURE", the figure number in decimal and ".HP": FIGURE3.HP.
std::string PlotterFileName(int figure);

// The plotter file of a figure, written all or nothing. The commands go to a temporary file in
// the same directory, which Commit renames over the plotter file once it is complete, so an
// existing file of that name is replaced only by a whole new one. Without a Commit the
// temporary file is removed and an existing plotter file stays as it was.
class PlotterFileOutput {
public:
    // directory "" is the working directory. Throws PlotterFileError when the temporary file
    // cannot be created there.
    PlotterFileOutput(const std::string& directory, int figure);
    ~PlotterFileOutput();
    PlotterFileOutput(const PlotterFileOutput&) = delete;
    PlotterFileOutput& operator=(const PlotterFileOutput&) = delete;

    // The directory joined with the file name.
    const std::string& Path() const { return path_; }
    // Writes into the temporary file; a failed write throws PlotterFileError.
    HpglWriter& Writer() { return writer_; }
    // Writes what is buffered, closes the temporary file and renames it over the plotter file;
    // throws PlotterFileError.
    void Commit();

private:
    void WriteAll(std::string_view bytes);
    [[noreturn]] void Fail(int error) const;

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    bool committed_ = false;
    HpglWriter writer_;
};

// Writes FIGURE<figure>.HP into directory: the start of the plot, pen 1, what drawFigure
// writes, the page end and the pen stored (SP0;), as PlotterFileOutput does. An exception from
// drawFigure propagates and leaves no new file behind.
void WritePlotterFile(const std::string& directory, int figure, float plotterRotation,
                      const std::function<void(HpglWriter&)>& drawFigure);

} // namespace curvista
