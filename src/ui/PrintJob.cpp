#include "ui/PrintJob.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrinterInfo>

namespace curvista {

std::unique_ptr<PrinterDocument> OpenPrintJob(QWidget* parent, Paper paper) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return std::make_unique<PrinterDocument>(PrintTarget::SystemPrinter, "", paper);
    const auto answer = QMessageBox::question(
        parent, QStringLiteral("CURVISTA"),
        QStringLiteral("No printer is installed. Save the printout as a PDF file instead?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) return nullptr;
    const QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Save as PDF"),
                                                      QString(), QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty()) return nullptr;
    return std::make_unique<PrinterDocument>(PrintTarget::Pdf, file.toStdString(), paper);
}

} // namespace curvista
