#pragma once

#include <QString>

namespace curvista {

// The general conversions between numbers and the text of dialog boxes, shared by every
// dialog.
//
// Number to text: a leading blank for a value that is not negative (" 2", "-2"), no zero
// before the point (" .5", "-.25"), no point for whole values (" 12"), and an exponent once the
// value needs more places than the type carries digits (7 for float, 15 for double) or lies
// below 0.0001 (" 1.5E+07", " 1E-05"). A real is written with the fewest digits that read
// back as the same value, so a dialog confirmed without edits keeps every value exactly.
QString NumberToText(int value);
QString NumberToText(float value);
QString NumberToText(double value);

// Text to number: the number at the start of the text. Leading blanks and tabs are skipped;
// then an optional sign, digits with an optional point and an optional exponent written with
// E or D; reading stops at the first character that cannot continue the number, and text that
// holds no number gives 0. A value beyond the type's range becomes the largest value of its
// sign; one too small becomes 0 or a denormal.
double TextToNumber(const QString& text);
float TextToSingle(const QString& text);
// The nearest 16-bit integer, halves to the even neighbour; values outside -32768 .. 32767
// become the nearer end of that range.
int TextToInt16(const QString& text);

} // namespace curvista
