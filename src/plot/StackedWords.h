#pragma once

#include <string>
#include <vector>

namespace curvista {

// The words of a stacked title, one a line on paper and plotter: each with its trailing space,
// runs of spaces and a leading space giving no word of their own.
inline std::vector<std::string> StackedWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        if (i > 0 && text[i - 1] != ' ') words.push_back(text.substr(start, i - start + 1));
        start = i + 1;
    }
    if (!text.empty() && text.back() != ' ') words.push_back(text.substr(start));
    return words;
}

} // namespace curvista
