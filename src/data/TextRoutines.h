#pragma once

#include <string>

namespace curvista {

// Removes the blanks (code 32 only) before the first other character. An empty or all-blank
// text is left as it is.
void TrimLeadingBlanks(std::string& text);
// a..z become A..Z; every other character, accented letters included, stays.
void UpperCaseAscii(std::string& text);
// Lower case throughout, then a letter a..z in the first position is raised.
void SentenceCase(std::string& text);

} // namespace curvista
