/*
 * Reads the graphics parameters of each figure into ragged tables and gives access to them by line
 * and figure. ReadFile goes through the file twice: the first pass collects the row count of each
 * block, the second sizes the blocks from those counts and reads the values. It fills a local
 * object and hands it over at the end, so a failed read leaves the caller's tables and count as
 * they were. Read errors from either pass become user messages in ReadGraphicsDefaults.
 */
#include "data/GraphicsDefaults.h"

#include "data/TextReader.h"

#include <algorithm>
#include <cstdint>

namespace curvista {

const GrfLine& GraphicsDefaults::Line(int l, int f) const {
    // Static, so the reference returned for a missing row stays valid after the call.
    static const GrfLine empty;
    const std::vector<GrfLine>& rows = figures[f].lines;
    return l >= 1 && l <= static_cast<int>(rows.size()) ? rows[l - 1] : empty;
}

GrfLine& GraphicsDefaults::EditLine(int l, int f) {
    // ReadFile sets grfMaxLines to the longest block's row count, so a shorter block can grow to
    // that length and no further.
    if (l < 1 || l > grfMaxLines) throw std::out_of_range("line row outside the table");
    std::vector<GrfLine>& rows = figures[f].lines;
    // Growing can move the rows, so references obtained earlier for this figure must not be used
    // afterwards. grfLineCount keeps the count read from the file.
    if (static_cast<int>(rows.size()) < l) rows.resize(l);
    return rows[l - 1];
}

int LineTypeToCode(int style) {
    // The search starts at 1 because code 0 is also the answer for a style not found. Style 2
    // gives code 4, and style 5, the invisible pen, ends at 0.
    for (int code = 1; code <= 4; ++code)
        if (lineStyleMap[code] == style) return code;
    return 0;
}

int CodeToLineType(int code) {
    return code >= 0 && code <= 4 ? lineStyleMap[code] : 5;
}

namespace {

// Colours and symbols outside their tables are drawn as they always were, a colour in black and
// a symbol as none: calculation programs write such numbers, and refusing them would stop their
// files drawing. One warning tells of the first and counts the others.
class OutsideTables {
public:
    // To be called before the next item is read, because the line number in the text is taken from
    // the reader's current state.
    void Check(const TextReader& reader, int figure, int line, const char* what, int value,
               int last, const char* drawn) {
        if (value >= 0 && value <= last) return;
        if (found_++ > 0) return;
        first_ = reader.Path() + ", line " + std::to_string(reader.ItemLineNumber()) + ": figure " +
                 std::to_string(figure) + ", line " + std::to_string(line) + " has " + what + " " +
                 std::to_string(value) + ", not 0 to " + std::to_string(last) + "; " + drawn + ".";
    }

    void Tell(Messages& messages) const {
        if (found_ == 0) return;
        // Three values outside their tables give the text of the first, followed by "2 more".
        const std::int64_t more = found_ - 1;
        std::string text = first_;
        if (more == 1)
            text += " The file has 1 more colour or symbol outside its table, drawn the same way.";
        else if (more > 1)
            text += " The file has " + std::to_string(more) +
                    " more colours or symbols outside their tables, drawn the same way.";
        messages.Warning(text);
    }

private:
    std::string first_;
    std::int64_t found_ = 0;
};

void ReadFile(const std::string& path, int figCount, GraphicsDefaults& defaults, Messages& messages,
              int& count) {
    std::vector<int> lineCounts;
    int maxLines = 0;
    {
        TextReader reader(path);
        reader.SkipLines(15);
        const int blocks = reader.ReadCount("number of figures");
        // With 3 blocks for 5 figures, the 3 are still read; blocks beyond figCount are read as
        // well, since the loops follow the file's own count.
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
    // The 15 lines skipped in the first pass and the line with the figure count, which is already
    // known.
    reader.SkipLines(16);
    OutsideTables outside;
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
        // The row count is among these five lines, known from the first pass. With each group of
        // values above on one line, 7 lines precede them, and 7 + 5 matches the first pass's 10 +
        // 1 + 1. Both passes must advance by the same number of lines, or the rows are read from
        // the wrong place.
        reader.SkipLines(5);
        fig.lines.resize(fig.grfLineCount);
        int l = 0;
        for (GrfLine& row : fig.lines) {
            ++l;
            reader.ReadInteger(); // the row's line number is not used
            row.grfLineColor = reader.ReadInteger();
            outside.Check(reader, f, l, "colour", row.grfLineColor, kLastLineColor,
                          "it is drawn in black");
            const int code = reader.ReadInteger();
            // Unlike a colour or symbol, the code indexes lineStyleMap just below, so a value
            // outside the table is refused instead of kept with a warning.
            if (code < 0 || code > 4)
                reader.FailItem(ErrorCode::SubscriptOutOfRange,
                                "line type " + std::to_string(code) + " is not 0 to 4");
            // What is stored is the pen style, not the file's code: code 2 is kept as 1, and
            // LineTypeToCode leads back.
            row.grfLineType = lineStyleMap[code];
            row.grfLineSymbol = reader.ReadInteger();
            outside.Check(reader, f, l, "symbol", row.grfLineSymbol, kLastLineSymbol,
                          "its points and key entry are drawn without a symbol");
            reader.ReadText(row.grfLineLabel);
        }
    }
    // Told after the last row, so a file that fails on the way gives its error without this
    // warning.
    outside.Tell(messages);
    count = read.figures.size();
    defaults = std::move(read);
}

} // namespace

void ReadGraphicsDefaults(const std::string& path, int figCount, GraphicsDefaults& defaults,
                          Messages& messages, int& count) {
    try {
        ReadFile(path, figCount, defaults, messages, count);
    } catch (const ReadError& error) {
        // Only these two codes get their own wording. Others, such as a line type outside 0 to 4,
        // keep the run-time message.
        throw UserError(error, {{ErrorCode::FileNotFound,
                                 "Graphics Default Parameters file not found: " + path + "."},
                                {ErrorCode::InputPastEndOfFile,
                                 "Input past end of file (" + path +
                                     ").  Check these: number of figures, number of lines, etc."}});
    }
}

} // namespace curvista
