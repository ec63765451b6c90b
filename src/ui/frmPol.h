#pragma once

#include "data/DisplaySettings.h"
#include "ui/frmSetup.h"

namespace curvista {

// The polar settings dialog: the grid divisions, the title show values on screen and paper,
// the font name of every printed text and the printer font sizes of CONFIGW.POL. OK stores the
// controls into settings, in memory only.
class frmPol : public SetupDialog {
    Q_OBJECT

public:
    explicit frmPol(PolSettings& settings, QWidget* parent = nullptr);

private:
    void cmdSetup_Click();
};

} // namespace curvista
