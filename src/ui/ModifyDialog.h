#pragma once

#include "data/GraphicsDefaults.h"
#include "data/PlotFile.h"
#include "plot/AxisWindow.h"
#include "plot/Program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <array>
#include <functional>

namespace curvista {

// The modify dialog: for one figure, its scaling mode, boundaries (or radial maximum), major
// interval counts and each line's type, symbol and colour; and, for all figures, the minor
// interval counts and the open or closed grid of each axis. It works on the program state in
// memory; nothing is written to a file.
//
// The user's click on the check box and the three line lists change the tables at once,
// whichever button closes the dialog; the box's own setting while the dialog fills changes
// nothing, so a scaling mode of 2 or 3 opens ticked and stays. OK stores the rest: the
// boundaries when the box is ticked, the interval counts always (also when their boxes are
// hidden), and per axis the grid's tick lengths and side flag when the user chose that
// axis's grid, so OK without edits leaves the figure as it was. The caller redraws when Accepted().
// Numbers are shown and read with the dialogs' general conversions (ui/DialogNumbers.h).
//
// Choices:
// - An interval count outside -32768..32767 (after rounding half to even), or a boundary
//   beyond the single-precision range, is not clamped: a message captioned "CURVISTA" names
//   the field, the dialog stays open and nothing of OK is stored, so no value the user did not
//   type is stored silently.
// - A stored colour or symbol that has no list item (colour 20, symbol 15) shows as an empty
//   selection and is kept as stored, by the lists and by OK, until the user picks an item.
// - The colour list holds all 16 palette colours in palette order under their own names, so
//   every stored colour 0..15 has its item and the colour drawn is the one the item names.
// - The grid choice sets showTopXTicks (x axis) and showRightYTicks (y axis): a closed grid's
//   full lines are drawn once, from the bottom and left edges that carry the numbers, and an
//   open grid adds ticks on the opposite edges.
// - A figure without a block in the graphics defaults has no values of its own: its check box
//   and line lists are disabled, and OK stores only what holds for all figures.
class ModifyDialog : public QDialog {
public:
    // Called with key entries 0, 1, ... of the page window, one for each line with a symbol:
    // they are hidden while the dialog may change the lines, until the next drawing.
    using HideKeyEntry = std::function<void(int entry)>;

    // Fills the dialog for figure (1-based, dummies counted) from the tables and from the
    // axis window the page window drew it in; lineCount (the loaded figure's) gives the line
    // list. With scaling, the dialog shows and changes it instead of the figure's block for
    // the scaling mode, boundaries and major interval counts (a zoomed view's fixed scaling);
    // the caller takes it after OK.
    ModifyDialog(Program& program, int figure, const AxisWindow& drawn, int lineCount,
                 QWidget* parent = nullptr, HideKeyEntry hideKeyEntry = {},
                 GrfFigure* scaling = nullptr);

    // True after OK; Cancel, Escape and the window's close box leave it false.
    bool Accepted() const { return state_ == State::Accepted; }

    QPushButton *cmdSetup, *cmdCancel;
    QLineEdit *txtUpperY, *txtLowerY, *txtLowerX, *txtUpperX;
    QCheckBox* chkIfAutoG;
    QLineEdit *txtYmajor, *txtYminor, *txtXmajor, *txtXminor;
    QLabel *lblYmajor, *lblYminor, *lblXmajor, *lblXminor;
    QComboBox *cmbLineNo, *cmbLineType, *cmbLineSym, *cmbLineCol;
    QLabel *lblLineNo, *lblLineType, *lblLineSym, *lblLineCol;
    QGroupBox *frmXGrid, *frmYGrid;
    std::array<QRadioButton*, 2> optXGrid{}, optYGrid{}; // 0 "Open (ticks)", 1 "Closed"
    QLineEdit* txtRmax;
    QLabel* lblRmax;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Cancel, Escape and the close box: the tables as they were when the dialog opened.
    void reject() override;

private:
    void Fill(int lineCount, const HideKeyEntry& hideKeyEntry);
    void GridBoundariesClicked(bool ticked);
    void ShowChosenLine();
    void LineTypeChosen();
    void LineSymbolChosen();
    void LineColourChosen();
    void Accept();
    void Cancel();

    GrfFigure& Block();
    const GrfFigure& Block() const;
    // Row line of the figure; the empty row beyond its rows, or when it has no block.
    GrfLine Row(int line) const;
    bool IsPolar() const;
    // The selected line, 1-based; 0 when the list is empty.
    int SelectedLine() const;
    // Selects the line's type, symbol and colour in their lists.
    void ShowLine(int line);
    void ShowBoundaryGroup(bool show);
    void ShowRadialPair(bool show);
    // Shows why the field cannot be stored and leaves the dialog open.
    void Refuse(QLineEdit* field, const QString& text);

    Program& program_;
    int figure_;
    bool hasBlock_;
    GrfFigure noBlock_; // stands for the block of a figure that has none
    GrfFigure* scaling_;
    // What the dialog may change, as it was when it opened: the lists and the grid box change
    // the tables at once, and a dialog not accepted gives all of it back.
    GraphicsDefaults defaultsBefore_;
    PltSettings pltBefore_;
    // Filling: the dialog's own setting of its controls changes nothing.
    enum class State { Filling, Open, Cancelled, Accepted };
    State state_ = State::Filling;
    bool xGridChosen_ = false, yGridChosen_ = false; // the user clicked an option of the axis
};

} // namespace curvista
