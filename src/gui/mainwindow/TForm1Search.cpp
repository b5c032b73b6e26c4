// The quick search of the tool bar, which drives the search dialog.
#include "mainwindow/TForm1.h"

#include "dialogs/FindForm.h"
#include "mainwindow/CommandBar.h"
#include "mainwindow/RecordList.h"
#include "widgets/CommandGuard.h"

#include <QLineEdit>

QLineEdit* TForm1::quickSearch() const
{
    return m_cbar->quickSearch();
}

void TForm1::setQuickText(const QString& text)
{
    quickSearch()->setText(text);
}

void TForm1::selectAndOpenRecord(const QString& name)
{
    // Found the way the index finds a record, so that a result opens the record it names.
    m_session->openRow(m_index.positionOf(name) - 1);
}

void TForm1::SpeedButton14Click()
{
    if (!m_findForm)
        return;
    const QString quick = quickSearch()->text();
    if (quick.isEmpty()) {
        m_findForm->exec();
        return;
    }
    if (quick != m_findForm->queryText()) {
        m_findForm->SearchRecords(quick); // an error ends the command before the dialog shows
        m_findForm->exec();
        m_findForm->setQueryText(quick);
        return;
    }
    if (!m_findForm->openNextResult()) {
        quickSearch()->clear();
        m_findForm->exec();
    }
}

void TForm1::SpeedButton13Click()
{
    if (!m_findForm)
        return;
    m_findForm->exec();
    m_findForm->setQueryText(quickSearch()->text());
}
