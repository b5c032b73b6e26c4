// The settings of the main window, which WindowSettings reads, applies and writes.
#include "mainwindow/TForm1.h"

#include "dialogs/SetForm.h"
#include "mainwindow/CommandBar.h"
#include "mainwindow/RecordEditor.h"
#include "mainwindow/WindowSettings.h"

// The exit command calls this after the offer to save and before it clears the working folder.
void TForm1::writeLayoutFiles()
{
    m_windowSettings->writeLayout();
}

ChosenSettings TForm1::chosenSettings() const
{
    return m_windowSettings->chosen();
}

void TForm1::applySettings(const ChosenSettings& chosen)
{
    m_windowSettings->apply(chosen);
}

bool TForm1::toolBarHasCaptions() const
{
    return m_cbar->hasCaptions();
}

QString TForm1::columnTitle(int column) const
{
    return m_editor->columnTitle(column);
}

QFont TForm1::windowFont() const
{
    return m_windowSettings->font();
}

void TForm1::Language1Click()
{
    // An edit still open in the editor is finished before the dialog can apply settings to it;
    // this happens even when no settings dialog was set.
    m_editor->commitPendingEdit();
    if (m_setForm)
        m_setForm->exec();
}
