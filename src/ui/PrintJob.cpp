/*
 * Opens the target of a print job: the system printer where one is installed, otherwise a PDF file
 * the user agrees to and names.
 */
#include "ui/PrintJob.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrinterInfo>

namespace curvista {

std::unique_ptr<PrinterDocument> OpenPrintJob(QWidget* parent, Paper paper,
                                              const DocumentInfo& info) {
    // One installed printer is enough to skip the question; info is then not used.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return std::make_unique<PrinterDocument>(PrintTarget::SystemPrinter, "", paper);
    const QString file = ChoosePdfInstead(
        parent, QStringLiteral("No printer is installed. Save the printout as a PDF file instead?"),
        QStringLiteral("Save as PDF"), QString());
    // A No and a cancelled file dialog both arrive here as an empty name, so the caller must
    // expect a null document.
    if (file.isEmpty()) return nullptr;
    return std::make_unique<PrinterDocument>(PrintTarget::Pdf, file.toStdString(), paper,
                                             DocumentOptions{.info = info});
}

QString ChoosePdfInstead(QWidget* parent, const QString& question, const QString& caption,
                         const QString& suggested) {
    const auto answer = QMessageBox::question(parent, QStringLiteral("CURVISTA"), question,
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Any answer but Yes skips the file dialog.
    if (answer != QMessageBox::Yes) return {};
    return QFileDialog::getSaveFileName(parent, caption, suggested, QStringLiteral("PDF (*.pdf)"));
}

} // namespace curvista
