#pragma once

#include "data/Config.h"
#include "ui/SettingsDialog.h"

namespace curvista {

// The setup dialog: where the configuration points, the plot data file and the run directory
// of CONFIG.DAT. It only shows them.
class ConfigurationDialog : public SettingsDialog {
    Q_OBJECT

public:
    explicit ConfigurationDialog(const Paths& paths, QWidget* parent = nullptr);
};

} // namespace curvista
