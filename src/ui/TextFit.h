#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <span>

namespace curvista {

// Texts whole in the boxes the page window's layout places in twips. On a small screen or at a
// large scale the layout's boxes are small for the window's font: a box's text is then set in
// a smaller font, never a larger one than its parent's, down to kLeastPixels device pixels an
// em (6 points at 96 dots an inch: the size in device pixels is what is read, so at twice the
// scale the font may be half as many points); the buttons grow to their captions. The layout,
// and so every printed and exported page, stays as it is.
inline constexpr double kLeastPixels = 8;

// The box keeps its text within its text area (beside the frame and its margins) as the text
// and the box's size change.
void KeepFitting(QLineEdit* box);
// The multi-line box shows every line at once with no scroll bar, and breaks lines between
// words only: each word within the box's width, all lines within its height.
void KeepFitting(QPlainTextEdit* box);

// The area a one-line box draws its text in, in the box's pixels.
QRect TextArea(const QLineEdit& box);
// The width a button needs for its caption (the access key's & left out), in pixels.
int CaptionWidth(const QPushButton& button);
// A title box the layout placed smaller than its text needs in its parent's font grows, about
// its middle, into the room its parent leaves free beside it (no visible sibling covered), as
// far as that room allows.
void GrowToText(QLineEdit* box);
void GrowToText(QPlainTextEdit* box);
// A label grows, about its middle, to its text in the room its parent leaves free; its font
// shrinks where that is not enough.
void GrowToText(QLabel* label);
// Labels placed along an axis, in order: a label that would stand on one shown before it or
// on the last is hidden, so the numbers shown stand apart, the first and the last among them.
void ThinOut(std::span<QLabel* const> labels);

// Buttons placed left to right: each grows to its caption, rightwards, and to its caption's
// height about its middle; a button that would cover the one before moves right of it.
void FitButtonRow(std::span<QPushButton* const> buttons);

} // namespace curvista
