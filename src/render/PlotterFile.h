#pragma once

#include "render/Hpgl.h"
#include "render/OutputFile.h"

#include <functional>
#include <string>

namespace curvista {

// "FIGURE", the figure number in decimal and ".HP": FIGURE3.HP.
std::string PlotterFileName(int figure);
// That name in directory ("" the working directory).
std::string PlotterFilePath(const std::string& directory, int figure);

// The plotter file of a figure, written all or nothing through an OutputFile: an existing
// file of that name is replaced only by a whole new one. Failures throw OutputError:
// "Cannot write the plotter file FIGURE3.HP: No space left on device."
class PlotterFileOutput {
public:
    // With later, Commit() hands the written file over to later (see OutputFile).
    explicit PlotterFileOutput(const std::string& path, WrittenFiles* later = nullptr);
    PlotterFileOutput(const PlotterFileOutput&) = delete;
    PlotterFileOutput& operator=(const PlotterFileOutput&) = delete;

    const std::string& Path() const { return file_.Path(); }
    HpglWriter& Writer() { return writer_; }
    // Writes what is buffered and puts the file in place.
    void Commit();

private:
    OutputFile file_;
    HpglWriter writer_;
};

// Writes a plotter file at path: the start of the plot, pen 1, what drawFigure writes, the page
// end and the pen stored (SP0;), as PlotterFileOutput does. drawFigure returns false when it
// drew nothing; then no file is written. An exception from drawFigure propagates and leaves no
// new file behind. With later, the written file is handed over to later instead of put in place.
void WritePlotterFileTo(const std::string& path, float plotterRotation,
                        const std::function<bool(HpglWriter&)>& drawFigure,
                        WrittenFiles* later = nullptr);
// The same as FIGURE<figure>.HP in directory ("" the working directory).
void WritePlotterFile(const std::string& directory, int figure, float plotterRotation,
                      const std::function<bool(HpglWriter&)>& drawFigure);

} // namespace curvista
