#include "data/TextReader.h"

#include "data/DisplayText.h"
#include "data/NumberParse.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace curvista {

namespace {

// The system's refusal as a read error, with the system's reason where the error's own words
// do not already say it ("File not found" is a missing file).
ReadError SystemError(int error, const std::string& path, std::int64_t line = 0) {
    return ReadError(SystemErrorCode(error), path, line,
                     error == ENOENT ? std::string() : std::string(std::strerror(error)));
}

const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

ReadError NotAFile(const std::string& path, const char* kind) {
    return ReadError(ErrorCode::PathFileAccessError, path, 0,
                     std::string("it is ") + kind + ", not a regular file");
}

constexpr std::size_t kPageBytes = 4096;
constexpr std::int64_t kPage = kPageBytes;
// The first read after the open or a seek: a figure of a few hundred points, or a settings file,
// takes one read of this size; a long read doubles it up to kChunkBytes.
constexpr std::size_t kFirstReadBytes = 16 << 10;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where a plain number starting at p ends: an optional minus, digits with a point, an exponent
// (E, e, D or d), whose digits before the point and exponent keep it below 10^38, so within the
// single range; nullptr for anything else, which CheckSingle then takes or refuses. The bulk of
// every data file is plain.
const char* PlainNumber(const char* p, const char* end) {
    const auto digits = [end](const char* q) {
        while (q < end && static_cast<unsigned char>(*q - '0') < 10)
            ++q;
        return q;
    };
    if (p < end && *p == '-') ++p;
    const char* point = digits(p);
    const auto whole = static_cast<int>(std::min<std::ptrdiff_t>(point - p, 1000));
    p = point;
    bool fraction = false;
    if (p < end && *p == '.') {
        p = digits(point + 1);
        fraction = p > point + 1;
    }
    if (whole == 0 && !fraction) return nullptr;
    int exponent = 0;
    if (p < end && ((*p | 0x20) == 'e' || (*p | 0x20) == 'd')) {
        const bool negative = p + 1 < end && p[1] == '-';
        if (p + 1 < end && (p[1] == '-' || p[1] == '+')) ++p;
        const char* first = ++p;
        p = digits(first);
        if (p == first) return nullptr;
        for (const char* q = first; q < p; ++q)
            exponent = std::min(exponent * 10 + (*q - '0'), 1000);
        if (negative) exponent = -exponent;
    }
    constexpr int kBelowTheRange = 38; // 10^38 < 3.4e38
    return whole + exponent <= kBelowTheRange ? p : nullptr;
}

// A decimal of at most seven digits without exponent, "-1234.567", ended by a delimiter: the
// digits make an integer below 2^24 and the point a power of ten below 2^24, both exact in
// single precision, so their quotient is the correctly rounded value. Returns where the number
// ends, or nullptr for anything else (the full parser takes it).
const char* ShortDecimal(const char* p, const char* end, float& value) {
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint32_t digits = 0;
    int count = 0, decimals = -1;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
            ++count;
            if (decimals >= 0) ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    if (count == 0 || count > 7 || (p < end && *p != ',' && *p != ' ' && *p != '\t'))
        return nullptr;
    static constexpr float kTens[] = {1, 10, 100, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const float magnitude = static_cast<float>(digits) / kTens[decimals < 0 ? 0 : decimals];
    value = negative ? -magnitude : magnitude;
    return p;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A plain decimal at p followed by its delimiter (a comma, a blank or end), the bulk of every
// data file: its value as ReadSingle reads it and where it ends; nullptr for anything else,
// which the general path takes or refuses.
const char* PlainSingle(const char* p, const char* end, float& value) {
    if (p == end || !(IsDigit(*p) || *p == '.' || (*p == '-' && p + 1 < end && IsDigit(p[1]))))
        return nullptr;
    if (const char* stop = ShortDecimal(p, end, value)) [[likely]]
        return stop;
    const auto [stop, ec] = fast_float::from_chars(p, end, value);
    // Too large a value comes back infinite; the general path reports the overflow.
    if (ec == std::errc() && (stop == end || *stop == ',' || IsBlank(*stop)) && !std::isinf(value))
        return stop;
    return nullptr;
}

// Counts line ends with byte-wide counters the compiler turns into vector compares; a counter
// takes at most 255 steps before it is added up.
[[gnu::always_inline]] inline std::int64_t CountLineEndsIn(const char* p, const char* end) {
    constexpr int kLanes = 32;
    std::int64_t total = 0;
    while (end - p >= kLanes) {
        unsigned char lanes[kLanes] = {};
        const std::ptrdiff_t steps = std::min<std::ptrdiff_t>((end - p) / kLanes, 255);
        for (std::ptrdiff_t s = 0; s < steps; ++s, p += kLanes)
            for (int i = 0; i < kLanes; ++i)
                lanes[i] = static_cast<unsigned char>(lanes[i] + (p[i] == '\n'));
        for (int i = 0; i < kLanes; ++i)
            total += lanes[i];
    }
    return total + std::count(p, end, '\n');
}

// The same built for AVX2, a quarter faster than the baseline build on a file of short lines.
[[gnu::target("avx2")]] std::int64_t CountLineEndsAvx2(const char* p, const char* end) {
    return CountLineEndsIn(p, end);
}

// The build is chosen at the first call rather than by the dynamic loader: a function the
// loader resolves runs before a sanitizer's runtime is ready.
std::int64_t CountLineEnds(const char* p, const char* end) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? CountLineEndsAvx2(p, end) : CountLineEndsIn(p, end);
}

} // namespace

namespace {

FileStamp StampOfStatus(const struct stat& info) {
    return {static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec,
            static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

} // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return StampOfStatus(info);
}

TextReader::TextReader(std::string path) : path_(std::move(path)) {
    // Opening does not wait for a writer on a named pipe or for a device to answer; only a
    // regular file is then read.
    const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) throw NotAFile(path_, "a loop of symbolic links");
        // Some kinds cannot be opened at all (a socket); the message still says what it is.
        struct stat info {};
        if (stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            throw NotAFile(path_, KindOfFile(info.st_mode));
        throw SystemError(error, path_);
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        close(fd);
        throw SystemError(error, path_);
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        throw NotAFile(path_, KindOfFile(info.st_mode));
    }
    // Reads of a regular file never wait; the flag is cleared only so that the descriptor is
    // the plain one, and should that fail nothing changes.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    size_ = static_cast<std::int64_t>(info.st_size);
    stamp_ = StampOfStatus(info);
    // The buffer starts at the first read's size (a small file's own) and grows with the reads
    // and for a longer line. A page more than the reads take leaves room for where the unread
    // bytes start within their page.
    const auto wanted = size_ > 0 ? static_cast<std::size_t>(size_) + 1 : kFirstReadBytes;
    capacity_ = kPageBytes + std::clamp<std::size_t>(wanted, kPageBytes, kFirstReadBytes);
    try {
        buf_.reset(static_cast<char*>(::operator new[](capacity_, std::align_val_t{kPageBytes})));
    } catch (...) {
        close(fd);
        throw;
    }
    fd_ = fd;
    readBytes_ = kFirstReadBytes;
}

void TextReader::Release::operator()(char* bytes) const {
    ::operator delete[](bytes, std::align_val_t{kPageBytes});
}

TextReader::~TextReader() {
    close(fd_);
}

void TextReader::Fail(ErrorCode code, std::string detail) const {
    throw ReadError(code, path_, line_, std::move(detail));
}

void TextReader::FailItem(ErrorCode code, std::string detail) const {
    throw ReadError(code, path_, itemLine_, std::move(detail));
}

std::int64_t TextReader::RemainingBytes() const {
    const std::int64_t offset = consumedBefore_ + static_cast<std::int64_t>(pos_);
    return size_ > offset ? size_ - offset : 0;
}

void TextReader::Seek(std::int64_t offset, std::int64_t line) {
    const std::int64_t inPage = offset % kPage;
    consumedBefore_ = offset - inPage;
    pos_ = end_ = static_cast<std::size_t>(inPage);
    eof_ = false;
    lineValid_ = false;
    line_ = itemLine_ = line;
    readBytes_ = kFirstReadBytes;
}

void TextReader::MoveUnreadToFront() {
    // Every read then lands at its own file offset within a page: the system's copy into a
    // buffer shifted against the file's pages runs at a quarter of its speed on some CPUs.
    const auto front = static_cast<std::size_t>(Offset() % kPage);
    if (pos_ <= front) return;
    const std::size_t shift = pos_ - front;
    std::memmove(buf_.get() + front, buf_.get() + pos_, end_ - pos_);
    consumedBefore_ += static_cast<std::int64_t>(shift);
    if (lineValid_) {
        contentEnd_ -= shift;
        nextLine_ -= shift;
    }
    end_ -= shift;
    pos_ = front;
}

bool TextReader::Append(std::size_t wanted, const Reads& reads) {
    const std::int64_t got =
        reads(buf_.get() + end_, wanted, consumedBefore_ + static_cast<std::int64_t>(end_));
    if (got < 0) throw SystemError(static_cast<int>(-got), path_, line_);
    if (got == 0) {
        eof_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(got);
    return true;
}

std::int64_t TextReader::ReadAt(char* to, std::size_t bytes, std::int64_t offset) const {
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n =
            pread(fd_, to + got, bytes - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -errno;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
}

// Keeps the unread bytes and appends what the file gives. Returns false when nothing more could
// be read.
bool TextReader::Fill() {
    if (eof_) return false;
    MoveUnreadToFront();
    const std::size_t kept = end_ - pos_;
    if (kept >= kMaxLineBytes)
        Fail(ErrorCode::OutOfMemory,
             "a line is longer than " + std::to_string(kMaxLineBytes >> 20) + " MB");
    if (end_ == capacity_ ||
        (end_ + readBytes_ > capacity_ && capacity_ < kPageBytes + kChunkBytes))
        Grow();
    const std::size_t wanted = std::min({readBytes_, capacity_ - end_, kMaxLineBytes - kept});
    readBytes_ = std::min(readBytes_ * 2, kChunkBytes);
    return Append(wanted, [this](char* to, std::size_t bytes, std::int64_t offset) {
        return ReadAt(to, bytes, offset);
    });
}

// Doubles the buffer: for longer reads up to kChunkBytes, and for a line longer than it holds up
// to a line of kMaxLineBytes.
void TextReader::Grow() {
    const std::size_t capacity = std::min(capacity_ * 2, kPageBytes + kMaxLineBytes);
    std::unique_ptr<char[], Release> grown(
        static_cast<char*>(::operator new[](capacity, std::align_val_t{kPageBytes})));
    std::memcpy(grown.get() + pos_, buf_.get() + pos_, end_ - pos_);
    buf_ = std::move(grown);
    capacity_ = capacity;
}

bool TextReader::AtEnd() {
    return pos_ == end_ && !Fill();
}

// Makes the whole current line available in the buffer; fails at the end of the file.
void TextReader::FindLine() {
    if (lineValid_) return;
    if (AtEnd()) Fail(ErrorCode::InputPastEndOfFile);
    std::size_t searched = pos_;
    for (;;) {
        const void* nl = std::memchr(buf_.get() + searched, '\n', end_ - searched);
        if (nl) {
            nextLine_ = static_cast<const char*>(nl) - buf_.get() + 1;
            contentEnd_ = nextLine_ - 1;
            break;
        }
        searched = end_ - pos_; // offset from pos_, which Fill moves to 0
        if (!Fill()) {
            nextLine_ = contentEnd_ = end_;
            break;
        }
        searched += pos_;
    }
    if (contentEnd_ > pos_ && buf_[contentEnd_ - 1] == '\r') --contentEnd_;
    lineValid_ = true;
}

void TextReader::ConsumeLineEnd() {
    pos_ = nextLine_;
    lineValid_ = false;
    ++line_;
}

void TextReader::ReadLine(std::string& text) {
    FindLine();
    text.assign(buf_.get() + pos_, contentEnd_ - pos_);
    ConsumeLineEnd();
}

void TextReader::SkipLines(std::int64_t count) {
    if (count <= 0) return;
    if (lineValid_) {
        ConsumeLineEnd();
        --count;
    }
    // Few lines: find each line end. Many: count line ends a block at a time and look for the
    // exact one only in the block where the count runs out.
    constexpr std::int64_t kFewLines = 32;
    constexpr std::size_t kBlockBytes = 16 << 10;
    while (count > 0) {
        if (AtEnd()) Fail(ErrorCode::InputPastEndOfFile);
        const char* p = buf_.get() + pos_;
        const char* const end = buf_.get() + end_;
        while (count > 0 && p < end) {
            if (count >= kFewLines) {
                const char* block = p + std::min<std::size_t>(kBlockBytes, end - p);
                const std::int64_t inBlock = CountLineEnds(p, block);
                if (inBlock < count) {
                    count -= inBlock;
                    line_ += inBlock;
                    p = block;
                    continue;
                }
            }
            // The lines left end in this buffer, or as many of them as it holds.
            for (; count > 0; --count, ++line_) {
                const void* nl = std::memchr(p, '\n', end - p);
                if (!nl) {
                    p = end;
                    break;
                }
                p = static_cast<const char*>(nl) + 1;
            }
        }
        pos_ = p - buf_.get();
        if (count == 0) break;
        const bool openLine = end[-1] != '\n';
        if (!Fill()) {
            // A last line without its line end still counts as a line.
            if (openLine) {
                --count;
                ++line_;
            }
            if (count > 0) Fail(ErrorCode::InputPastEndOfFile);
        }
    }
}

void TextReader::SkipBlanks() {
    while (pos_ < contentEnd_ && IsBlank(buf_[pos_]))
        ++pos_;
}

void TextReader::ReadText(std::string& text) {
    FindLine();
    itemLine_ = line_;
    SkipBlanks();
    const char* p = buf_.get() + pos_;
    const char* end = buf_.get() + contentEnd_;
    if (p < end && *p == '"') {
        const char* close = static_cast<const char*>(std::memchr(p + 1, '"', end - p - 1));
        const char* stop = close ? close : end;
        text.assign(p + 1, stop);
        pos_ = (close ? close + 1 : end) - buf_.get();
        EndItem();
        return;
    }
    const char* comma = static_cast<const char*>(std::memchr(p, ',', end - p));
    if (comma) {
        text.assign(p, comma);
        pos_ = comma + 1 - buf_.get();
    } else {
        text.assign(p, end);
        ConsumeLineEnd();
    }
}

// The characters of the next number item; the read position moves past its delimiter.
std::string_view TextReader::NumberToken() {
    FindLine();
    itemLine_ = line_;
    SkipBlanks();
    const std::size_t start = pos_;
    std::size_t stop = pos_;
    while (stop < contentEnd_) {
        const char c = buf_[stop];
        if (c == ',' || IsBlank(c)) break;
        ++stop;
    }
    const std::string_view token(buf_.get() + start, stop - start);
    pos_ = stop;
    EndItem();
    return token;
}

// Blanks after an item, then a comma or the line end, belong to its delimiter.
void TextReader::EndItem() {
    SkipBlanks();
    if (pos_ < contentEnd_ && buf_[pos_] == ',')
        ++pos_;
    else if (pos_ == contentEnd_)
        ConsumeLineEnd();
}

namespace {

[[noreturn]] void FailNumber(const TextReader& reader, std::string_view token,
                             NumberStatus status) {
    const ErrorCode code =
        status == NumberStatus::Overflow ? ErrorCode::Overflow : ErrorCode::TypeMismatch;
    // The item is shown as the file has it, but no byte of it may act on the display.
    std::string shown = DisplayText(token.substr(0, 40));
    if (token.size() > 40) shown += "...";
    reader.FailItem(code, "\"" + shown + "\" read as a number");
}

template <class T>
T Checked(const TextReader& reader, std::string_view token, NumberStatus status, T value) {
    if (status != NumberStatus::Ok) FailNumber(reader, token, status);
    return value;
}

} // namespace

float TextReader::ReadSingle() {
    FindLine();
    SkipBlanks();
    float value = 0;
    const char* stop = PlainSingle(buf_.get() + pos_, buf_.get() + contentEnd_, value);
    if (stop) [[likely]] {
        itemLine_ = line_;
        pos_ = stop - buf_.get();
        EndItem();
        return value;
    }
    const std::string_view token = NumberToken();
    const NumberStatus status = ParseSingle(token, value);
    if (status == NumberStatus::Ok) [[likely]]
        return value;
    return Checked(*this, token, status, value);
}

std::string_view TextReader::ReadNumberText() {
    FindLine();
    SkipBlanks();
    const char* const start = buf_.get() + pos_;
    const char* const end = buf_.get() + contentEnd_;
    const char* p = PlainNumber(start, end);
    if (p && (p == end || *p == ',' || IsBlank(*p))) [[likely]] {
        itemLine_ = line_;
        pos_ = p - buf_.get();
        EndItem();
        return {start, static_cast<std::size_t>(p - start)};
    }
    const std::string_view token = NumberToken();
    const NumberStatus status = CheckSingle(token);
    if (status != NumberStatus::Ok) [[unlikely]]
        FailNumber(*this, token, status);
    return token;
}

namespace {

// The lines of one point each ("x, y" or "x y") from p up to end (just after a line end), at
// most most of them: number(p, to, value) reads a value that starts at p before to and returns
// where it ends (nullptr if there is none), take(x, y) takes the line's two; returns where the
// lines taken end, before the first line of any other form.
template <class Value, class Number, class Take>
const char* ScanPoints(const char* p, const char* end, std::size_t most, Number&& number,
                       Take&& take) {
    const auto blanks = [](const char* q, const char* to) {
        while (q < to && IsBlank(*q))
            ++q;
        return q;
    };
    for (std::size_t n = 0; n < most && p < end; ++n) {
        const auto* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (!lineEnd) break;
        const char* content = lineEnd > p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        Value x{}, y{};
        const char* xEnd = number(blanks(p, content), content, x);
        if (!xEnd) break;
        // The delimiter: blanks, or a comma between blanks.
        const char* next = blanks(xEnd, content);
        if (next < content && *next == ',')
            next = blanks(next + 1, content);
        else if (next == xEnd)
            break;
        const char* yEnd = number(next, content, y);
        if (!yEnd || blanks(yEnd, content) != content) break;
        take(x, y);
        p = lineEnd + 1;
    }
    return p;
}

} // namespace

const char* TextReader::ScanPointLines(const char* p, const char* end, std::size_t most,
                                       std::vector<PointText>& points) {
    return ScanPoints<std::string_view>(
        p, end, most,
        [](const char* q, const char* to, std::string_view& text) {
            const char* stop = PlainNumber(q, to);
            if (stop) text = {q, static_cast<std::size_t>(stop - q)};
            return stop;
        },
        [&](std::string_view x, std::string_view y) {
            points.push_back({x, y});
        });
}

const char* TextReader::ScanPointValues(const char* p, const char* end, std::vector<float>& x,
                                        std::vector<float>& y) {
    return ScanPoints<float>(p, end, std::numeric_limits<std::size_t>::max(), PlainSingle,
                             [&](float xValue, float yValue) {
                                 x.push_back(xValue);
                                 y.push_back(yValue);
                             });
}

const char* TextReader::AfterLines(const char* p, const char* end, std::size_t lines) {
    // Line ends counted a block at a time, looked for one by one only in the last block.
    constexpr std::size_t kBlockBytes = 16 << 10;
    while (lines > 0 && static_cast<std::size_t>(end - p) > kBlockBytes) {
        const auto inBlock = static_cast<std::size_t>(CountLineEnds(p, p + kBlockBytes));
        if (inBlock >= lines) break;
        lines -= inBlock;
        p += kBlockBytes;
    }
    for (; lines > 0 && p < end; --lines) {
        const void* lineEnd = std::memchr(p, '\n', end - p);
        p = lineEnd ? static_cast<const char*>(lineEnd) + 1 : end;
    }
    return p;
}

std::size_t TextReader::ReadPointTexts(std::size_t most, std::vector<PointText>& points) {
    points.clear();
    if (lineValid_) return 0;
    const char* const p = buf_.get() + pos_;
    pos_ = ScanPointLines(p, buf_.get() + end_, most, points) - buf_.get();
    line_ += static_cast<std::int64_t>(points.size());
    if (!points.empty()) itemLine_ = line_ - 1;
    return points.size();
}

std::string_view TextReader::LinesAhead(std::size_t bytes, const Reads& reads) {
    if (lineValid_) return {};
    bytes = std::min(bytes, kMaxLineBytes);
    if (end_ - pos_ < bytes && !eof_) {
        // The rest in one go, which reads may share out.
        MoveUnreadToFront();
        while (capacity_ < pos_ + bytes)
            Grow();
        while (end_ - pos_ < bytes && Append(bytes - (end_ - pos_), reads)) {
        }
    }
    const char* const start = buf_.get() + pos_;
    const char* p = buf_.get() + end_;
    while (p > start && p[-1] != '\n')
        --p;
    return {start, static_cast<std::size_t>(p - start)};
}

std::int64_t TextReader::LineEnds(const char* p, const char* end) {
    return CountLineEnds(p, end);
}

void TextReader::TakeLines(std::size_t bytes, std::int64_t lines) {
    pos_ += bytes;
    line_ += lines;
    if (lines > 0) itemLine_ = line_ - 1;
}

double TextReader::ReadDouble() {
    const std::string_view token = NumberToken();
    double value = 0;
    const NumberStatus status = ParseDouble(token, value);
    return Checked(*this, token, status, value);
}

std::int32_t TextReader::ReadInteger() {
    const std::string_view token = NumberToken();
    std::int32_t value = 0;
    const NumberStatus status = ParseInteger(token, value);
    return Checked(*this, token, status, value);
}

std::int16_t TextReader::ReadShort() {
    const std::string_view token = NumberToken();
    std::int16_t value = 0;
    const NumberStatus status = ParseShort(token, value);
    return Checked(*this, token, status, value);
}

} // namespace curvista

namespace curvista {

std::int32_t TextReader::ReadCount(const char* what) {
    const std::int32_t value = ReadInteger();
    if (value < 0)
        FailItem(ErrorCode::SubscriptOutOfRange,
                 std::string("the ") + what + " " + std::to_string(value) + " is negative");
    return value;
}

} // namespace curvista
