#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace curvista {

// Text put together in a large buffer and handed to a sink in blocks, with numbers written
// without locale or allocation: the writers of documents that are drawn into as they go.
class TextBuffer {
public:
    using Sink = std::function<void(std::string_view)>;
    explicit TextBuffer(Sink sink, std::size_t bytes = std::size_t{1} << 20);

    void Put(std::string_view text);
    void Put(char c) {
        if (used_ == size_) Flush();
        buffer_[used_++] = c;
    }
    void PutInteger(long long value);
    // The last `digits` hexadecimal digits of value, in capitals.
    void PutHex(unsigned value, int digits);
    // Whole numbers as integers, others with six significant digits.
    void PutNumber(double value);
    // At most `decimals` decimals and no exponent, trailing zeros dropped.
    void PutDecimal(double value, int decimals);
    // Hands what is held to the sink.
    void Flush();
    // Every byte put so far, handed on or not.
    std::size_t Total() const { return flushed_ + used_; }

private:
    char* Room(std::size_t bytes);

    Sink sink_;
    std::size_t size_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0, flushed_ = 0;
};

} // namespace curvista
