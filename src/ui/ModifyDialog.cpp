/*
 * Edits one figure's block and the plot settings in place. The constructor saves copies, builds
 * and fills the controls, and only then sets the state to Open; until then the handlers of the
 * grid check box and the line number hold back. Afterwards line choices and the automatic mode are
 * stored at once, while boundaries and intervals wait in their fields until Accept has checked
 * them. Cancelling goes through reject, which puts the copies back.
 */
#include "ui/ModifyDialog.h"

#include "plot/AxisGeometry.h"
#include "render/Palette.h"
#include "ui/ControlNames.h"
#include "ui/DialogNumbers.h"
#include "ui/Twips.h"

#include <QMessageBox>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace curvista {

namespace {

// The position is the code that LineTypeToCode returns and CodeToLineType takes, so the order must
// agree with those two functions.
constexpr const char* kLineTypes[] = {"Invisible", "Solid", "Long Dash", "Short Dash", "Dotted"};

// The position itself is stored as grfLineSymbol, so reordering the names would change the meaning
// of stored values. Position 0 must stay the empty symbol, since Fill treats 0 as a line without
// one.
constexpr const char* kSymbols[] = {"No Symbol",     "Solid Circle", "Open Circle",  "Solid Box",
                                    "Open Box",      "Cross Circle", "Cross Box",    "Lefty Circle",
                                    "Righty Circle", "Topy Circle",  "Botmy Circle", "Lefty Box",
                                    "Righty Box",    "Topy Box",     "Botmy Box"};

// From here on a double rounds to the single infinity: FLT_MAX plus half its last place.
constexpr double kSingleLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;

QLineEdit* TextBox(QWidget* parent, QRect place) {
    auto* box = new QLineEdit(parent);
    box->setGeometry(place);
    return box;
}

// Places a captioned control at its design rectangle, wider when the font needs more room for
// the caption than the design font did.
template <class Control> Control* Captioned(Control* control, QRect place) {
    // The width only grows: a caption that needs 150 pixels in a place of 129 gets 150, while the
    // left edge, top and height stay.
    place.setWidth(std::max(place.width(), control->sizeHint().width()));
    control->setGeometry(place);
    return control;
}

QLabel* Label(QWidget* parent, const char* caption, QRect place) {
    return Captioned(new QLabel(QString::fromLatin1(caption), parent), place);
}

QComboBox* List(QWidget* parent, QRect place) {
    auto* list = new QComboBox(parent);
    list->setGeometry(place);
    return list;
}

// Selects the item at position, or none when the list has no such item.
void Select(QComboBox* list, int position) {
    // Index -1 leaves the list blank. The choice handlers ignore a negative index, so a stored
    // value without a matching item is not overwritten merely by being shown.
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

// The field's number as a single, or false when it lies beyond the single range.
bool SingleOf(const QLineEdit* box, float& value) {
    const double number = TextToNumber(box->text());
    // The limit lies above the largest float because that float is written as 3.4028235E+38, which
    // read as a double is slightly larger than the float itself; it still rounds back to it and
    // must be accepted. The negated test also refuses NaN.
    if (!(std::fabs(number) < kSingleLimit)) return false;
    value = static_cast<float>(number);
    return true;
}

// The field's number rounded half to even, or false when that lies outside 16 bits.
bool Integer16Of(const QLineEdit* box, int& value) {
    // Rounding comes before the range test, so 32767.4 passes as 32767 while 32767.5 becomes 32768
    // and is refused. An empty field reads as 0 and passes.
    const double rounded = std::nearbyint(TextToNumber(box->text()));
    if (!(rounded >= -32768 && rounded <= 32767)) return false;
    value = static_cast<int>(rounded);
    return true;
}

} // namespace

// Both copies are taken before the body runs, so they hold the state from before any edit made
// here. When scaling is given, it is kept as a pointer and must outlive the dialog.
ModifyDialog::ModifyDialog(Program& program, int figure, const AxisWindow& drawn, int lineCount,
                           QWidget* parent, HideKeyEntry hideKeyEntry, GrfFigure* scaling)
    : QDialog(parent), program_(program), figure_(figure),
      hasBlock_(program.data.defaults.HasFigure(figure)), scaling_(scaling),
      defaultsBefore_(program.data.defaults), pltBefore_(program.data.plt) {
    // The placeholder block starts in automatic mode, so a figure without defaults opens with the
    // box unticked and the boundary fields hidden, unless scaling supplies a block.
    noBlock_.grfIfAuto = 1;
    setWindowTitle(QStringLiteral("MODIFY (GRFDEF.PAR mostly)"));
    setGeometry(TwipsToPixels(1365, 1155, 6750, 5580));
    setFixedSize(size());
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setAutoFillBackground(true);

    cmdSetup = new QPushButton(QStringLiteral("&OK"), this);
    cmdSetup->setGeometry(TwipsToPixels(1920, 4920, 1095, 495));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setGeometry(TwipsToPixels(3240, 4920, 1095, 495));
    txtUpperY = TextBox(this, TwipsToPixels(2760, 240, 1095, 285));
    txtLowerY = TextBox(this, TwipsToPixels(2760, 960, 1095, 285));
    txtLowerX = TextBox(this, TwipsToPixels(3840, 1320, 1095, 285));
    txtUpperX = TextBox(this, TwipsToPixels(5280, 1320, 1095, 285));
    chkIfAutoG = Captioned(new QCheckBox(QStringLiteral("Set Grid Boundaries"), this),
                           TwipsToPixels(360, 240, 2055, 255));
    txtYmajor = TextBox(this, TwipsToPixels(120, 600, 375, 285));
    lblYmajor = Label(this, "Y axis major intervals", TwipsToPixels(600, 600, 1935, 255));
    txtYminor = TextBox(this, TwipsToPixels(120, 840, 375, 285));
    lblYminor = Label(this, "Y axis minor intervals", TwipsToPixels(600, 840, 1935, 255));
    txtXmajor = TextBox(this, TwipsToPixels(120, 1080, 375, 285));
    lblXmajor = Label(this, "X axis major intervals", TwipsToPixels(600, 1080, 1935, 255));
    txtXminor = TextBox(this, TwipsToPixels(120, 1320, 375, 285));
    lblXminor = Label(this, "X axis minor intervals", TwipsToPixels(600, 1320, 1935, 255));
    cmbLineNo = List(this, TwipsToPixels(360, 2880, 735, 300));
    lblLineNo = Label(this, "Line Number", TwipsToPixels(120, 2520, 1095, 255));
    cmbLineType = List(this, TwipsToPixels(1320, 2880, 1335, 300));
    lblLineType = Label(this, "Line Type:", TwipsToPixels(1320, 2520, 1335, 255));
    cmbLineSym = List(this, TwipsToPixels(2760, 2880, 1455, 300));
    lblLineSym = Label(this, "Line Symbol:", TwipsToPixels(2760, 2520, 1455, 255));
    cmbLineCol = List(this, TwipsToPixels(4320, 2880, 1335, 300));
    lblLineCol = Label(this, "Line Color:", TwipsToPixels(4320, 2520, 1335, 255));
    // The frame is the parent of both radio buttons, which makes them exclusive as a pair; under
    // the dialog itself all four would form a single group. Their rectangles are relative to the
    // frame, and index 0 means open, index 1 closed.
    auto grid = [this](const char* caption, QRect place, std::array<QRadioButton*, 2>& options) {
        auto* frame = new QGroupBox(QString::fromLatin1(caption), this);
        frame->setGeometry(place);
        options[0] = Captioned(new QRadioButton(QStringLiteral("Open (ticks)"), frame),
                               TwipsToPixels(120, 240, 1335, 255));
        options[1] = Captioned(new QRadioButton(QStringLiteral("Closed"), frame),
                               TwipsToPixels(1680, 240, 975, 255));
        return frame;
    };
    frmXGrid = grid("X axis Grid", TwipsToPixels(120, 1800, 2775, 615), optXGrid);
    frmYGrid = grid("Y axis Grid", TwipsToPixels(3120, 1800, 2775, 615), optYGrid);
    txtRmax = TextBox(this, TwipsToPixels(120, 3840, 855, 285));
    lblRmax = Label(this, "Radial axis max. value", TwipsToPixels(1080, 3840, 2055, 255));

    QWidget* order[] = {cmdSetup,    cmdCancel,   txtUpperY,   txtLowerY,   txtLowerX,
                        txtUpperX,   chkIfAutoG,  txtYmajor,   txtYminor,   txtXmajor,
                        txtXminor,   cmbLineNo,   cmbLineType, cmbLineSym,  cmbLineCol,
                        optXGrid[0], optXGrid[1], optYGrid[0], optYGrid[1], txtRmax};
    // Each call puts one control after its predecessor, so the pairs must be linked from front to
    // back.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Must follow the creation of the last control, because the naming dereferences all of them.
    NameControls(*this);

    // The items go in before the actions are connected: adding an item selects it, and that
    // must not store anything.
    const int lines = hasBlock_ ? lineCount : 0;
    // Line n stands at index n - 1, which SelectedLine reverses. Without a block the list stays
    // empty.
    for (int l = 1; l <= lines; ++l)
        cmbLineNo->addItem(NumberToText(l));
    for (const char* name : kLineTypes)
        cmbLineType->addItem(QString::fromLatin1(name));
    for (const char* name : kSymbols)
        cmbLineSym->addItem(QString::fromLatin1(name));
    // The item position is the palette index that gets stored as the line's colour.
    for (int c = 0; c < kPaletteSize; ++c)
        cmbLineCol->addItem(QString::fromLatin1(PaletteName(c)));
    for (QComboBox* list : {cmbLineNo, cmbLineType, cmbLineSym, cmbLineCol})
        list->setEnabled(hasBlock_);

    // This signal fires for changes made by code as well as by clicks, so the handler looks at
    // state_ to tell them apart.
    connect(chkIfAutoG, &QCheckBox::toggled, this,
            [this](bool ticked) { GridBoundariesClicked(ticked); });
    connect(cmbLineNo, &QComboBox::currentIndexChanged, this, [this] { ShowChosenLine(); });
    connect(cmbLineType, &QComboBox::currentIndexChanged, this, [this] { LineTypeChosen(); });
    connect(cmbLineSym, &QComboBox::currentIndexChanged, this, [this] { LineSymbolChosen(); });
    connect(cmbLineCol, &QComboBox::currentIndexChanged, this, [this] { LineColourChosen(); });
    // Unlike toggled, clicked does not fire on setChecked, so the initial selection made below
    // leaves the flags alone. Clicking the button that is already selected does count as a choice.
    for (QRadioButton* option : optXGrid)
        connect(option, &QRadioButton::clicked, this, [this] { xGridChosen_ = true; });
    for (QRadioButton* option : optYGrid)
        connect(option, &QRadioButton::clicked, this, [this] { yGridChosen_ = true; });
    connect(cmdSetup, &QPushButton::clicked, this, [this] { Accept(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });

    Fill(lines, hideKeyEntry);

    // The fields show the limits as drawn, not the stored ones, so a figure in automatic mode
    // offers its current window as the starting point. The radial maximum shares the upper X
    // value, as Accept stores it in grfXMax.
    txtUpperY->setText(NumberToText(drawn.yHigh));
    txtLowerY->setText(NumberToText(drawn.yLow));
    txtLowerX->setText(NumberToText(drawn.xLow));
    txtUpperX->setText(NumberToText(drawn.xHigh));
    txtRmax->setText(NumberToText(drawn.xHigh));
    const GrfFigure& block = Block();
    const PltSettings& s = program.data.plt;
    txtYmajor->setText(NumberToText(block.grfYMajor));
    txtXmajor->setText(NumberToText(block.grfXMajor));
    txtYminor->setText(NumberToText(s.yMinorDivs));
    txtXminor->setText(NumberToText(s.xMinorDivs));
    cmbLineNo->setCurrentIndex(0);
    // Called directly, because adding the items already made index 0 current and ShowChosenLine
    // does nothing while the dialog fills.
    ShowLine(1);
    // A major tick length of 99 or more counts as a closed grid. Accept writes 100 for closed and
    // 3 or 2 for open, so its own values read back as the same choice.
    optXGrid[s.xMajorTickLen < 99 ? 0 : 1]->setChecked(true);
    optYGrid[s.yMajorTickLen < 99 ? 0 : 1]->setChecked(true);
    state_ = State::Open;
}

// Picks where block edits go: the scaling block if one was given, else the figure's defaults, else
// the placeholder, whose changes do not reach the program's defaults. Line rows do not follow this
// choice; they are read from and written to the defaults.
GrfFigure& ModifyDialog::Block() {
    if (scaling_) return *scaling_;
    return hasBlock_ ? program_.data.defaults.figures[figure_] : noBlock_;
}

const GrfFigure& ModifyDialog::Block() const {
    if (scaling_) return *scaling_;
    return hasBlock_ ? program_.data.defaults.figures[figure_] : noBlock_;
}

// Returns a copy, so changing it stores nothing; edits go through EditLine.
GrfLine ModifyDialog::Row(int line) const {
    return hasBlock_ ? program_.data.defaults.Line(line, figure_) : GrfLine{};
}

bool ModifyDialog::IsPolar() const {
    return Block().grfPolar != 0;
}

// With nothing selected the index is -1 and this gives 0, which the choice handlers reject.
int ModifyDialog::SelectedLine() const {
    return cmbLineNo->currentIndex() + 1;
}

void ModifyDialog::ShowBoundaryGroup(bool show) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtUpperY, txtLowerY, txtLowerX, txtUpperX,
                                                      txtYmajor, lblYmajor, txtYminor, lblYminor,
                                                      txtXmajor, lblXmajor, txtXminor, lblXminor})
        w->setVisible(show);
}

