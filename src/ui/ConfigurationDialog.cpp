/*
 * Builds the whole form in its constructor: two captions, each with its value label beside it, and
 * an OK button whose click runs the inherited Accept. The paths become label text once, so later
 * changes to them do not show.
 */
#include "ui/ConfigurationDialog.h"

#include "render/TextCodec.h"

#include <QPushButton>

namespace curvista {

ConfigurationDialog::ConfigurationDialog(const Paths& paths, QWidget* parent)
    : SettingsDialog(QStringLiteral("SETUP (CONFIG.DAT)"), parent) {
    QPushButton* cmdSetup = AddButton("cmdSetup", {2400, 4560, 1935, 735}, "OK");
    AddLabel("Label1", {120, 360, 2175, 255}, "Plot File Name:");
    AddLabel("Label2", {120, 860, 2175, 255}, "Run dir (GRFDEF.PAR):");
    AddLabel("lblFile", {2640, 360, 3975, 255}, ToQString(paths.plotFileName));
    AddLabel("lblRun", {2640, 860, 3975, 255}, ToQString(paths.runDir));
    SetTabOrder({cmdSetup});
    connect(cmdSetup, &QPushButton::clicked, this, &ConfigurationDialog::Accept);
}

} // namespace curvista
