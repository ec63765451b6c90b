#pragma once

#include "data/Config.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace curvista {

// A control's place in its dialog, in twips.
struct TwipsRect {
    int left, top, width, height;
};

// The frame the three Setup dialogs share: a grey window of 6750 x 5580 twips, controls
// placed in twips and named as the system names them, and the bindings between the controls
// and the settings they show. A bound control is filled when it is added; OK (Accept) stores
// every bound control, so only an OK that calls it changes the settings.
class SettingsDialog : public QDialog {
    Q_OBJECT

protected:
    SettingsDialog(const QString& caption, QWidget* parent);

    QPushButton* AddButton(const QString& name, TwipsRect place, const QString& caption);
    QLabel* AddLabel(const QString& name, TwipsRect place, const QString& caption);
    // A check box that shows and stores nothing.
    QCheckBox* AddCheckBox(const QString& name, TwipsRect place, const QString& caption);
    // Ticked when setting equals ticked; stores ticked when ticked, 0 when cleared.
    QCheckBox* AddShowBox(const QString& name, TwipsRect place, const QString& caption,
                          int& setting, int ticked);
    // Stores the nearest 16-bit integer of the text, and lowest for anything below it.
    QLineEdit* AddIntegerBox(const QString& name, TwipsRect place, int& setting,
                             int lowest = -32768);
    QLineEdit* AddSizeBox(const QString& name, TwipsRect place, float& setting);
    // Shows the first of fontNames; stores the text into all of them.
    QLineEdit* AddFontBox(const QString& name, TwipsRect place,
                          std::vector<std::string*> fontNames);
    // Focus moves through the controls in this order; the first has it when the dialog opens.
    void SetTabOrder(std::initializer_list<QWidget*> controls);
    // OK: stores every bound control and closes the dialog.
    void Accept();

private:
    template <class Control> Control* Place(Control* control, const QString& name, TwipsRect place);

    std::vector<std::function<void()>> copyBack_;
};

} // namespace curvista
