// The quick search of the tool bar and the search dialog, which searches by its text.
#include "mainwindow/TForm1.h"

#include "dialogs/FindForm.h"
#include "mainwindow/CommandBar.h"
#include "mainwindow/RecordEditor.h"

#include <QLineEdit>

QLineEdit* TForm1::quickSearch() const
{
    return m_cbar->quickSearch();
}

void TForm1::setQuickText(const QString& text)
{
    quickSearch()->setText(text);
}

void TForm1::selectAndOpenRecord(const QString& name, const QString& found)
{
    // Found the way the index finds a record, so that a result opens the record it names.
    m_session->openRow(m_index.positionOf(name) - 1);
    // Only where that record is what opened: a refused save or an archive that failed to
    // open has already ended the command, and a record that cannot be opened shows nothing.
    if (!found.isEmpty() && state().RecordLoaded && state().CurrentRecordName == name)
        m_editor->showMatches(found);
}

void TForm1::SpeedButton14Click()
{
    if (m_findForm)
        m_findForm->searchQuickText();
}

void TForm1::SpeedButton13Click()
{
    if (m_findForm)
        m_findForm->execWithQuickText();
}
