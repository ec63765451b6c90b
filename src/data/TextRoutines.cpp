/*
 * Edits strings in place byte by byte, with ASCII ranges and no locale.
 */
#include "data/TextRoutines.h"

namespace curvista {

void TrimLeadingBlanks(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first != std::string::npos) text.erase(0, first);
}

void UpperCaseAscii(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
}

void SentenceCase(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    // Comes after the lowering: "aBC" is "abc" by now and ends as "Abc".
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 32);
}

} // namespace curvista
