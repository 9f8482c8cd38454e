// What the print window needs of the desktop: a printer, the print dialog,
// and a file name where the printer writes a PDF file. The window uses the
// real one; tests script a fake.
#pragma once

#include <QPrinter>
#include <QString>

#include <memory>

class QWidget;

namespace ordano {

// The name shown for a printer that writes a PDF file (translated where
// it is shown).
inline constexpr const char* pdfPrinterName = QT_TRANSLATE_NOOP("Tprintform", "PDF file");

class TPrintPlatform {
  public:
    virtual ~TPrintPlatform() = default;

    // The current printer; it lives as long as the platform.
    virtual QPrinter& printer() = 0;
    // Lets the user choose and set up a printer; true when confirmed.
    virtual bool printDialog(QWidget* parent) = 0;
    // The file a PDF printer is to write, suggested first; empty = cancelled.
    virtual QString pdfFileName(QWidget* parent, const QString& suggestion) = 0;
    // Asks whether to print a page whose puzzles overlap; true = print.
    virtual bool printOverlapping(QWidget* parent);
};

// The desktop's printers: the default one, or the first one; on a machine
// without any, a printer that writes a PDF file.
class TQtPrintPlatform : public TPrintPlatform {
  public:
    TQtPrintPlatform();
    ~TQtPrintPlatform() override;

    QPrinter& printer() override { return *printer_; }
    bool printDialog(QWidget* parent) override;
    QString pdfFileName(QWidget* parent, const QString& suggestion) override;

  private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace ordano
