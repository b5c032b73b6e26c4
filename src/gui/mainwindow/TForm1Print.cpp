// The main window's printing entries, and the open record as its printed page shows it.
#include "mainwindow/TForm1.h"

#include "dialogs/PrintForm.h"
#include "mainwindow/RecordEditor.h"
#include "print/PageLayout.h"
#include "printer/PrinterSetup.h"
#include "widgets/Prompts.h"

#include <QFileInfo>

void TForm1::printSelected1Click()
{
    if (!state().RecordLoaded || !m_printForm)
        return;
    if (offeredPrinters().isEmpty()) {
        prompts().message(QStringLiteral("Nenalezena žádná tiskárna."));
        return;
    }
    m_editor->commitPendingEdit();
    m_printForm->setPrintMode(PrintMode::Soubor, state().CurrentRecordName);
    m_printForm->show();
    m_printForm->raise();
    m_printForm->activateWindow();
    // A changed option renders the record again.
    m_printForm->setPictureOption(QFileInfo::exists(pictureWorkingFile()));
}

void TForm1::printList1Click()
{
    if (!m_printForm)
        return;
    m_printForm->setPrintMode(PrintMode::Seznam);
    m_printForm->show();
    m_printForm->raise();
    m_printForm->activateWindow();
}

void TForm1::Printsettings1Click()
{
    runPrinterSetup(this, printer());
}

PrintedRecord TForm1::printedRecord() const
{
    return m_session->printedRecord();
}
