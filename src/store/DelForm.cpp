/*
 * Asks for confirmation and deletes the archive of the current record. Name and path come from the
 * host's EditorState: the name when the dialog is shown, the path when the user confirms. After
 * the deletion the record list is reread, the state is marked as having no record loaded, and the
 * editor's controls are updated.
 */
#include "store/DelForm.h"

#include "shell/CommandGuard.h"
#include "shell/EditorState.h"
#include "store/RecordHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

TDelForm::TDelForm(RecordHost& host, QWidget* owner)
    : RecordDialog(host, owner, "DelForm", QStringLiteral("Odstranit ?"))
{
    auto* question = new QLabel(QStringLiteral("Opravdu chcete odstranit:"), this);
    question->setObjectName(QStringLiteral("Label2"));
    question->setGeometry(10, 10, 253, 16);
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(10, 30, 253, 18);
    QFont bold = m_label1->font();
    bold.setBold(true);
    m_label1->setFont(bold);
    auto* yes = addButton("SpeedButton3", QStringLiteral("Ano"), 102);
    auto* no = addButton("SpeedButton1", QStringLiteral("Ne"), 188);
    connect(yes, &QPushButton::clicked, this, guarded(this, &TDelForm::DeleteRecord));
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

// The current record may differ at each showing, so the label is filled here and not in the
// constructor.
void TDelForm::showEvent(QShowEvent* event)
{
    m_label1->setText(m_host.state().CurrentRecordName);
    RecordDialog::showEvent(event);
}

void TDelForm::DeleteRecord()
{
    EditorState& state = m_host.state();
    // A copy, so the check at the end tests the same file even if the state changes in between.
    const QString path = state.CurrentArchivePath;
    if (!QFileInfo::exists(path)) {
        prompts().message(
            QStringLiteral("Chyba: záznam \"%1\" neexistuje.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    QFile::remove(path);
    m_host.rereadRecordList();
    // Both flags are cleared before UpdateEditorControls runs, so it finds no record loaded and
    // nothing modified.
    state.RecordLoaded = false;
    state.RecordModified = 0;
    m_host.UpdateEditorControls();
    accept();
    // The result of remove is not used; a file that could not be deleted is noticed and reported
    // here.
    if (QFileInfo::exists(path))
        prompts().message(QStringLiteral("Chyba: záznam \"%1\" stále existuje.")
                              .arg(QDir::toNativeSeparators(path)));
}
