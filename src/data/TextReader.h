#pragma once

#include "data/Errors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curvista {

// What identifies a file's contents between two opens: a write, a truncation or a file put in
// its place changes at least one of these.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modified = 0; // modification time, ns
    std::int64_t changed = 0;  // status change time, ns: every write moves it, and nothing can
                               // set it back as a modification time can be
    std::uint64_t device = 0, inode = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path now; none when it cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

// Sequential reader of a text data file with the two reads the files are laid out for.
//
// A whole-line read takes one complete line. A list read takes one item: leading blanks are
// skipped; a text item runs to the next comma or the line end, or is enclosed in double quotes
// and may then hold commas; a number item ends at a comma, a blank or the line end; the line end
// separates like a comma, and the next read starts right after the delimiter that ended the item
// (blanks after a number or a closing quote belong to that delimiter).
//
// Lines end with LF or CR LF. Tabs count as blanks in list reads. The file is streamed through
// a buffer, at most kChunkBytes a read; a line must fit in kMaxLineBytes to be read as text or
// items, while lines that are only skipped may be of any length.
class TextReader {
public:
    static constexpr std::size_t kChunkBytes = 1 << 18;
    static constexpr std::size_t kMaxLineBytes = 16 << 20;

    // Opens the file; a failure throws ReadError with the system's reason (SystemErrorCode), or
    // 75 for what is not a regular file. Nothing that is not a regular file is read, and opening
    // never waits.
    explicit TextReader(std::string path);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    const std::string& Path() const { return path_; }
    // The file as it was when it was opened.
    const FileStamp& Stamp() const { return stamp_; }
    // 1-based number of the line the next read starts on.
    std::int64_t LineNumber() const { return line_; }
    // 1-based number of the line the last item read was on.
    std::int64_t ItemLineNumber() const { return itemLine_; }
    // File offset of the next byte to be read.
    std::int64_t Offset() const { return consumedBefore_ + static_cast<std::int64_t>(pos_); }
    // True when the next read starts a line: no list read has left part of the current one.
    bool AtLineStart() const { return !lineValid_; }
    // Carries on at the start of a line: offset is where the line begins in the file and line
    // its number, as an earlier reader of the same file found them.
    void Seek(std::int64_t offset, std::int64_t line);
    // True when no byte is left to read.
    bool AtEnd();
    // File bytes not yet consumed, by the size the file had when it was opened.
    std::int64_t RemainingBytes() const;

    void ReadLine(std::string& text);
    void SkipLines(std::int64_t count);

    void ReadText(std::string& text);
    float ReadSingle();
    // The text of the number item ReadSingle would read here, taken and refused as it would
    // take and refuse it; the text lives until the next read.
    std::string_view ReadNumberText();
    // A point's two values as ReadNumberText reads them.
    struct PointText {
        std::string_view x, y;
    };
    // Reads whole lines of one point each ("x, y" or "x y"), from the start of a line and as
    // far as the buffer holds them, at most most points, into points; stops before a line of
    // any other form, which the item reads then take. Returns how many it read; the texts live
    // until the next read.
    std::size_t ReadPointTexts(std::size_t most, std::vector<PointText>& points);
    // The point lines ReadPointTexts takes, from p up to end (just after a line end): at most
    // most of them, appended to points; returns where the lines taken end, before the first line
    // of any other form. Reads nothing, so it may run on any thread over bytes from LinesAhead.
    static const char* ScanPointLines(const char* p, const char* end, std::size_t most,
                                      std::vector<PointText>& points);
    // The same for the values: the lines of one point each whose two values ReadSingle reads at
    // once, their values appended to x and y as it reads them.
    static const char* ScanPointValues(const char* p, const char* end, std::vector<float>& x,
                                       std::vector<float>& y);
    // Just after the line end that ends lines lines from p, or end if fewer end before it.
    static const char* AfterLines(const char* p, const char* end, std::size_t lines);
    // How many line ends there are from p to end.
    static std::int64_t LineEnds(const char* p, const char* end);
    // Reads bytes of the file from offset into to, as far as the file has them; safe on any
    // thread. Returns how many it got, or the system's error as -errno.
    std::int64_t ReadAt(char* to, std::size_t bytes, std::int64_t offset) const;
    // What brings a range of the file into the buffer: the result of ReadAt over the whole
    // range, which it may read in pieces on several threads.
    using Reads = std::function<std::int64_t(char* to, std::size_t bytes, std::int64_t offset)>;
    // From the start of a line: fills the buffer by reads until it holds bytes more than have
    // been read (fewer at the file's end) and returns what it holds of the whole lines ahead,
    // which stay as they are until the next read. TakeLines then moves past the first lines of
    // them, bytes long. Empty in the middle of a line.
    std::string_view LinesAhead(std::size_t bytes, const Reads& reads);
    void TakeLines(std::size_t bytes, std::int64_t lines);
    double ReadDouble();
    std::int32_t ReadInteger();
    // A setting the layouts give as a 16-bit integer (a division count): rounded as ReadInteger,
    // and Overflow outside -32768 ... 32767, so that no setting can make an output huge.
    std::int16_t ReadShort();
    // An integer that counts something (what names it in the message); a negative count fails.
    std::int32_t ReadCount(const char* what);

    // Fails on the line the reader is at; FailItem on the line of the last item read.
    [[noreturn]] void Fail(ErrorCode code, std::string detail = {}) const;
    [[noreturn]] void FailItem(ErrorCode code, std::string detail = {}) const;

private:
    struct Release {
        void operator()(char* bytes) const;
    };

    bool Fill();
    // Moves the unread bytes to where their file offset falls within the buffer's first page.
    void MoveUnreadToFront();
    // Adds what reads brings of the next wanted bytes; false at the file's end.
    bool Append(std::size_t wanted, const Reads& reads);
    void Grow();
    void FindLine();
    void ConsumeLineEnd();
    void SkipBlanks();
    void EndItem();
    std::string_view NumberToken();

    std::string path_;
    int fd_ = -1;
    FileStamp stamp_;
    std::int64_t size_ = 0;
    // buf_[i] holds file offset consumedBefore_ + i; consumedBefore_ is a multiple of the page,
    // and buf_ starts a page.
    std::int64_t consumedBefore_ = 0;
    std::unique_ptr<char[], Release> buf_;
    std::size_t capacity_ = 0;
    std::size_t readBytes_ = 0; // what the next read asks for; doubles up to kChunkBytes
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    // The current line, valid while lineValid_: its content ends at contentEnd_ (before CR LF),
    // and the next line starts at nextLine_.
    bool lineValid_ = false;
    std::size_t contentEnd_ = 0;
    std::size_t nextLine_ = 0;
    std::int64_t line_ = 1;
    std::int64_t itemLine_ = 1;
};

} // namespace curvista
