#pragma once

#include <QIcon>

namespace curvista {

// The program's icon, for the main window and the page windows: the same picture the desktop
// shows for the program (packaging/curvista.svg, built into the program).
QIcon AppIcon();

} // namespace curvista
