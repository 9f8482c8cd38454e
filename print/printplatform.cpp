/*
 * Ties the print window to Qt's dialogs and to a single QPrinter made in the constructor and kept
 * as long as the platform. printDialog edits that same object, so a printer chosen there is the
 * one printer() hands out afterwards. The questions about overlap and file name return plain
 * answers and leave it to the caller to go on or stop.
 */
#include "printplatform.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace ordano {

bool TPrintPlatform::printOverlapping(QWidget* parent) {
    return QMessageBox::question(
               parent, "print", "Puzzles overlap on the page. Print the page as it is?",
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

TQtPrintPlatform::TQtPrintPlatform() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // With no default printer the first listed one serves; with none at all info stays null and
    // the branch below writes a PDF file.
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty()) info = all.first();
    }
    if (!info.isNull()) {
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QDir::home().filePath("ordano.pdf"));
    }
}

TQtPrintPlatform::~TQtPrintPlatform() = default;

bool TQtPrintPlatform::printDialog(QWidget* parent) {
    QPrintDialog dialog(printer_.get(), parent);
    return dialog.exec() == QDialog::Accepted;
}

QString TQtPrintPlatform::pdfFileName(QWidget* parent, const QString& suggestion) {
    QFileDialog dialog(parent, "print to PDF file", suggestion, "PDF file (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

} // namespace ordano
