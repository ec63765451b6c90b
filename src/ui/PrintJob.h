#pragma once

#include "render/PrinterDocument.h"

#include <QString>

#include <memory>

class QWidget;

namespace curvista {

// A printer document for the system printer. When the machine has no printer the user is
// told so and may save the job as a PDF file instead, which says info about itself; nothing
// when the user declines.
std::unique_ptr<PrinterDocument> OpenPrintJob(QWidget* parent, Paper paper,
                                              const DocumentInfo& info);

// For a machine without a printer: asks the question whether to save as PDF instead, then for
// the file (its dialog's caption and suggested name); empty when the user declines or cancels.
QString ChoosePdfInstead(QWidget* parent, const QString& question, const QString& caption,
                         const QString& suggested);

} // namespace curvista
