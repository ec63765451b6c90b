#pragma once

#include <QDialog>
#include <QString>

namespace curvista {

// The About text: the program's name, its version, what it does and its credits, one part
// after another with an empty line between. The leading blanks centre the short lines by eye
// in the dialog's left-aligned label.
QString AboutText();

// The About dialog: AboutText in a frame and an OK button that closes it.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

private:
    void Accept();
};

} // namespace curvista
