// The main window's printing entries, and the open record as its printed page shows it.
#include "mainwindow/TForm1.h"

#include "mainwindow/RecordTextEdit.h"

#include "dialogs/PrintForm.h"
#include "mainwindow/PictureView.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/ValueListEditor.h"
#include "print/PageLayout.h"
#include "printer/PrinterSetup.h"
#include "widgets/Prompts.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

void TForm1::printSelected1Click()
{
    if (!state().RecordLoaded || !m_printForm)
        return;
    if (offeredPrinters().isEmpty()) {
        prompts().message(QStringLiteral("Nenalezena žádná tiskárna."));
        return;
    }
    commitPendingEdit();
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
    QVector<TableLine> rows;
    const QAbstractItemModel* table = m_listB->model();
    const int lineCount = int(m_listB->lineModel()->lines().size());
    for (int row = 0; row < lineCount; ++row)
        rows.append(
            {table->index(row, 0).data().toString(), table->index(row, 1).data().toString()});
    const RecordSnapshot open = m_records.snapshot(rows, memoText());

    PrintedRecord record;
    record.name = open.name;
    record.position = m_list->positionOf(open.name);
    record.titles[0] = columnTitle(0);
    record.titles[1] = columnTitle(1);
    record.rows = open.rows;
    // The text as the editor shows it when it is 625 pixels wide: its frame, scroll bar and
    // margins take their share of that width.
    const int chrome = m_memo1->width() - m_memo1->viewport()->width();
    const int margins = 2 * int(m_memo1->document()->documentMargin());
    record.textLines = wrapText(open.text, m_memo1->font(), PrintedTextWidth - chrome - margins,
                                m_memo1->wordWrapMode());
    // The picture as shown: a stored picture that cannot be decoded shows the placeholder.
    record.picture = m_image1->image();
    return record;
}
