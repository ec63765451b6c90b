#pragma once

#include <QIcon>

namespace curvista {

// The program's icon, for the main window and the page windows: a small plot in the
// 16-colour palette, drawn rather than shipped as a file.
QIcon AppIcon();

} // namespace curvista
