// The field table's commands and the record text as the editor holds it.
#include "mainwindow/TForm1.h"

#include "mainwindow/ValueListEditor.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

bool hasLongUnbrokenRun(const QString& text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > 2000)
            return true;
    }
    return false;
}

} // namespace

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
    // The raw text keeps non-breaking spaces and line separators; blocks end in U+2029.
    QString text = m_memo1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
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
    // Wrapping a very long run without a blank at word boundaries takes the layout minutes;
    // such a text is wrapped anywhere instead.
    m_memo1->setWordWrapMode(hasLongUnbrokenRun(text) ? QTextOption::WrapAnywhere
                                                      : QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_memo1->setPlainText(text);
}
