/*
 * Builds fixed-size settings dialogs from controls placed in twips. Each Add function for an
 * editable control shows the setting's present value and queues a closure in copyBack_ that will
 * store the control's state. Nothing reaches the settings until CopyBack runs the closures, so the
 * settings passed in must live at least that long. frmSetup uses the same base for a display of
 * two paths, with nothing to store.
 */
#include "ui/frmSetup.h"

#include "render/TextCodec.h"
#include "ui/DialogNumbers.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace curvista {

SetupDialog::SetupDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    // At 96 dpi this is 450 x 372 pixels.
    setFixedSize(TwipsToPixelsX(6750), TwipsToPixelsY(5580));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setAutoFillBackground(true);
}

template <class Control>
Control* SetupDialog::Place(Control* control, const QString& name, TwipsRect place) {
    control->setObjectName(name);
    control->setGeometry(TwipsToPixels(place.left, place.top, place.width, place.height));
    return control;
}

// The dialog is the parent of this and every other control made here, and so deletes them.
QPushButton* SetupDialog::AddButton(const QString& name, TwipsRect place, const QString& caption) {
    return Place(new QPushButton(caption, this), name, place);
}

QLabel* SetupDialog::AddLabel(const QString& name, TwipsRect place, const QString& caption) {
    auto* label = Place(new QLabel(this), name, place);
    // Set before the text, so that a caption or path that looks like markup is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    // Labels are painted on the window itself, beneath the controls they touch.
    label->lower();
    return label;
}

QCheckBox* SetupDialog::AddCheckBox(const QString& name, TwipsRect place, const QString& caption) {
    return Place(new QCheckBox(caption, this), name, place);
}

// Ticked only on an exact match: with ticked 1, a setting of 2 shows unticked and is stored back
// as 0, even if the user touches nothing.
QCheckBox* SetupDialog::AddShowBox(const QString& name, TwipsRect place, const QString& caption,
                                   int& setting, int ticked) {
    QCheckBox* box = AddCheckBox(name, place, caption);
    box->setChecked(setting == ticked);
    // The closure refers to the caller's setting itself but copies ticked, which is gone once this
    // function returns.
    copyBack_.push_back([box, &setting, ticked] { setting = box->isChecked() ? ticked : 0; });
    return box;
}

// The lower bound applies only on storing: with lowest 1, a setting of 0 is still shown as 0, and
// becomes 1 in CopyBack.
QLineEdit* SetupDialog::AddIntegerBox(const QString& name, TwipsRect place, int& setting,
                                      int lowest) {
    auto* text = Place(new QLineEdit(NumberToText(setting), this), name, place);
    copyBack_.push_back(
        [text, &setting, lowest] { setting = std::max(TextToInt16(text->text()), lowest); });
    return text;
}

// Unlike the integer box, this one stores the converted number without a lower bound.
QLineEdit* SetupDialog::AddSizeBox(const QString& name, TwipsRect place, float& setting) {
    auto* text = Place(new QLineEdit(NumberToText(setting), this), name, place);
    copyBack_.push_back([text, &setting] { setting = TextToSingle(text->text()); });
    return text;
}

// One box stands for several names. It shows the first, so the list must not be empty, and
// CopyBack writes its text to all of them; names that differed before become equal.
QLineEdit* SetupDialog::AddFontBox(const QString& name, TwipsRect place,
                                   std::vector<std::string*> fontNames) {
    auto* text = Place(new QLineEdit(ToQString(*fontNames.front()), this), name, place);
    copyBack_.push_back([text, names = std::move(fontNames)] {
        const std::string font = text->text().toStdString();
        for (std::string* fontName : names)
            *fontName = font;
    });
    return text;
}

// Chains neighbours in pairs: for a, b, c the focus starts on a, then Tab goes from a to b and
// from b to c.
void SetupDialog::SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            setTabOrder(previous, control);
        else
            control->setFocus();
        previous = control;
    }
}

// Runs the closures in the order the controls were added, so if two controls share a setting, the
// later one wins.
void SetupDialog::CopyBack() {
    for (const auto& store : copyBack_)
        store();
}

frmSetup::frmSetup(const Paths& paths, QWidget* parent)
    : SetupDialog(QStringLiteral("SETUP (CONFIG.DAT)"), parent) {
    QPushButton* cmdSetup = AddButton("cmdSetup", {2400, 4560, 1935, 735}, "OK");
    AddLabel("Label1", {120, 360, 2175, 255}, "Plot File Name:");
    AddLabel("Label2", {120, 860, 2175, 255}, "Run dir (GRFDEF.PAR):");
    AddLabel("lblFile", {2640, 360, 3975, 255}, ToQString(paths.plotFileName));
    AddLabel("lblRun", {2640, 860, 3975, 255}, ToQString(paths.runDir));
    SetTabOrder({cmdSetup});
    connect(cmdSetup, &QPushButton::clicked, this, &frmSetup::cmdSetup_Click);
}

void frmSetup::cmdSetup_Click() {
    accept();
}

} // namespace curvista
