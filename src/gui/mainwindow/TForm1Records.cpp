// The record entries that need the window: the dialogs that create and delete records, the file
// dialog that chooses a picture, the list's keys. The work is the session's.
#include "mainwindow/TForm1.h"

#include "dialogs/AddForm.h"
#include "dialogs/DelForm.h"
#include "mainwindow/RecordEditor.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/RecordSession.h"
#include "widgets/Prompts.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString PictureFilter = QStringLiteral("Obrázky JPG, BMP (*.bmp *.BMP *.JPG *.jpg *.JPEG "
                                             "*.jpeg);;JPEG Obrázky (*.JPG *.jpg *.JPEG *.jpeg);;"
                                             "BMP Obrázky (*.bmp *.BMP);;Všechny soubory (*)");

} // namespace

void TForm1::rereadRecordList()
{
    m_list->reread();
}

void TForm1::followRecordFolder()
{
    // The program's own commands read the folder already.
    if (m_index.folderChanged())
        m_list->follow();
    m_session->takeOutsideChange();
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
    const RecordOutcome created = m_session->create(name);
    if (created.refused()) {
        prompts().message(created.refusal);
        return;
    }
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
    const RecordOutcome removed = m_session->removeOpen();
    if (removed.refused()) {
        prompts().message(removed.refusal);
        return;
    }
    m_delForm->accept();
    if (!removed.warning.isEmpty())
        prompts().message(removed.warning);
}

QString TForm1::askForPictureFile()
{
    QFileDialog dialog(this, QStringLiteral("Vyberte obrázek"), QString(), PictureFilter);
    dialog.setObjectName(QStringLiteral("OpenDLGPic"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TForm1::Image1Click()
{
    if (!state().RecordLoaded)
        return;
    const QString file = choosePictureFile();
    if (!file.isEmpty())
        ImageSelect(file);
}
