#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace curvista {

// A table indexed from 1, as figures, lines and points are numbered in the files and on screen.
// The one place where those numbers meet 0-based storage; an index outside 1..size() throws.
template <class T> class OneBased {
public:
    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    void resize(int n) { items_.resize(static_cast<std::size_t>(n)); }
    void push_back(T value) { items_.push_back(std::move(value)); }
    void pop_back() { items_.pop_back(); }
    bool contains(int i) const { return i >= 1 && i <= size(); }

    T& operator[](int i) { return items_.at(static_cast<std::size_t>(i - 1)); }
    const T& operator[](int i) const { return items_.at(static_cast<std::size_t>(i - 1)); }
    bool operator==(const OneBased&) const = default;

private:
    std::vector<T> items_;
};

} // namespace curvista