void ModifyDialog::ShowRadialPair(bool show) {
    txtRmax->setVisible(show);
    lblRmax->setVisible(show);
}

// A changed selection fires the choice handlers, and these store to the line chosen in cmbLineNo.
// That list must therefore already stand on the same line, or this row's values would land in
// another. The row is copied first, so such a store cannot alter what the later lists show.
void ModifyDialog::ShowLine(int line) {
    const GrfLine row = Row(line);
    Select(cmbLineType, LineTypeToCode(row.grfLineType));
    Select(cmbLineSym, row.grfLineSymbol);
    Select(cmbLineCol, row.grfLineColor);
}

void ModifyDialog::Fill(int lineCount, const HideKeyEntry& hideKeyEntry) {
    if (hideKeyEntry) {
        int n = 0;
        for (int l = 1; l <= lineCount; ++l)
            if (Row(l).grfLineSymbol != 0) hideKeyEntry(n++);
    }
    // Any mode other than 1 counts as set by hand. The visibility is set here explicitly because
    // setChecked fires no handler when the box already has that state.
    const bool polar = IsPolar(), byHand = Block().grfIfAuto != 1;
    ShowRadialPair(polar && byHand);
    ShowBoundaryGroup(!polar && byHand);
    chkIfAutoG->setEnabled(hasBlock_);
    chkIfAutoG->setChecked(byHand); // a change of state runs the check box action
}

