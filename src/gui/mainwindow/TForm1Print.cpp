// The main window's printing entries, and the open record as its printed page shows it.
#include "mainwindow/TForm1.h"

#include "dialogs/PrintForm.h"
#include "mainwindow/RecordEditor.h"
#include "mainwindow/RecordList.h"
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
    // The rows as the table shows them. The empty row that an empty table offers for typing
    // is no line of the record, and prints as none.
    const RecordSnapshot open = m_records.snapshot(m_editor->shownRows(), m_editor->text());

    PrintedRecord record;
    record.name = open.name;
    record.position = m_list->positionOf(open.name);
    record.titles[0] = columnTitle(0);
    record.titles[1] = columnTitle(1);
    record.rows = open.rows;
    // The text as the editor shows it when it is as wide as the printed text.
    record.textLines = m_editor->wrappedText(open.text, PrintedTextWidth);
    // The picture as shown: a stored picture that cannot be decoded shows the placeholder.
    record.picture = m_editor->shownPicture();
    return record;
}
