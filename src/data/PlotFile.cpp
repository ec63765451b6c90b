#include "data/PlotFile.h"

#include "data/TextReader.h"
#include "data/TextRoutines.h"

#include <algorithm>

namespace curvista {

namespace {

// Lines 1 to 6 of a figure. Returns its line count.
int ScanFigureHead(TextReader& reader, PlotDirectory& d, std::string& text) {
    const int f = d.figCount;
    reader.ReadLine(text);
    TrimLeadingBlanks(text);
    UpperCaseAscii(text);
    const bool dummy = text.compare(0, 10, "DUMMY PLOT") == 0;
    d.figIsDummy.push_back(dummy ? 1 : 0);
    if (!dummy) d.plotFigure.push_back(f);
    reader.SkipLines(2);
    reader.ReadLine(text);
    const bool polar = text.compare(0, 5, "POLAR") == 0;
    d.figIsPolar.push_back(polar ? 1 : 0);
    reader.ReadLine(text);
    TrimLeadingBlanks(text);
    d.figCaption.push_back(text);
    reader.ReadText(text);
    return reader.ReadInteger();
}

// Drops the entries of a figure whose head could not be read.
void DropFigure(PlotDirectory& d) {
    const int f = d.figCount;
    d.figFileLines.pop_back();
    d.figOffset.pop_back();
    d.figFirstLine.pop_back();
    if (d.figIsDummy.size() == f) {
        if (d.figIsDummy[f] == 0) d.plotFigure.pop_back();
        d.figIsDummy.pop_back();
    }
    if (d.figIsPolar.size() == f) d.figIsPolar.pop_back();
    if (d.figCaption.size() == f) d.figCaption.pop_back();
    if (d.figMaxPoints.size() == f) d.figMaxPoints.pop_back();
    --d.figCount;
}

constexpr std::int64_t kNotPlaced = -1;

// Finds the first lines the scan's own reads did not start on (a list read had left part of a
// line there), by skipping each previous figure's text lines as the load counts them.
void PlaceFigures(const std::string& path, PlotDirectory& d) {
    TextReader reader(path);
    for (int f = 2; f <= d.figCount; ++f) {
        if (d.figOffset[f] != kNotPlaced) continue;
        reader.Seek(d.figOffset[f - 1], d.figFirstLine[f - 1]);
        try {
            reader.SkipLines(d.figFileLines[f - 1]);
            d.figOffset[f] = reader.Offset();
            d.figFirstLine[f] = reader.LineNumber();
        } catch (const ReadError& error) {
            if (error.code != ErrorCode::InputPastEndOfFile) throw;
            d.figOffset[f] = d.scanned.size;
            d.figFirstLine[f] = error.line;
        }
    }
}

void Scan(const std::string& path, PlotDirectory& d) {
    d = PlotDirectory{};
    TextReader reader(path);
    d.scanned = reader.Stamp();
    std::string text;
    std::int64_t firstLine = 1;
    bool allPlaced = true;
    while (!reader.AtEnd()) {
        ++d.figCount;
        d.figFileLines.push_back(6);
        const bool placed = reader.AtLineStart() && reader.LineNumber() == firstLine;
        d.figOffset.push_back(placed ? reader.Offset() : kNotPlaced);
        d.figFirstLine.push_back(firstLine);
        allPlaced = allPlaced && placed;
        int n = 0;
        if (d.figCount == 1) {
            n = ScanFigureHead(reader, d, text);
        } else {
            try {
                n = ScanFigureHead(reader, d, text);
            } catch (const ReadError&) {
                DropFigure(d);
                break;
            }
        }
        if (n < 0)
            reader.FailItem(ErrorCode::SubscriptOutOfRange,
                            "the number of lines " + std::to_string(n) + " is negative");
        d.maxLineCount = std::max(d.maxLineCount, n);
        const int f = d.figCount;
        d.figMaxPoints.push_back(0);
        d.figLineCount.push_back(n);
        for (int l = 1; l <= n; ++l) {
            reader.ReadText(text);
            const int m = reader.ReadCount("number of points");
            ++d.figFileLines[f];
            if (l == 1 || m > d.figMaxPoints[f]) d.figMaxPoints[f] = m;
            reader.SkipLines(m);
            d.figFileLines[f] += m;
        }
        firstLine += d.figFileLines[f];
    }
    if (!allPlaced) PlaceFigures(path, d);
    // A dropped figure may have carried the polar marker; only the figures kept count.
    for (int f = 1; f <= d.figCount; ++f)
        if (d.figIsPolar[f] == 1) d.anyPolar = 1;
}

} // namespace

namespace {

// A file that changed while it was read is neither the old one nor the new one: nothing read
// of it may be used, whatever the reading found.
DataFileError ChangedSinceRead(const std::string& path) {
    return DataFileError("Plot file changed since it was read: " + path +
                         ".  Read it again to draw its figures.");
}

void RefuseIfChanged(const std::string& path, const FileStamp& read) {
    if (StampOf(path) != read) throw ChangedSinceRead(path);
}

} // namespace

void ScanPlotFile(const std::string& path, PlotDirectory& directory) {
    try {
        Scan(path, directory);
        RefuseIfChanged(path, directory.scanned);
    } catch (const ReadError& error) {
        if (directory.scanned.size != 0 || directory.scanned.inode != 0)
            RefuseIfChanged(path, directory.scanned);
        throw UserError(error, {{ErrorCode::FileNotFound, "Plot file not found: " + path + "."},
                                {ErrorCode::InputPastEndOfFile,
                                 "Input past end of file (" + path +
                                     ").  Check these: NO BLANK lines at bottom of file, number "
                                     "of lines, number of points, titles, etc."}});
    }
}

namespace {

// Returns false when the figure has more lines than the line table can hold.
bool Load(TextReader& reader, int figNo, const PlotDirectory& d, const GraphicsDefaults& defaults,
          LoadedFigure& fig) {
    reader.Seek(d.figOffset[figNo], d.figFirstLine[figNo]);
    LoadedFigure read;
    reader.ReadLine(read.figTopTitle);
    reader.ReadLine(read.figLegend);
    reader.ReadLine(read.figYTitle);
    reader.ReadLine(read.figXTitle);
    reader.ReadLine(read.figBottomTitle);
    std::string text;
    reader.ReadText(text);
    read.lineCount = reader.ReadCount("number of lines");
    if (read.lineCount > defaults.grfMaxLines) return false;

    // Reserve what the directory says the figure holds, but never more than the rest of the
    // file could hold (a point line has at least four bytes), so a wrong count cannot allocate.
    const std::int64_t expected = d.figFileLines[figNo] - 6 - read.lineCount;
    const std::int64_t reserve = std::clamp<std::int64_t>(expected, 0, reader.RemainingBytes() / 4);
    read.x.reserve(static_cast<std::size_t>(reserve));
    read.y.reserve(static_cast<std::size_t>(reserve));
    read.lineOffsets.push_back(0);
    for (int l = 1; l <= read.lineCount; ++l) {
        reader.ReadText(text);
        const int m = reader.ReadCount("number of points");
        read.linePoints.push_back(m);
        for (int p = 0; p < m; ++p) {
            read.x.push_back(reader.ReadSingle());
            read.y.push_back(reader.ReadSingle());
        }
        read.lineOffsets.push_back(static_cast<std::int64_t>(read.x.size()));
    }
    fig = std::move(read);
    return true;
}

} // namespace

bool LoadFigure(const std::string& path, int figNo, const PlotDirectory& directory,
                const GraphicsDefaults& defaults, LoadedFigure& figure, Messages& messages) {
    if (figNo < 1 || figNo > directory.figCount) return false;
    bool opened = false;
    try {
        TextReader reader(path);
        opened = true;
        // The offsets hold only for the file they were found in, and what is read only while
        // it stays that file.
        if (reader.Stamp() != directory.scanned) throw ChangedSinceRead(path);
        const bool loaded = Load(reader, figNo, directory, defaults, figure);
        RefuseIfChanged(path, directory.scanned);
        if (!loaded) {
            messages.Warning("Graphics Default Parameters file has insufficient number of lines "
                             "defined for plotting figure number=" +
                             std::to_string(figNo));
            return false;
        }
        return true;
    } catch (const ReadError& error) {
        if (opened) RefuseIfChanged(path, directory.scanned);
        throw UserError(error, {{ErrorCode::DeviceIoError,
                                 "Device I/O error reading plot data file.  This is bad."},
                                {ErrorCode::DeviceUnavailable,
                                 "Device not available reading plot data file.  This is bad."}});
    }
}

} // namespace curvista
