#include "data/GraphicsDefaults.h"

#include "data/TextReader.h"

#include <algorithm>

namespace curvista {

const GrfLine& GraphicsDefaults::Line(int l, int f) const {
    static const GrfLine empty;
    const std::vector<GrfLine>& rows = figures[f].lines;
    return l >= 1 && l <= static_cast<int>(rows.size()) ? rows[l - 1] : empty;
}

GrfLine& GraphicsDefaults::EditLine(int l, int f) {
    if (l < 1 || l > grfMaxLines) throw std::out_of_range("line row outside the table");
    std::vector<GrfLine>& rows = figures[f].lines;
    if (static_cast<int>(rows.size()) < l) rows.resize(l);
    return rows[l - 1];
}

int LineTypeToCode(int style) {
    for (int code = 1; code <= 4; ++code)
        if (lineStyleMap[code] == style) return code;
    return 0;
}

int CodeToLineType(int code) {
    return code >= 0 && code <= 4 ? lineStyleMap[code] : 5;
}

namespace {

void ReadFile(const std::string& path, int figCount, GraphicsDefaults& defaults, Messages& messages,
              int& count) {
    std::vector<int> lineCounts;
    int maxLines = 0;
    {
        TextReader reader(path);
        reader.SkipLines(15);
        const int blocks = reader.ReadCount("number of figures");
        if (blocks < figCount)
            messages.Warning(path +
                             "file has insufficient number of figures defined.  Only plot up to "
                             "figure " +
                             std::to_string(blocks) + ".");
        for (int f = 1; f <= blocks; ++f) {
            reader.SkipLines(10);
            const int rows = reader.ReadCount("number of lines");
            maxLines = std::max(maxLines, rows);
            lineCounts.push_back(rows);
            reader.SkipLines(1);
            reader.SkipLines(rows);
        }
    }
    // Every block was found in the first pass, so the tables below are bounded by the file.
    GraphicsDefaults read;
    read.grfMaxLines = maxLines;
    read.figures.resize(static_cast<int>(lineCounts.size()));
    TextReader reader(path);
    reader.SkipLines(16);
    for (int f = 1; f <= read.figures.size(); ++f) {
        GrfFigure& fig = read.figures[f];
        fig.grfLineCount = lineCounts[f - 1];
        reader.SkipLines(2);
        fig.grfPolar = reader.ReadInteger();
        fig.grfIfAuto = reader.ReadInteger();
        reader.SkipLines(1);
        fig.grfXMin = reader.ReadSingle();
        fig.grfXMax = reader.ReadSingle();
        fig.grfYMin = reader.ReadSingle();
        fig.grfYMax = reader.ReadSingle();
        reader.SkipLines(1);
        fig.grfXMajor = reader.ReadShort();
        fig.grfYMajor = reader.ReadShort();
        reader.SkipLines(5);
        fig.lines.resize(fig.grfLineCount);
        for (GrfLine& row : fig.lines) {
            reader.ReadInteger(); // the row's line number is not used
            row.grfLineColor = reader.ReadInteger();
            const int code = reader.ReadInteger();
            if (code < 0 || code > 4)
                reader.FailItem(ErrorCode::SubscriptOutOfRange,
                                "line type " + std::to_string(code) + " is not 0 to 4");
            row.grfLineType = lineStyleMap[code];
            row.grfLineSymbol = reader.ReadInteger();
            reader.ReadText(row.grfLineLabel);
        }
    }
    count = read.figures.size();
    defaults = std::move(read);
}

} // namespace

void ReadGraphicsDefaults(const std::string& path, int figCount, GraphicsDefaults& defaults,
                          Messages& messages, int& count) {
    try {
        ReadFile(path, figCount, defaults, messages, count);
    } catch (const ReadError& error) {
        throw UserError(error, {{ErrorCode::FileNotFound,
                                 "Graphics Default Parameters file not found: " + path + "."},
                                {ErrorCode::InputPastEndOfFile,
                                 "Input past end of file (" + path +
                                     ").  Check these: number of figures, number of lines, etc."}});
    }
}

} // namespace curvista
