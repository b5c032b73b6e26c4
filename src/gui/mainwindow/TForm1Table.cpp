// The field table's commands and the record text as the editor holds it.
#include "mainwindow/TForm1.h"

#include "mainwindow/RecordTextEdit.h"
#include "mainwindow/ValueListEditor.h"

void TForm1::commitPendingEdit()
{
    m_listB->commitPendingEdit();
}

void TForm1::ListBKeyPress(const QString& key)
{
    setModified();
    if (key == QLatin1String("\r"))
        Addline1Click();
}

void TForm1::Addline1Click()
{
    m_listB->insertLineBelowCurrent();
}

void TForm1::Delete2Click()
{
    m_listB->deleteCurrentLine();
}

QString TForm1::memoText() const
{
    const QString text = m_memo1->recordText();
    // A paragraph separator of the loaded text shows as a line break; unchanged, it stays.
    QString loaded = m_loadedText;
    if (loaded.contains(QChar::ParagraphSeparator) &&
        loaded.replace(QChar::ParagraphSeparator, u'\n') == text)
        return m_loadedText;
    return text;
}

void TForm1::setMemoText(const QString& text)
{
    m_loadedText = text;
    m_memo1->setRecordText(text);
}
