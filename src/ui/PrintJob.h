#pragma once

#include "render/PrinterDocument.h"

#include <memory>

class QWidget;

namespace curvista {

// A printer document for the system printer. When the machine has no printer the user is
// told so and may save the job as a PDF file instead; nothing when the user declines.
std::unique_ptr<PrinterDocument> OpenPrintJob(QWidget* parent, Paper paper);

} // namespace curvista
