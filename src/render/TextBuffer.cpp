/*
 * Fills one block of memory and hands it to the sink when it has no room left. Texts are copied as
 * far as they fit and may be split between two blocks, while a decimal number first gets room for
 * its whole length and is then formatted in place. The last part reaches the sink only through a
 * closing Flush; destroying the buffer does not send it.
 */
#include "render/TextBuffer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace curvista {

namespace {

// Room for the longest number written.
constexpr std::size_t kNumberBytes = 32;

} // namespace

TextBuffer::TextBuffer(Sink sink, std::size_t bytes)
    : sink_(std::move(sink)), size_(std::max(bytes, 2 * kNumberBytes)),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)) {}

// The caller advances used_ by what it wrote. bytes must not exceed size_, which the constructor's
// minimum of 64 ensures for kNumberBytes.
char* TextBuffer::Room(std::size_t bytes) {
    if (used_ + bytes > size_) Flush();
    return buffer_.get() + used_;
}

void TextBuffer::Flush() {
    if (used_ == 0) return;
    const std::size_t n = used_;
    // Reset and counted before the call, so that Total is already right inside the sink.
    used_ = 0;
    flushed_ += n;
    sink_(std::string_view(buffer_.get(), n));
}

void TextBuffer::Put(std::string_view text) {
    while (!text.empty()) {
        if (used_ == size_) Flush();
        const std::size_t n = std::min(text.size(), size_ - used_);
        std::memcpy(buffer_.get() + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

void TextBuffer::PutInteger(long long value) {
    char* const at = Room(kNumberBytes);
    used_ += static_cast<std::size_t>(std::to_chars(at, at + kNumberBytes, value).ptr - at);
}

void TextBuffer::PutHex(unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        Put(kDigits[(value >> shift) & 0xF]);
}

void TextBuffer::PutNumber(double value) {
    if (!std::isfinite(value)) value = 0;
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        PutInteger(static_cast<long long>(value));
        return;
    }
    char* const at = Room(kNumberBytes);
    used_ += static_cast<std::size_t>(
        std::to_chars(at, at + kNumberBytes, value, std::chars_format::general, 6).ptr - at);
}

void TextBuffer::PutDecimal(double value, int decimals) {
    if (!std::isfinite(value) || std::abs(value) >= 1e15) value = 0;
    // Points on whole device units, most of what a page holds, need no rounding.
    if (const auto whole = static_cast<long long>(value); static_cast<double>(whole) == value) {
        PutInteger(whole);
        return;
    }
    const double scale = std::pow(10.0, decimals);
    // With 3 decimals, 1.9996 becomes 2 and -0.0004 becomes a zero; both leave as integers, the
    // zero without a sign.
    const double rounded = std::round(value * scale) / scale;
    if (rounded == std::trunc(rounded)) {
        PutInteger(static_cast<long long>(rounded));
        return;
    }
    char* const at = Room(kNumberBytes);
    char* end =
        std::to_chars(at, at + kNumberBytes, rounded, std::chars_format::fixed, decimals).ptr;
    // 2.500 ends as 2.5. Whole numbers have left above, so a decimal other than zero stops the
    // loop before the point.
    while (end[-1] == '0')
        --end;
    used_ += static_cast<std::size_t>(end - at);
}

} // namespace curvista
