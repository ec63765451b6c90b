#pragma once

#include "data/Errors.h"
#include "data/GraphicsDefaults.h"
#include "data/Messages.h"
#include "data/OneBased.h"
#include "data/TextReader.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace curvista {

// The figure directory of the current plot file, filled by ScanPlotFile. Tables are indexed by
// figure number 1..figCount (dummy figures counted); plotFigure by button number 1, 2, ...
struct PlotDirectory {
    int figCount = 0;
    OneBased<std::int64_t> figFileLines; // text lines the figure occupies
    // Where the figure's first line starts in the file, and its line number: the line after the
    // text lines of the figures before it. A figure beyond the file's last line has the file's
    // end and the number its reads fail at.
    OneBased<std::int64_t> figOffset;
    OneBased<std::int64_t> figFirstLine;
    OneBased<int> figMaxPoints;       // largest point count among its lines
    OneBased<int> figLineCount;       // its number of lines
    OneBased<std::string> figCaption; // line 5 without leading blanks
    OneBased<int> figIsDummy;
    OneBased<int> figIsPolar;
    int anyPolar = 0;
    int maxLineCount = 0;
    OneBased<int> plotFigure; // figure number of the k-th non-dummy figure
    FileStamp scanned;        // the file the offsets belong to
};

// Where a figure was read from: the file as it was then, and where the figure starts in it.
struct FigureSource {
    std::string path;
    FileStamp stamp;
    int figNo = 0;
    std::int64_t offset = 0, firstLine = 1;
};

// The figure LoadFigure read last. Points are stored per line; ptX and ptY read 0 past a line's
// own count, as they would in a rectangle of figMaxPoints by lineCount.
struct LoadedFigure {
    std::string figTopTitle, figLegend, figYTitle, figXTitle, figBottomTitle;
    int lineCount = 0;
    OneBased<int> linePoints;
    std::vector<float> x, y;               // all points, line after line
    std::vector<std::int64_t> lineOffsets; // index of each line's first point; one extra at end
    FigureSource source;

    float ptX(int p, int l) const { return Value(x, p, l); }
    float ptY(int p, int l) const { return Value(y, p, l); }
    std::span<const float> LineX(int l) const { return Line(x, l); }
    std::span<const float> LineY(int l) const { return Line(y, l); }

private:
    float Value(const std::vector<float>& values, int p, int l) const {
        if (l < 1 || l > lineCount || p < 1 || p > linePoints[l]) return 0.0f;
        return values[static_cast<std::size_t>(lineOffsets[l - 1] + p - 1)];
    }
    std::span<const float> Line(const std::vector<float>& values, int l) const {
        const auto first = static_cast<std::size_t>(lineOffsets.at(l - 1));
        return {values.data() + first, static_cast<std::size_t>(linePoints[l])};
    }
};

// Reads the whole file once and builds the directory; keeps no points. A failure in figure 1,
// or after line 6 of a later figure, throws DataFileError with the user's message; a later
// figure cut off within its first six lines is dropped quietly (blank lines at the end).
void ScanPlotFile(const std::string& path, PlotDirectory& directory);

// Loads figure figNo (1..figCount), read from where the directory says it starts. Returns false,
// and the caller must not draw, for a number outside the directory or when the figure's line
// count exceeds grfMaxLines (the line-table message has gone to messages). Read failures throw
// DataFileError, and so does a file that is no longer the one the directory was made of.
bool LoadFigure(const std::string& path, int figNo, const PlotDirectory& directory,
                const GraphicsDefaults& defaults, LoadedFigure& figure, Messages& messages);

// What takes a figure's values as the texts the plot file has (ReadFigureTexts): first the head
// (titles and line count, no points), then each line's point count and its points in the
// file's order, a run of them at a time. The texts live until the next call.
class FigureTextSink {
public:
    using PointText = TextReader::PointText;
    virtual ~FigureTextSink() = default;
    virtual void Head(const LoadedFigure& head) = 0;
    virtual void Line(int l, int points) = 0;
    virtual void Points(std::span<const PointText> points) = 0;
    // A long line's points may instead come in pieces: their bytes made by MakePiece, on any
    // thread and without touching the sink (appended to bytes), then taken in the file's order
    // by PutPiece, which may take the bytes themselves (leaving bytes empty, or other bytes it
    // gives back for their room). Whether the line just begun (Line) is taken so:
    virtual bool TakesPieces() const { return false; }
    virtual void MakePiece(std::span<const PointText>, std::string&) const {}
    virtual void PutPiece(std::string&, std::size_t) {}
};

// Reads figure figNo as LoadFigure does, with its checks, messages and result, but hands each
// value to sink as the text the file has instead of keeping its single-precision value.
bool ReadFigureTexts(const std::string& path, int figNo, const PlotDirectory& directory,
                     const GraphicsDefaults& defaults, FigureTextSink& sink, Messages& messages);
// The same of a figure loaded before, from where it was loaded; throws DataFileError when the
// file is no longer the one it was loaded from.
void ReadFigureTexts(const FigureSource& source, FigureTextSink& sink);

} // namespace curvista
