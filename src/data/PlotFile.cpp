#include "data/PlotFile.h"

#include "data/PointLineParts.h"

#include "data/TextReader.h"
#include "data/TextRoutines.h"

#include <algorithm>
#include <limits>
#include <optional>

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

// Skips a line's points: a long line's with the file read on several threads.
void SkipPointLines(TextReader& reader, std::int64_t lines, std::optional<PointLineParts>& parts) {
    if (lines >= static_cast<std::int64_t>(PointLineParts::kFromPoints)) {
        if (!parts) parts.emplace();
        if (!reader.AtLineStart()) {
            reader.SkipLines(1);
            --lines;
        }
        while (lines > 0)
            if (const std::size_t n = parts->Skip(reader, static_cast<std::size_t>(lines)); n > 0)
                lines -= static_cast<std::int64_t>(n);
            else
                break;
    }
    reader.SkipLines(lines);
}

void Scan(const std::string& path, PlotDirectory& d) {
    d = PlotDirectory{};
    TextReader reader(path);
    std::optional<PointLineParts> parts; // made for the first long line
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
            SkipPointLines(reader, m, parts);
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

// The reads of a figure from its first line, as the layout has them: the five titles and the
// line count into fig, then for each line its point count and values.Points(reader, fig, l, m),
// which makes the line's 2m value reads. Returns false, before any line is read, when the
// figure has more lines than maxLines.
template <class Values>
bool ReadFigure(TextReader& reader, const FigureSource& at, int maxLines, LoadedFigure& fig,
                Values& values) {
    reader.Seek(at.offset, at.firstLine);
    reader.ReadLine(fig.figTopTitle);
    reader.ReadLine(fig.figLegend);
    reader.ReadLine(fig.figYTitle);
    reader.ReadLine(fig.figXTitle);
    reader.ReadLine(fig.figBottomTitle);
    std::string text;
    reader.ReadText(text);
    fig.lineCount = reader.ReadCount("number of lines");
    if (fig.lineCount > maxLines) return false;
    values.Head(reader, fig);
    for (int l = 1; l <= fig.lineCount; ++l) {
        reader.ReadText(text);
        const int m = reader.ReadCount("number of points");
        fig.linePoints.push_back(m);
        values.Points(reader, fig, l, m);
    }
    return true;
}

// A line's points, left of them: read in parts on threads while many are left, otherwise by
// one(left), which reads at least one of them and returns how many. inParts says none when the
// cores are taken by other reads: the next points are then read by one, and so too, twice as
// many each time, after a line the parts cannot take, so that odd lines cannot make the parts'
// work vain again and again.
template <class InParts, class One>
void ReadLinePoints(std::size_t left, InParts&& inParts, One&& one) {
    std::size_t oneByOne = 0, nextOneByOne = 4096;
    while (left > 0) {
        if (left >= PointLineParts::kFromPoints && oneByOne == 0) {
            const std::optional<std::size_t> n = inParts(left);
            if (!n) {
                oneByOne = PointLineParts::kFromPoints;
            } else if (*n == 0) {
                oneByOne = nextOneByOne;
                nextOneByOne *= 2;
            } else {
                left -= *n;
                continue;
            }
        }
        const std::size_t n = one(left);
        left -= n;
        oneByOne -= std::min(oneByOne, n);
    }
}

// The parts of long lines and what each part keeps, made for the first long line.
template <class Kept> class LongLines {
public:
    // Reads as PointLineParts::Read does, start(kept) and scan(kept, p, end) working on the
    // part's own; then take(kept, points) takes in the file's order what each part took. None
    // when the cores are taken by other reads.
    template <class Start, class Scan, class Take>
    std::optional<std::size_t> Read(TextReader& reader, std::size_t most, Start&& start,
                                    Scan&& scan, Take&& take) {
        if (!parts_) kept_.resize(parts_.emplace().Parts());
        if (!parts_->HasCores()) return std::nullopt;
        const std::size_t n = parts_->Read(
            reader, most, [&](std::size_t i) { start(kept_[i].kept); },
            [&](std::size_t i, const char* p, const char* end) {
                return scan(kept_[i].kept, p, end);
            });
        for (std::size_t i = 0; i < parts_->Parts(); ++i)
            if (const std::size_t points = parts_->Taken(i); points > 0)
                take(kept_[i].kept, points);
        return n;
    }

private:
    // Apart from its neighbours', so that the threads do not share a cache line.
    struct alignas(64) Part {
        Kept kept;
    };
    std::optional<PointLineParts> parts_;
    std::vector<Part> kept_;
};

// The values as single-precision numbers, in the figure's own tables.
struct SingleValues {
    std::int64_t textLines; // what the directory says the figure's lines and points take
    struct Values {
        std::vector<float> x, y;
    };
    LongLines<Values> longLines{};

    void Head(const TextReader& reader, LoadedFigure& fig) const {
        // Reserve what the directory says, but never more than the rest of the file could hold
        // (a point line has at least four bytes), so a wrong count cannot allocate.
        const std::int64_t reserve =
            std::clamp<std::int64_t>(textLines - fig.lineCount, 0, reader.RemainingBytes() / 4);
        fig.x.reserve(static_cast<std::size_t>(reserve));
        fig.y.reserve(static_cast<std::size_t>(reserve));
        fig.lineOffsets.push_back(0);
    }
    void Points(TextReader& reader, LoadedFigure& fig, int, int m) {
        ReadLinePoints(
            static_cast<std::size_t>(m),
            [&](std::size_t left) { return ReadInParts(reader, fig, left); },
            [&](std::size_t) {
                fig.x.push_back(reader.ReadSingle());
                fig.y.push_back(reader.ReadSingle());
                return std::size_t{1};
            });
        fig.lineOffsets.push_back(static_cast<std::int64_t>(fig.x.size()));
    }
    std::optional<std::size_t> ReadInParts(TextReader& reader, LoadedFigure& fig,
                                           std::size_t most) {
        return longLines.Read(
            reader, most,
            [](Values& values) {
                values.x.clear();
                values.y.clear();
            },
            [](Values& values, const char* p, const char* end) {
                const std::size_t before = values.x.size();
                const char* stop = TextReader::ScanPointValues(p, end, values.x, values.y);
                return PointLineParts::Scanned{stop, values.x.size() - before};
            },
            [&](const Values& values, std::size_t points) {
                const auto taken = static_cast<std::ptrdiff_t>(points);
                fig.x.insert(fig.x.end(), values.x.begin(), values.x.begin() + taken);
                fig.y.insert(fig.y.end(), values.y.begin(), values.y.begin() + taken);
            });
    }
};

// The values as their texts, handed to a sink: the runs of whole point lines the reader's
// buffer holds, and any other point by its two item reads; a long line in parts, if the sink
// takes it so.
struct TextValues {
    static constexpr std::size_t kRun = 4096;
    FigureTextSink& sink;
    std::vector<TextReader::PointText> run;
    std::string x; // kept while the second value is read: a read may move the buffer
    struct Piece {
        std::vector<TextReader::PointText> points;
        std::string bytes;
    };
    LongLines<Piece> longLines{};

    void Head(const TextReader&, const LoadedFigure& fig) { sink.Head(fig); }
    void Points(TextReader& reader, const LoadedFigure&, int l, int m) {
        sink.Line(l, m);
        const bool inPieces = sink.TakesPieces();
        ReadLinePoints(
            static_cast<std::size_t>(m),
            [&](std::size_t left) { return inPieces ? ReadInParts(reader, left) : std::nullopt; },
            [&](std::size_t left) {
                if (const std::size_t n = reader.ReadPointTexts(std::min(left, kRun), run); n > 0) {
                    sink.Points(run);
                    return n;
                }
                x.assign(reader.ReadNumberText());
                const TextReader::PointText point{x, reader.ReadNumberText()};
                sink.Points({&point, 1});
                return std::size_t{1};
            });
    }
    std::optional<std::size_t> ReadInParts(TextReader& reader, std::size_t most) {
        return longLines.Read(
            reader, most, [](Piece& piece) { piece.bytes.clear(); },
            [&](Piece& piece, const char* p, const char* end) {
                piece.points.clear();
                const char* stop = TextReader::ScanPointLines(
                    p, end, std::numeric_limits<std::size_t>::max(), piece.points);
                sink.MakePiece(piece.points, piece.bytes);
                return PointLineParts::Scanned{stop, piece.points.size()};
            },
            [&](Piece& piece, std::size_t points) { sink.PutPiece(piece.bytes, points); });
    }
};

FigureSource SourceOf(const std::string& path, int figNo, const PlotDirectory& d) {
    return {path, d.scanned, figNo, d.figOffset[figNo], d.figFirstLine[figNo]};
}

// Runs read on the file at path, refusing a file that is no longer the one of the stamp (before,
// during and after the reads), and gives read failures the load's messages.
template <class Read> bool Guarded(const std::string& path, const FileStamp& stamp, Read&& read) {
    bool opened = false;
    try {
        TextReader reader(path);
        opened = true;
        // The offsets hold only for the file they were found in, and what is read only while
        // it stays that file.
        if (reader.Stamp() != stamp) throw ChangedSinceRead(path);
        const bool whole = read(reader);
        RefuseIfChanged(path, stamp);
        return whole;
    } catch (const ReadError& error) {
        if (opened) RefuseIfChanged(path, stamp);
        throw UserError(error, {{ErrorCode::DeviceIoError,
                                 "Device I/O error reading plot data file.  This is bad."},
                                {ErrorCode::DeviceUnavailable,
                                 "Device not available reading plot data file.  This is bad."}});
    }
}

bool LineTableRefused(int figNo, Messages& messages) {
    messages.Warning("Graphics Default Parameters file has insufficient number of lines "
                     "defined for plotting figure number=" +
                     std::to_string(figNo));
    return false;
}

} // namespace

