/*
 * Builds a fixed-size dialog from controls placed in twips and binds its editing boxes to the
 * caller's settings. A bound box is filled from its setting when it is added and appends a store
 * step to copyBack_. No setting changes until Accept runs those steps in the order they were
 * added. The steps hold references and pointers, so the settings must still exist at that time.
 */
#include "ui/SettingsDialog.h"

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

SettingsDialog::SettingsDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    setFixedSize(TwipsToPixelsX(6750), TwipsToPixelsY(5580));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setAutoFillBackground(true);
}

template <class Control>
Control* SettingsDialog::Place(Control* control, const QString& name, TwipsRect place) {
    control->setObjectName(name);
    control->setGeometry(TwipsToPixels(place.left, place.top, place.width, place.height));
    return control;
}

QPushButton* SettingsDialog::AddButton(const QString& name, TwipsRect place,
                                       const QString& caption) {
    return Place(new QPushButton(caption, this), name, place);
}

QLabel* SettingsDialog::AddLabel(const QString& name, TwipsRect place, const QString& caption) {
    auto* label = Place(new QLabel(this), name, place);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    // Labels are painted on the window itself, beneath the controls they touch.
    label->lower();
    return label;
}

QCheckBox* SettingsDialog::AddCheckBox(const QString& name, TwipsRect place,
                                       const QString& caption) {
    return Place(new QCheckBox(caption, this), name, place);
}

QCheckBox* SettingsDialog::AddShowBox(const QString& name, TwipsRect place, const QString& caption,
                                      int& setting, int ticked) {
    QCheckBox* box = AddCheckBox(name, place, caption);
    // Ticked only when the setting equals the box's own value: with ticked 2, a setting of 1 shows
    // unticked and OK stores 0.
    box->setChecked(setting == ticked);
    copyBack_.push_back([box, &setting, ticked] { setting = box->isChecked() ? ticked : 0; });
    return box;
}

QLineEdit* SettingsDialog::AddIntegerBox(const QString& name, TwipsRect place, int& setting,
                                         int lowest) {
    auto* text = Place(new QLineEdit(NumberToText(setting), this), name, place);
    // The text is read when OK is pressed, not now; with lowest 1 an entry of 0 is stored as 1.
    copyBack_.push_back(
        [text, &setting, lowest] { setting = std::max(TextToInt16(text->text()), lowest); });
    return text;
}

QLineEdit* SettingsDialog::AddSizeBox(const QString& name, TwipsRect place, float& setting) {
    auto* text = Place(new QLineEdit(NumberToText(setting), this), name, place);
    copyBack_.push_back([text, &setting] { setting = TextToSingle(text->text()); });
    return text;
}

QLineEdit* SettingsDialog::AddFontBox(const QString& name, TwipsRect place,
                                      std::vector<std::string*> fontNames) {
    // The list must not be empty, since its first name fills the box.
    auto* text = Place(new QLineEdit(ToQString(*fontNames.front()), this), name, place);
    copyBack_.push_back([text, names = std::move(fontNames)] {
        // Worked out once before the loop, which overwrites the first name that ToBytes is given
        // here.
        const std::string font = ToBytes(text->text(), *names.front());
        for (std::string* fontName : names)
            *fontName = font;
    });
    return text;
}

void SettingsDialog::SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        // Each control is chained after the one before it; the first has none before it and takes
        // the focus instead, so the head of the list is also the starting point.
        if (previous)
            setTabOrder(previous, control);
        else
            control->setFocus();
        previous = control;
    }
}

void SettingsDialog::Accept() {
    // The values are stored before accept() closes the dialog, so code that waits for its result
    // finds the settings already updated.
    for (const auto& store : copyBack_)
        store();
    accept();
}

} // namespace curvista
