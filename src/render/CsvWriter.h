#pragma once

#include "data/DataFiles.h"
#include "data/FigureTexts.h"
#include "data/Messages.h"
#include "data/PlotFile.h"
#include "render/OutputFile.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace curvista {

// How a table of a figure's values is written: CSV with CR LF line ends, or the tab-separated
// text of the clipboard. A field that holds the separator, a quote or a line break is quoted.
struct TableStyle {
    char separator;
    std::string_view lineEnd;
};
inline constexpr TableStyle kCsvTable{',', "\r\n"};
inline constexpr TableStyle kTabTable{'\t', "\n"};

// Writes a figure's values as a table, in UTF-8: a header row naming each line's two columns
// by its key text ("<key> x", "<key> y"; a polar figure's "<key> r", "<key> angle"; a line
// without a key text is "Line <l>"), then row p holds the p-th point of every line, and a line
// that has ended leaves its two cells empty. Each value is the text the plot file has, its
// exponent letter D or d written E or e, an empty item 0.
class FigureTable final : public FigureTextSink {
public:
    // The key texts of the figure's lines, from the head as read.
    using Keys = std::function<FigureTexts(const LoadedFigure& head)>;
    using Out = std::function<void(std::string_view bytes)>;
    // Where a piece's rows go when out can take them as they are rather than a copy (leaving
    // bytes as PutPiece may).
    using TakeOut = std::function<void(std::string& bytes)>;

    FigureTable(TableStyle style, bool polar, Keys keys, Out out, TakeOut take = {});

    void Head(const LoadedFigure& head) override;
    void Line(int l, int points) override;
    void Points(std::span<const PointText> points) override;
    bool TakesPieces() const override;
    void MakePiece(std::span<const PointText> points, std::string& bytes) const override;
    void PutPiece(std::string& bytes, std::size_t points) override;
    // The rows after the last line's end, and what is buffered.
    void Finish();

private:
    // Room for bytes more at the block's end.
    char* Room(std::size_t bytes);
    void Put(std::string_view bytes);
    void PutField(std::string_view text);
    // Row p's cells of the lines before the last; the last line's cells follow.
    void PutEarlierCells(std::int64_t p);
    void Flush();

    TableStyle style_;
    bool polar_;
    Keys keys_;
    Out out_;
    TakeOut take_;
    std::vector<char> block_; // what goes out next: used_ bytes
    std::size_t used_ = 0;
    int lineCount_ = 0;
    int line_ = 0;                     // the line being read
    std::int64_t finished_ = 0;        // rows written
    std::vector<std::int64_t> points_; // of each line read so far
    // The lines before the last are kept until the last is read: each point as "x<sep>y\n".
    std::vector<std::string> kept_;
    std::vector<std::size_t> next_; // where each kept line's next point starts
};

// The figure's values as CSV: FIGURE<n>.csv of an export (the key texts the figure is drawn
// with), or the file at path of a figure loaded before with the given texts. Written whole or
// not at all (OutputFile); with later, the written file is handed over to later. Read failures
// throw DataFileError, write failures OutputError. The export returns false, writing nothing,
// when the figure cannot be read (its message has gone to messages).
bool WriteFigureCsv(const DataFiles& data, int figNo, const std::string& path, Messages& messages,
                    WrittenFiles* later = nullptr);
void WriteFigureCsv(const LoadedFigure& figure, const FigureTexts& texts, bool polar,
                    const std::string& path);

// The same table as bytes, for the clipboard.
std::string FigureTableText(const LoadedFigure& figure, const FigureTexts& texts, bool polar,
                            TableStyle style);

} // namespace curvista