bool LoadFigure(const std::string& path, int figNo, const PlotDirectory& directory,
                const GraphicsDefaults& defaults, LoadedFigure& figure, Messages& messages) {
    if (figNo < 1 || figNo > directory.figCount) return false;
    LoadedFigure read;
    const bool loaded = Guarded(path, directory.scanned, [&](TextReader& reader) {
        read.source = SourceOf(path, figNo, directory);
        SingleValues values{directory.figFileLines[figNo] - 6};
        return ReadFigure(reader, read.source, defaults.grfMaxLines, read, values);
    });
    if (!loaded) return LineTableRefused(figNo, messages);
    figure = std::move(read);
    return true;
}

bool ReadFigureTexts(const std::string& path, int figNo, const PlotDirectory& directory,
                     const GraphicsDefaults& defaults, FigureTextSink& sink, Messages& messages) {
    if (figNo < 1 || figNo > directory.figCount) return false;
    LoadedFigure head;
    TextValues values{sink, {}, {}};
    if (!Guarded(path, directory.scanned, [&](TextReader& reader) {
            return ReadFigure(reader, SourceOf(path, figNo, directory), defaults.grfMaxLines, head,
                              values);
        }))
        return LineTableRefused(figNo, messages);
    return true;
}

void ReadFigureTexts(const FigureSource& source, FigureTextSink& sink) {
    LoadedFigure head;
    TextValues values{sink, {}, {}};
    Guarded(source.path, source.stamp, [&](TextReader& reader) {
        return ReadFigure(reader, source, std::numeric_limits<int>::max(), head, values);
    });
}

} // namespace curvista
