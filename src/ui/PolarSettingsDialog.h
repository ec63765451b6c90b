#pragma once

#include "data/DisplaySettings.h"
#include "ui/SettingsDialog.h"

namespace curvista {

// The polar settings dialog: the grid divisions, the title show values on screen and paper,
// the font name of every printed text and the printer font sizes of CONFIGW.POL. OK stores the
// controls into settings, in memory only.
class PolarSettingsDialog : public SettingsDialog {
    Q_OBJECT

public:
    explicit PolarSettingsDialog(PolSettings& settings, QWidget* parent = nullptr);
};

} // namespace curvista