void ModifyDialog::GridBoundariesClicked(bool ticked) {
    // The dialog's own setting of the box while it fills shows the mode the figure has; only
    // the user's click changes it (a mode of 2 or 3 opens ticked and stays as it is).
    if (state_ != State::Filling) Block().grfIfAuto = ticked ? 0 : 1;
    // Only the group that fits the figure is switched; Fill has hidden the other one.
    if (IsPolar())
        ShowRadialPair(ticked);
    else
        ShowBoundaryGroup(ticked);
}

void ModifyDialog::ShowChosenLine() {
    if (state_ != State::Filling) ShowLine(SelectedLine());
}

// Stores the choice at once rather than on OK. The list position is a code that has to be
// converted, whereas the symbol and colour handlers store the position as it is.
void ModifyDialog::LineTypeChosen() {
    const int line = SelectedLine(), code = cmbLineType->currentIndex();
    if (line >= 1 && code >= 0)
        program_.data.defaults.EditLine(line, figure_).grfLineType = CodeToLineType(code);
}

void ModifyDialog::LineSymbolChosen() {
    const int line = SelectedLine(), symbol = cmbLineSym->currentIndex();
    if (line >= 1 && symbol >= 0)
        program_.data.defaults.EditLine(line, figure_).grfLineSymbol = symbol;
}

