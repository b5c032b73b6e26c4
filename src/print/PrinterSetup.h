#pragma once

#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

// The printers of the system in the printer system's order. Replaceable for tests.
std::function<QStringList()>& printerNames();
// The default printer of the system, empty when there is none.
QString defaultPrinterName();

// The printer set-up: "Nenalezena žádná tiskárna!" when the system has no printer, else the
// system's set-up dialog for printer, whose choice the printing then uses.
void runPrinterSetup(QWidget* owner, QPrinter& printer);
