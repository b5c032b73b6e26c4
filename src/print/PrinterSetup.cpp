/*
 * Looks up the system's printers and lets the user set one up. runPrinterSetup asks printerNames
 * first and opens the dialog only when the list is not empty.
 */
#include "print/PrinterSetup.h"

#include "shell/Prompts.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

// Returns a reference to the one stored function, so assigning to it changes what later callers
// get. Getting the names takes a second call: printerNames()().
std::function<QStringList()>& printerNames()
{
    static std::function<QStringList()> names = [] {
        return QPrinterInfo::availablePrinterNames();
    };
    return names;
}

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

void runPrinterSetup(QWidget* owner, QPrinter& printer)
{
    if (printerNames()().isEmpty()) {
        prompts().message(QStringLiteral("Nenalezena žádná tiskárna!"));
        return;
    }
    QPrintDialog setup(&printer, owner);
    setup.setObjectName(QStringLiteral("PrintSetDlg"));
    setup.setWindowTitle(QStringLiteral("Nastavení tisku"));
    // A set-up, not a print: its button confirms the choice.
    if (auto* buttons = setup.findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->setText(QStringLiteral("OK"));
        }
    }
    // The result is not needed: on acceptance QPrintDialog stores the choice in printer itself.
    setup.exec();
}
