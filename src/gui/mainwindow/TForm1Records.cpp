// Opening, saving, undoing and moving through records; the entries that create, delete and
// rename them. The work on the files is RecordWorkspace's.
#include "mainwindow/TForm1.h"

#include "base/Error.h"
#include "dialogs/AddForm.h"
#include "dialogs/DelForm.h"
#include "mainwindow/RecordEditor.h"
#include "mainwindow/RecordList.h"
#include "widgets/Prompts.h"

#include <QFileInfo>

void TForm1::rereadRecordList()
{
    m_list->reread();
}

void TForm1::OfferToSaveChanges()
{
    m_editor->commitPendingEdit();
    if (!state().RecordModified)
        return;
    if (m_settings.AutoSave) {
        SpeedButton3Click();
        return;
    }
    if (prompts().question(
            QStringLiteral("Uložit změny v \"%1\" ?").arg(state().CurrentRecordName)))
        SpeedButton3Click();
}

void TForm1::ListDblClick()
{
    // The path of a selected item is never blank, whatever the record's name.
    const int row = m_list->selectedRow();
    if (row < 0)
        return;
    OfferToSaveChanges();
    OpenedRecord opened;
    try {
        opened = m_records.open(m_list->fileNameAt(row));
    } catch (...) {
        // The editor still holds the record that was left, while the state names this one: close
        // the editor so that no save can write that content into this record's archive.
        closeEditor();
        throw;
    }
    if (opened.refused()) {
        prompts().message(opened.refusal);
        return;
    }
    // In one step: a "%1" in the record's name stays as it is.
    setWindowTitle(QStringLiteral("%1 - (%2) %3")
                       .arg(ApplicationTitle,
                            QString::number(m_list->positionOf(state().CurrentRecordName)),
                            state().CurrentRecordName));
    const QString pictureProblem = showOpenedRecord(opened);
    m_records.setLoaded(true);
    UpdateEditorControls();
    m_records.setModified(false);
    // The table and the text are open; a picture that cannot be shown stays as it is stored.
    if (!pictureProblem.isEmpty())
        prompts().message(QStringLiteral("Obrázek záznamu \"%1\" nelze zobrazit (%2). Uložením "
                                         "záznamu se nezmění, dokud ho nenahradíte nebo "
                                         "neodstraníte.")
                              .arg(state().CurrentRecordName, pictureProblem));
}

QString TForm1::showOpenedRecord(const OpenedRecord& opened)
{
    m_editor->showRecord(opened.tableLines, opened.text);
    try {
        loadPictureWorkingFile();
    } catch (const VelmoraError& e) {
        m_editor->showPlaceholder();
        return e.message();
    }
    return {};
}

void TForm1::closeEditor()
{
    m_records.setLoaded(false);
    m_records.setModified(false);
    UpdateEditorControls();
}

void TForm1::SpeedButton3Click()
{
    if (!state().RecordLoaded)
        return;
    const EditedRecord edited = m_editor->editedRecord();
    const RecordOutcome saved = m_records.save(edited.tableLines, edited.text);
    if (saved.refused())
        prompts().message(saved.refusal);
}

void TForm1::Undo1Click()
{
    m_records.setModified(false);
    m_list->selectRow(m_list->positionOf(state().CurrentRecordName) - 1);
    ListDblClick();
}

void TForm1::selectAndOpen(int row)
{
    m_list->selectRow(row);
    ListDblClick();
}

void TForm1::SpeedButton9Click()
{
    const int count = m_list->count();
    const int selected = m_list->selectedRow();
    if (count == 0 || selected == count - 1)
        return;
    selectAndOpen(selected + 1);
}

void TForm1::SpeedButton8Click()
{
    const int selected = m_list->selectedRow();
    if (selected <= 0)
        return;
    selectAndOpen(selected - 1);
}

void TForm1::first1Click()
{
    if (m_list->count() > 0)
        selectAndOpen(0);
}

void TForm1::last1Click()
{
    if (m_list->count() > 0)
        selectAndOpen(m_list->count() - 1);
}

void TForm1::goTo1Click()
{
    const int count = m_list->count();
    const QString preset = QString::number(m_list->selectedRow() + 1);
    const QString answer = prompts().inputBox(QStringLiteral("Přejít na kartu číslo:"),
                                              QStringLiteral("Maximálně: %1").arg(count), preset);
    bool ok = false;
    const int n = answer.trimmed().toInt(&ok, 10);
    if (!ok || n < 1 || n > count)
        return;
    // Whatever fails on the way ends this command without a message.
    try {
        selectAndOpen(n - 1);
    } catch (...) {
    }
}

void TForm1::ListKeyUp(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_list->selectedRow() >= 0)
            ListDblClick();
    } else if (key == Qt::Key_Delete && state().RecordLoaded) {
        SpeedButton6Click();
    }
}

void TForm1::Addline1Click()
{
    m_editor->addLine();
}

void TForm1::Delete2Click()
{
    m_editor->deleteLine();
}

void TForm1::Add1Click()
{
    if (m_addForm)
        m_addForm->exec();
}

void TForm1::createRecord(const QString& name)
{
    // Every refusal leaves the dialog open with the typed name, so that it can be corrected.
    const RecordOutcome created = m_records.create(name);
    if (created.refused()) {
        prompts().message(created.refusal);
        return;
    }
    m_list->reread();
    m_addForm->accept();
}

void TForm1::SpeedButton6Click()
{
    if (QFileInfo(state().CurrentArchivePath).fileName().isEmpty() || !m_delForm)
        return;
    m_delForm->setRecordName(state().CurrentRecordName);
    m_delForm->exec();
}

void TForm1::deleteOpenRecord()
{
    const RecordOutcome removed = m_records.remove();
    if (removed.refused()) {
        prompts().message(removed.refusal);
        return;
    }
    m_list->reread();
    UpdateEditorControls();
    m_delForm->accept();
    if (!removed.warning.isEmpty())
        prompts().message(removed.warning);
}

void TForm1::Pejmenovat1Click()
{
    if (!state().RecordLoaded)
        return;
    const QString renamed =
        prompts().inputBox(QStringLiteral("Přejmenovat"),
                           QStringLiteral("Prosím napište nový název"), state().CurrentRecordName);
    if (const RecordOutcome moved = m_records.rename(renamed); moved.refused()) {
        prompts().message(moved.refusal);
        return;
    }
    // The archive under its new name is written from the editor: its members take the name.
    SpeedButton3Click();
    if (!QFileInfo::exists(state().CurrentArchivePath))
        return;
    m_list->reread();
    selectAndOpen(m_list->positionOf(renamed) - 1);
}