void ModifyDialog::LineColourChosen() {
    const int line = SelectedLine(), colour = cmbLineCol->currentIndex();
    // Position 0 is a real palette entry, so the test must admit it.
    if (line >= 1 && colour >= 0)
        program_.data.defaults.EditLine(line, figure_).grfLineColor = colour;
}

// Pairs each field with its target, then reads, then stores. A refusal returns with the dialog
// still open and its state unchanged, so the user can correct the field and press OK again.
void ModifyDialog::Accept() {
    GrfFigure& block = Block();
    PltSettings& s = program_.data.plt;

    // A boundary is named as assistive technology names its box.
    struct RealField {
        QLineEdit* box;
        float* target;
        float value = 0;
    };
    // Stays empty in automatic mode, so the stored limits are kept and the text of hidden boundary
    // fields is not checked.
    std::vector<RealField> reals;
    const bool byHand = chkIfAutoG->isChecked();
    if (byHand && !IsPolar())
        reals = {{txtUpperY, &block.grfYMax},
                 {txtLowerY, &block.grfYMin},
                 {txtLowerX, &block.grfXMin},
                 {txtUpperX, &block.grfXMax}};
    else if (byHand)
        reals = {{txtRmax, &block.grfXMax}};
    struct IntegerField {
        QLineEdit* box;
        const QLabel* label;
        int* target;
        int value = 0;
    };
    // The intervals are read and stored in every mode, even while their fields are hidden.
    IntegerField integers[] = {{txtYmajor, lblYmajor, &block.grfYMajor},
                               {txtXmajor, lblXmajor, &block.grfXMajor},
                               {txtYminor, lblYminor, &s.yMinorDivs},
                               {txtXminor, lblXminor, &s.xMinorDivs}};

    // Every field is read before anything is stored, so a refused field stores nothing.
    const float limit = std::numeric_limits<float>::max();
    // Fields are tried in list order and the first bad one ends the call, so one message appears
    // at a time. The text before the upper limit ends without a blank because NumberToText puts
    // one before a positive number.
    for (RealField& f : reals)
        if (!SingleOf(f.box, f.value))
            return Refuse(f.box, f.box->accessibleName() + QStringLiteral(" must lie between ") +
                                     NumberToText(-limit) + QStringLiteral(" and") +
                                     NumberToText(limit) + QStringLiteral("."));
    for (IntegerField& f : integers)
        if (!Integer16Of(f.box, f.value))
            return Refuse(f.box,
                          f.label->text() + QStringLiteral(" must lie between -32768 and 32767."));
    for (const RealField& f : reals)
        *f.target = f.value;
    for (const IntegerField& f : integers)
        *f.target = f.value;

    // An axis's grid is set only when the user chose for it: the standard lengths of an open
    // grid are not the ones a settings file may give, and OK alone changes nothing.
    if (xGridChosen_) {
        // A closed grid gets length 100 for both kinds of tick and no ticks along the top edge; an
        // open one gets 3 and 1.5 with the top ticks on.
        const bool xOpen = optXGrid[0]->isChecked();
        s.showTopXTicks = xOpen ? 1 : 0;
        s.xMajorTickLen = xOpen ? 3.0f : 100.0f;
        s.xMinorTickLen = xOpen ? 1.5f : 100.0f;
    }
    if (yGridChosen_) {
        const bool yOpen = optYGrid[0]->isChecked();
        s.showRightYTicks = yOpen ? 1 : 0;
        s.yMajorTickLen = yOpen ? 2.0f : 100.0f;
        s.yMinorTickLen = yOpen ? 0.75f : 100.0f;
    }

    // Set before accept(), so that code run by its signals finds the outcome in place.
    state_ = State::Accepted;
    accept();
}

