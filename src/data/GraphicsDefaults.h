#pragma once

#include "data/Errors.h"
#include "data/Messages.h"
#include "data/OneBased.h"

#include <array>
#include <string>
#include <vector>

namespace curvista {

// The last entries of the tables a row's colour and symbol index: the 16 palette colours and
// the symbols 0 (none) to 14.
inline constexpr int kLastLineColor = 15;
inline constexpr int kLastLineSymbol = 14;

// One line row of a figure block: how the line is drawn and its key text.
struct GrfLine {
    int grfLineColor = 0;  // palette index 0..15; kept as read when outside
    int grfLineType = 0;   // pen style code, translated through lineStyleMap
    int grfLineSymbol = 0; // 0 no symbol .. 14; kept as read when outside
    std::string grfLineLabel;

    bool operator==(const GrfLine&) const = default;
};

// The parameters of one figure block.
struct GrfFigure {
    int grfPolar = 0;  // 0 x-y, 1 polar
    int grfIfAuto = 0; // scaling mode
    float grfXMin = 0, grfXMax = 0, grfYMin = 0, grfYMax = 0;
    int grfXMajor = 0, grfYMajor = 0;
    int grfLineCount = 0;
    std::vector<GrfLine> lines; // the block's own rows, 0-based

    bool operator==(const GrfFigure&) const = default;
};

// The graphics default parameters of the current plot file. Rows are kept per block (ragged);
// a row beyond a block's own count reads as colour 0, pen style 0, symbol 0 and empty text.
struct GraphicsDefaults {
    OneBased<GrfFigure> figures; // one per block; figures.size() is the block count F
    int grfMaxLines = 0;
    bool operator==(const GraphicsDefaults&) const = default;

    bool HasFigure(int f) const { return figures.contains(f); }
    // Row l of figure f; rows beyond the block's own count give the empty row.
    const GrfLine& Line(int l, int f) const;
    // Row l (1..grfMaxLines) of figure f for changing; the block grows to hold it.
    GrfLine& EditLine(int l, int f);
};

// Line type code (list position 0..4) to pen style: 0 invisible, 1 solid, 2 dash, 3 dash-dot,
// 4 dot.
inline constexpr std::array<int, 5> lineStyleMap = {5, 0, 1, 3, 2};

// The list position of a stored pen style: the first code 1..4 that maps to it, else 0.
int LineTypeToCode(int style);
// The pen style of a line type code 0..4; a code outside that range gives the invisible pen.
int CodeToLineType(int code);

// Reads the file in two passes (counts first, then values) into defaults. figCount is the
// plot file's figure count; fewer blocks than that is only a warning, and so are colours and
// symbols outside their tables (one warning a file, once the whole file is read). Data-file
// errors throw DataFileError with the message the user sees.
void ReadGraphicsDefaults(const std::string& path, int figCount, GraphicsDefaults& defaults,
                          Messages& messages, int& count);

} // namespace curvista
