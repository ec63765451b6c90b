#include "render/CsvWriter.h"

#include "render/TextCodec.h"

#include <algorithm>
#include <cstring>

namespace curvista {

namespace {

// Bytes gathered before they go out.
constexpr std::size_t kBlockBytes = 1 << 18;

bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The bytes a value read is written as, at to; returns their end. A value read is digits, signs,
// a point and an exponent letter: of these only D and d (with the case bit set, 'd') are
// written otherwise, as the next letter, E or e; an empty item is 0.
char* PutValue(char* to, std::string_view text) {
    if (text.empty()) {
        *to = '0';
        return to + 1;
    }
    for (const char c : text)
        *to++ = static_cast<char>(c + ((c | 0x20) == 'd'));
    return to;
}

// A point's two cells at to, after a separator if lead, then end; returns their end. Room for
// the texts, four bytes and end is enough: a value's text is written as it is, an empty one
// as 0.
char* PutPoint(char* to, const FigureTextSink::PointText& point, char separator, bool lead,
               std::string_view end) {
    if (lead) *to++ = separator;
    to = PutValue(to, point.x);
    *to++ = separator;
    to = PutValue(to, point.y);
    return std::copy(end.begin(), end.end(), to);
}

} // namespace

FigureTable::FigureTable(TableStyle style, bool polar, Keys keys, Out out, TakeOut take)
    : style_(style), polar_(polar), keys_(std::move(keys)), out_(std::move(out)),
      take_(std::move(take)), block_(2 * kBlockBytes) {}

char* FigureTable::Room(std::size_t bytes) {
    if (used_ + bytes > block_.size()) block_.resize(std::max(2 * block_.size(), used_ + bytes));
    return block_.data() + used_;
}

void FigureTable::Put(std::string_view bytes) {
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    used_ += bytes.size();
}

void FigureTable::PutField(std::string_view text) {
    const char special[] = {style_.separator, '"', '\r', '\n'};
    if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
        Put(text);
        return;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    Put(quoted + '"');
}

void FigureTable::Head(const LoadedFigure& head) {
    lineCount_ = head.lineCount;
    const FigureTexts texts = keys_(head);
    const std::string_view separator(&style_.separator, 1);
    for (int l = 1; l <= lineCount_; ++l) {
        const std::string key = texts.Key(l);
        const std::string name =
            Blank(key) ? "Line " + std::to_string(l) : ToQString(key).toUtf8().toStdString();
        if (l > 1) Put(separator);
        PutField(name + (polar_ ? " r" : " x"));
        Put(separator);
        PutField(name + (polar_ ? " angle" : " y"));
    }
    Put(style_.lineEnd);
    kept_.resize(static_cast<std::size_t>(std::max(lineCount_ - 1, 0)));
    next_.assign(kept_.size(), 0);
}

void FigureTable::Line(int l, int points) {
    line_ = l;
    points_.push_back(points);
}

void FigureTable::PutEarlierCells(std::int64_t p) {
    for (int l = 1; l < lineCount_; ++l) {
        const auto i = static_cast<std::size_t>(l - 1);
        if (p > points_[i]) {
            // Two empty cells, after the separator of the line before.
            const std::size_t empty = l > 1 ? 2 : 1;
            std::memset(Room(empty), style_.separator, empty);
            used_ += empty;
            continue;
        }
        const std::string& kept = kept_[i];
        const char* from = kept.data() + next_[i];
        const auto* end = static_cast<const char*>(std::memchr(from, '\n', kept.size() - next_[i]));
        if (l > 1) Put({&style_.separator, 1});
        Put({from, static_cast<std::size_t>(end - from)});
        next_[i] = static_cast<std::size_t>(end - kept.data()) + 1;
    }
}

bool FigureTable::TakesPieces() const {
    return line_ < lineCount_ || lineCount_ == 1;
}

void FigureTable::MakePiece(std::span<const PointText> points, std::string& bytes) const {
    // A line before the last is kept as "x<sep>y\n" a point; the one line of a figure of one
    // line is its rows.
    const bool kept = line_ < lineCount_;
    const std::string_view end = kept ? std::string_view("\n") : style_.lineEnd;
    std::size_t size = bytes.size();
    for (const PointText& point : points)
        size += std::max<std::size_t>(point.x.size(), 1) +
                std::max<std::size_t>(point.y.size(), 1) + 1 + end.size();
    const std::size_t at = bytes.size();
    bytes.resize(size);
    char* to = bytes.data() + at;
    for (const PointText& point : points)
        to = PutPoint(to, point, style_.separator, false, end);
}

void FigureTable::PutPiece(std::string& bytes, std::size_t points) {
    if (line_ < lineCount_) {
        kept_[static_cast<std::size_t>(line_ - 1)] += bytes;
        return;
    }
    Flush();
    if (take_)
        take_(bytes);
    else
        out_(bytes);
    finished_ += static_cast<std::int64_t>(points);
}

void FigureTable::Points(std::span<const PointText> points) {
    if (line_ < lineCount_) {
        // Kept as the cells are written, so that the last line's rows only copy them.
        MakePiece(points, kept_[static_cast<std::size_t>(line_ - 1)]);
        return;
    }
    const std::string_view lineEnd = style_.lineEnd;
    for (const PointText& point : points) {
        PutEarlierCells(++finished_);
        char* const start = Room(point.x.size() + point.y.size() + 4 + lineEnd.size());
        used_ += static_cast<std::size_t>(
            PutPoint(start, point, style_.separator, lineCount_ > 1, lineEnd) - start);
    }
    if (used_ >= kBlockBytes) Flush();
}

void FigureTable::Finish() {
    const std::int64_t rows =
        points_.empty() ? 0 : *std::max_element(points_.begin(), points_.end());
    const char separator = style_.separator;
    for (std::int64_t p = finished_ + 1; p <= rows; ++p) {
        PutEarlierCells(p);
        // The last line has ended: its two cells are empty.
        const char empty[] = {separator, separator};
        Put({empty, lineCount_ > 1 ? 2u : 1u});
        Put(style_.lineEnd);
        if (used_ >= kBlockBytes) Flush();
    }
    finished_ = rows;
    Flush();
}

void FigureTable::Flush() {
    if (used_ > 0) out_({block_.data(), used_});
    used_ = 0;
}
bool WriteFigureCsv(const DataFiles& data, int figNo, const std::string& path, Messages& messages,
                    WrittenFiles* later) {
    OutputFile file(path, {}, later);
    FigureTable table(
        kCsvTable, DrawnAsPolar(figNo, data.defaults),
        [&](const LoadedFigure& head) {
            return PrepareFigureTexts(figNo, head, data.defaults, data.plt);
        },
        [&](std::string_view bytes) { file.Write(bytes); },
        [&](std::string& bytes) { file.Take(bytes); });
    if (!ReadFigureTexts(data.paths.plotFileName, figNo, data.directory, data.defaults, table,
                         messages))
        return false;
    table.Finish();
    file.Commit();
    return true;
}

namespace {

// The table of a figure loaded before, read again from where it was loaded, to out.
void PutTable(const LoadedFigure& figure, const FigureTexts& texts, bool polar, TableStyle style,
              FigureTable::Out out) {
    FigureTable table(
        style, polar, [&](const LoadedFigure&) { return texts; }, std::move(out));
    ReadFigureTexts(figure.source, table);
    table.Finish();
}

} // namespace

void WriteFigureCsv(const LoadedFigure& figure, const FigureTexts& texts, bool polar,
                    const std::string& path) {
    OutputFile file(path);
    PutTable(figure, texts, polar, kCsvTable, [&](std::string_view bytes) { file.Write(bytes); });
    file.Commit();
}

std::string FigureTableText(const LoadedFigure& figure, const FigureTexts& texts, bool polar,
                            TableStyle style) {
    std::string text;
    PutTable(figure, texts, polar, style, [&](std::string_view bytes) { text += bytes; });
    return text;
}

} // namespace curvista