void ModifyDialog::Cancel() {
    reject();
}

// QDialog calls this for Escape and for closing the window too, which is why the restoring is here
// and not in Cancel. It precedes the base call, so listeners to the dialog's signals meet the
// restored values.
void ModifyDialog::reject() {
    program_.data.defaults = defaultsBefore_;
    program_.data.plt = pltBefore_;
    state_ = State::Cancelled;
    QDialog::reject();
}

// Does not block: open() returns at once and Accept ends before the user answers, so the focus can
// move to the field only from the finished signal. The box deletes itself when closed.
void ModifyDialog::Refuse(QLineEdit* field, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("CURVISTA"), text,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The field is the context object, so the connection ends if the field is destroyed first.
    connect(box, &QMessageBox::finished, field, [field] {
        field->setFocus();
        field->selectAll();
    });
    box->open();
}

void ModifyDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The sketch of the plot box between the boundary fields, with its ticks.
    QPainter painter(this);
    painter.setPen(Qt::black);
    // A one pixel pen draws the right and bottom edges just outside the given size, so the
    // rectangle is trimmed by a pixel each way.
    painter.drawRect(TwipsToPixels(3960, 240, 2415, 975).adjusted(0, 0, -1, -1));
    // These ticks reach 120 twips inward from the left edge at 3960. Their positions are fixed and
    // do not follow the interval fields.
    for (int y : {480, 720, 960})
        painter.drawLine(TwipsToPixelsX(3960), TwipsToPixelsY(y), TwipsToPixelsX(4080),
                         TwipsToPixelsY(y));
    for (int x : {4320, 4680, 5040, 5400, 5760, 6120})
        painter.drawLine(TwipsToPixelsX(x), TwipsToPixelsY(1080), TwipsToPixelsX(x),
                         TwipsToPixelsY(1200));
}

} // namespace curvista
