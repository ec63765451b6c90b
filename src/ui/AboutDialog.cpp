/*
 * Builds a dialog of fixed size from a design in twips: a sunken frame holding the label with
 * AboutText, and an OK button below it. The widgets belong to their parents and go with the
 * dialog, and a click on the button runs Accept, which closes it.
 */
#include "ui/AboutDialog.h"

#include "data/Version.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace curvista {

QString AboutText() {
    const QStringList parts = {
        QString(20, ' ') + "CURVISTA",
        QString(10, ' ') + "Version " CURVISTA_VERSION " (a:16feb1995)",
        "A generic plot program for engineers: it draws x-y and polar plots from flat ASCII "
        "files.",
        QString(15, ' ') + "Compliments of:",
        "The CURVISTA team",
        "With thanks to all who sent in their plot files.",
    };
    return parts.join("\n\n");
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About CURVISTA");
    // The design rectangle places the dialog's inside on the screen; a placed dialog is not
    // moved to the centre of its parent when shown.
    const QRect design = TwipsToPixels(2325, 1200, 4335, 5100);
    setGeometry(design);
    setFixedSize(design.size());

    auto* fraAbout = new QFrame(this);
    fraAbout->setObjectName("fraAbout");
    fraAbout->setFrameStyle(QFrame::Box | QFrame::Sunken);
    fraAbout->setGeometry(TwipsToPixels(120, 120, 4095, 3855));

    // Placed within the frame, not the dialog: 360 + 3375 + 360 twips make up the frame's width of
    // 4095, and 240 + 3375 + 240 its height of 3855.
    auto* lblAbout = new QLabel(fraAbout);
    lblAbout->setObjectName("lblAbout");
    lblAbout->setGeometry(TwipsToPixels(360, 240, 3375, 3375));
    // Plain text keeps the leading blanks and empty lines, which rich text would collapse.
    lblAbout->setTextFormat(Qt::PlainText);
    lblAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAbout->setWordWrap(true);
    lblAbout->setText(AboutText());

    auto* cmdAbout = new QPushButton("OK", this);
    cmdAbout->setObjectName("cmdAbout");
    cmdAbout->setGeometry(TwipsToPixels(1560, 4200, 1095, 615));
    cmdAbout->setFocus();
    connect(cmdAbout, &QPushButton::clicked, this, &AboutDialog::Accept);
}

void AboutDialog::Accept() {
    accept();
}

} // namespace curvista
