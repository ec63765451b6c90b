/*
 * Lays out the polar settings form and ties its boxes to the fields of the PolSettings passed in.
 * The work is done in the constructor: each box shows its field at once, and the base dialog keeps
 * a step that writes it back. Clicking OK runs those steps through Accept; closing the dialog
 * another way leaves the settings as they were. The PolSettings must therefore outlive the dialog.
 */
#include "ui/PolarSettingsDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace curvista {

// Polar figures keep the radial-axis title in the y-axis record and the angle-axis title in
// the x-axis record.
PolarSettingsDialog::PolarSettingsDialog(PolSettings& s, QWidget* parent)
    : SettingsDialog(QStringLiteral("SETUP (CONFIGW.POL)"), parent) {
    // References, not copies: the boxes below keep hold of the fields reached through these, so OK
    // writes into the caller's own settings.
    auto& screen = s.polScreenTitle;
    auto& printer = s.polPrinterTitle;

    QPushButton* cmdSetup = AddButton("cmdSetup", {2160, 4800, 1215, 615}, "OK");
    // No lowest value is passed here or for the angular divisions, so the default of AddIntegerBox
    // sets the floor; on OK a smaller entry is raised to it.
    QLineEdit* txtRdivs = AddIntegerBox("txtRdivs", {120, 470, 495, 300}, s.polarRadialDivs);
    AddLabel("lblRdivs", {600, 480, 6015, 270}, " Number of radial divisions in grid")
        ->setBuddy(txtRdivs);
    QLineEdit* txtAdivs = AddIntegerBox("txtAdivs", {120, 870, 495, 300}, s.polarAngularDivs);
    AddLabel("lblAdivs", {600, 885, 6015, 270}, " Number of angular divisions in grid")
        ->setBuddy(txtAdivs);

    AddLabel("lblShowScrn", {240, 1560, 2505, 255}, "   Screen settings:");
    // The columns line up by their top values: 1920 holds the top title's screen box, print box
    // and font size, while 2280 has no screen box, as the bottom title is offered for print only.
    QCheckBox* chkTopTit =
        AddShowBox("chkTopTit", {360, 1920, 1575, 255}, "Top Title", screen[TopTitle].show, 1);
    QCheckBox* chkLegend =
        AddShowBox("chkLegend", {360, 2640, 1575, 255}, "Legend", screen[LegendTitle].show, 1);
    QCheckBox* chkRaxisT =
        AddShowBox("chkRaxisT", {360, 3000, 1575, 255}, "R axis Title", screen[YAxisTitle].show, 1);
    QCheckBox* chkAaxisT = AddShowBox("chkAaxisT", {360, 3360, 1575, 255}, "Ang. axis Title",
                                      screen[XAxisTitle].show, 1);

    AddLabel("lblShowPrt", {3360, 1560, 1815, 255}, "   Print settings:");
    QCheckBox* chkTopTitP =
        AddShowBox("chkTopTitP", {3480, 1920, 1575, 255}, "Top Title", printer[TopTitle].show, 1);
    QCheckBox* chkBotTitP = AddShowBox("chkBotTitP", {3480, 2280, 1575, 255}, "Bottom Title",
                                       printer[BottomTitle].show, 1);
    QCheckBox* chkLegendP =
        AddShowBox("chkLegendP", {3480, 2640, 1575, 255}, "Legend", printer[LegendTitle].show, 1);
    QCheckBox* chkRaxisTP = AddShowBox("chkRaxisTP", {3480, 3000, 1575, 255}, "R axis Title",
                                       printer[YAxisTitle].show, 1);
    // The printed angle-axis title is then one centred line.
    QCheckBox* chkAaxisTP = AddShowBox("chkAaxisTP", {3480, 3360, 1575, 255}, "Ang. axis Title",
                                       printer[XAxisTitle].show, 2);

    AddLabel("lblFsize", {5400, 1560, 1215, 255}, "Fontsize (pts)");
    QLineEdit* txtFSTop =
        AddSizeBox("txtFSTop", {5400, 1920, 495, 285}, printer[TopTitle].fontSize);
    QLineEdit* txtFSBot =
        AddSizeBox("txtFSBot", {5400, 2280, 495, 285}, printer[BottomTitle].fontSize);
    QLineEdit* txtFSLegend =
        AddSizeBox("txtFSLegend", {5400, 2640, 495, 285}, printer[LegendTitle].fontSize);
    QLineEdit* txtFSR = AddSizeBox("txtFSR", {5400, 3000, 495, 285}, printer[YAxisTitle].fontSize);
    QLineEdit* txtFSA = AddSizeBox("txtFSA", {5400, 3360, 495, 285}, printer[XAxisTitle].fontSize);

    QLabel* lblFont = AddLabel("lblFont", {3480, 4440, 735, 255}, "Font:");
    // One box serves seven names: it shows the top title's, the first in the list, and OK writes
    // its text over all seven, so names that differed before become the same.
    QLineEdit* txtFont = AddFontBox("txtFont", {4320, 4440, 1575, 285},
                                    {&printer[TopTitle].fontName, &printer[LegendTitle].fontName,
                                     &printer[YAxisTitle].fontName, &printer[XAxisTitle].fontName,
                                     &printer[BottomTitle].fontName, &s.polPrinterDivLabel.fontName,
                                     &s.polPrinterNumbers.fontName});

    // Done only now because the label is created before the box it points to.
    lblFont->setBuddy(txtFont);
    // The font sizes stand in a column headed "Fontsize (pts)", each beside its title.
    for (const auto& [box, title] :
         {std::pair{txtFSTop, "Top Title"}, std::pair{txtFSBot, "Bottom Title"},
          std::pair{txtFSLegend, "Legend"}, std::pair{txtFSR, "R axis Title"},
          std::pair{txtFSA, "Ang. axis Title"}})
        box->setAccessibleName(QStringLiteral("%1 font size (pts)").arg(QLatin1String(title)));

    // The order differs from that of creation: the font box comes before the sizes, and the OK
    // button, being first, also gets the focus.
    SetTabOrder({cmdSetup, txtRdivs, txtAdivs, chkTopTit, chkLegend, chkRaxisT, chkAaxisT,
                 chkTopTitP, chkBotTitP, chkLegendP, chkRaxisTP, chkAaxisTP, txtFont, txtFSTop,
                 txtFSBot, txtFSLegend, txtFSR, txtFSA});
    connect(cmdSetup, &QPushButton::clicked, this, &PolarSettingsDialog::Accept);
}

} // namespace curvista
