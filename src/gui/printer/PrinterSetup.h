#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The printers of the system in the printer system's order. Replaceable for tests.
std::function<QStringList()>& printerNames();
// The default printer of the system, empty when there is none.
QString defaultPrinterName();

// Our own printer, which writes PDF files: every desktop has one, so printing never lacks a
// printer. It ends the list of printers.
inline const QString PdfPrinterName = QStringLiteral("Tisk do souboru PDF");
// The printers offered: the system's, then the PDF printer.
QStringList offeredPrinters();
// Asks where the PDF printer writes, proposing fileName in the folder used last (the user's
// documents at first); empty when the user cancels. Replaceable for tests.
std::function<QString(QWidget* owner, const QString& fileName)>& choosePdfFile();

// The printer set-up: the system's set-up dialog for printer, whose choice the printing then
// uses; without a printer of the system, the paper and orientation of the PDF printer.
void runPrinterSetup(QWidget* owner, QPrinter& printer);

// The program's one printer, which the set-up and the print dialog share. Made when first needed:
// asking the printer system costs time at start.
class ProgramPrinter {
public:
    ProgramPrinter();
    ~ProgramPrinter();
    QPrinter& printer();

private:
    std::unique_ptr<QPrinter> m_printer;
};
