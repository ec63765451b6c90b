/*
 * Builds the controls of the x-y settings dialog in one constructor. Each Add call that takes a
 * setting ties its control to that field of the caller's settings, so no list of controls and
 * fields is kept here. The controls are then put into tab order and the OK button is connected to
 * the Accept inherited from the base dialog, which takes it from there. The settings object
 * therefore has to outlive the dialog.
 */
#include "ui/PlotSettingsDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace curvista {

PlotSettingsDialog::PlotSettingsDialog(PltSettings& s, QWidget* parent)
    : SettingsDialog(QStringLiteral("SETUP (CONFIGW.PLT)"), parent) {
    // References, not copies: the controls must reach the caller's settings. Both arrays are
    // indexed by the same title names, so a screen row and a print row differ only in the array
    // they use.
    auto& screen = s.pltScreenTitle;
    auto& printer = s.pltPrinterTitle;

    // The four numbers of a place are left, top, width and height: the first tick box runs from
    // 120 to 1335 and the next one begins at 1560.
    QPushButton* cmdSetup = AddButton("cmdSetup", {2160, 4800, 1215, 615}, "OK");
    QCheckBox* chkBXTick =
        AddShowBox("chkBXTick", {120, 120, 1215, 255}, "Bot X tick", s.showBottomXTicks, 1);
    QCheckBox* chkTXTick =
        AddShowBox("chkTXTick", {1560, 120, 1215, 255}, "Top X tick", s.showTopXTicks, 1);
    QCheckBox* chkLYTick =
        AddShowBox("chkLYTick", {3000, 120, 1215, 255}, "Left Y tick", s.showLeftYTicks, 1);
    QCheckBox* chkRYTick =
        AddShowBox("chkRYTick", {4440, 120, 1335, 255}, "Right Y tick", s.showRightYTicks, 1);
    // -1 is automatic; lower values mean nothing.
    QLineEdit* txtSkipping =
        AddIntegerBox("txtSkipping", {120, 470, 375, 295}, s.symbolSkipping, -1);
    // The label stands to the right of its box, so the buddy link is what ties the two together
    // for assistive tools.
    AddLabel("lblSkipping", {480, 480, 6135, 265},
             " Symbol skipping (auto:-1  0:none  1:every other  2:every 2nd, etc.)")
        ->setBuddy(txtSkipping);

    // The titles form a grid: screen boxes at 360, print boxes at 3480 and font sizes at 5400,
    // with rows 360 apart from 1920 down. A title that is moved or added needs the same row in all
    // three columns.
    AddLabel("lblShowScrn", {240, 1560, 2505, 255}, "   Screen settings:");
    QCheckBox* chkTopTit =
        AddShowBox("chkTopTit", {360, 1920, 1575, 255}, "Top Title", screen[TopTitle].show, 1);
    // The bottom title goes into the page window's caption.
    QCheckBox* chkBotTit = AddShowBox("chkBotTit", {360, 2280, 1575, 255}, "Caption Title",
                                      screen[BottomTitle].show, 2);
    QCheckBox* chkLegend =
        AddShowBox("chkLegend", {360, 2640, 1575, 255}, "Legend", screen[LegendTitle].show, 1);
    QCheckBox* chkXaxisT =
        AddShowBox("chkXaxisT", {360, 3000, 1575, 255}, "X axis Title", screen[XAxisTitle].show, 1);
    QCheckBox* chkYaxisT =
        AddShowBox("chkYaxisT", {360, 3360, 1575, 255}, "Y axis Title", screen[YAxisTitle].show, 1);

    // The print column repeats the five title rows and goes on with two rows that have no screen
    // counterpart, at 3720 and 4080.
    AddLabel("lblShowPrt", {3360, 1560, 1815, 255}, "   Print settings:");
    QCheckBox* chkTopTitP =
        AddShowBox("chkTopTitP", {3480, 1920, 1575, 255}, "Top Title", printer[TopTitle].show, 1);
    QCheckBox* chkBotTitP = AddShowBox("chkBotTitP", {3480, 2280, 1575, 255}, "Bottom Title",
                                       printer[BottomTitle].show, 1);
    QCheckBox* chkLegendP =
        AddShowBox("chkLegendP", {3480, 2640, 1575, 255}, "Legend", printer[LegendTitle].show, 1);
    // The printed x-axis title is then one centred line.
    QCheckBox* chkXaxisTP = AddShowBox("chkXaxisTP", {3480, 3000, 1575, 255}, "X axis Title",
                                       printer[XAxisTitle].show, 2);
    QCheckBox* chkYaxisTP = AddShowBox("chkYaxisTP", {3480, 3360, 1575, 255}, "Y axis Title",
                                       printer[YAxisTitle].show, 1);
    // Bound to no setting: ticking or clearing it changes nothing.
    QCheckBox* chkKey = AddCheckBox("chkKey", {3480, 3720, 1575, 255}, "Symbol Key");
    QCheckBox* chkContain =
        AddShowBox("chkContain", {3480, 4080, 1575, 255}, "Container Box", s.pageFrameFlagA, 1);

    // Sizes are offered for print only. The five title sizes come from the printer titles, while
    // the key's size is a field of its own and stands on the Symbol Key row, 3720.
    AddLabel("lblFsize", {5400, 1560, 1215, 255}, "Fontsize (pts)");
    QLineEdit* txtFSTop =
        AddSizeBox("txtFSTop", {5400, 1920, 495, 285}, printer[TopTitle].fontSize);
    QLineEdit* txtFSBot =
        AddSizeBox("txtFSBot", {5400, 2280, 495, 285}, printer[BottomTitle].fontSize);
    QLineEdit* txtFSLegend =
        AddSizeBox("txtFSLegend", {5400, 2640, 495, 285}, printer[LegendTitle].fontSize);
    QLineEdit* txtFSX = AddSizeBox("txtFSX", {5400, 3000, 495, 285}, printer[XAxisTitle].fontSize);
    QLineEdit* txtFSY = AddSizeBox("txtFSY", {5400, 3360, 495, 285}, printer[YAxisTitle].fontSize);
    QLineEdit* txtFSKey = AddSizeBox("txtFSKey", {5400, 3720, 495, 285}, s.keyFontSizePrinter);

    QLabel* lblFont = AddLabel("lblFont", {3480, 4440, 735, 255}, "Font:");
    // One box serves eight font names: those of the five printed titles, of both axes' labels and
    // of the key. A further printed text with its own font name has to be added to this list, or
    // the box will not reach it.
    QLineEdit* txtFont = AddFontBox("txtFont", {4320, 4440, 1575, 285},
                                    {&printer[TopTitle].fontName, &printer[LegendTitle].fontName,
                                     &printer[YAxisTitle].fontName, &printer[XAxisTitle].fontName,
                                     &printer[BottomTitle].fontName, &s.xLabelPrinterFont,
                                     &s.yLabelPrinterFont, &s.keyFontName});

    lblFont->setBuddy(txtFont);
    // The font sizes stand in a column headed "Fontsize (pts)", each beside its title.
    for (const auto& [box, title] :
         {std::pair{txtFSTop, "Top Title"}, std::pair{txtFSBot, "Bottom Title"},
          std::pair{txtFSLegend, "Legend"}, std::pair{txtFSX, "X axis Title"},
          std::pair{txtFSY, "Y axis Title"}, std::pair{txtFSKey, "Symbol Key"}})
        box->setAccessibleName(QStringLiteral("%1 font size (pts)").arg(QLatin1String(title)));

    // Lists all 25 controls that can take the focus, so a new one needs a place here too. The
    // order runs down the screen column, then the print column, then through the font name and the
    // sizes, although the font name stands below the sizes.
    SetTabOrder({cmdSetup,    chkBXTick,   chkTXTick,  chkLYTick,  chkRYTick,
                 txtSkipping, chkTopTit,   chkBotTit,  chkLegend,  chkXaxisT,
                 chkYaxisT,   chkTopTitP,  chkBotTitP, chkLegendP, chkXaxisTP,
                 chkYaxisTP,  chkKey,      chkContain, txtFont,    txtFSTop,
                 txtFSBot,    txtFSLegend, txtFSX,     txtFSY,     txtFSKey});
    connect(cmdSetup, &QPushButton::clicked, this, &PlotSettingsDialog::Accept);
}

} // namespace curvista
