/*
 * Asks for a name and creates an empty record archive under it in the records folder. Showing the
 * dialog resets the field; the add button runs CreateRecord, which checks the name and the folder,
 * writes the archive, has the host reread its list and closes the dialog. A failed check shows a
 * message and returns with the dialog still open, so the name can be corrected.
 */
#include "store/AddForm.h"

#include "shell/CommandGuard.h"
#include "shell/EditorState.h"
#include "store/ArchiveWriter.h"
#include "store/RecordFormat.h"
#include "store/RecordHost.h"
#include "store/RecordStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString TAddForm::ForbiddenMessage =
    QStringLiteral("Název nesmí obsahovat / * \\ : \" < >  ? | ");
const QString TAddForm::EmptyNameMessage = QStringLiteral("Zadejte název záznamu!");
const QString TAddForm::NoRecordFolderMessage =
    QStringLiteral("Složka záznamů FILES nebyla vytvořena, záznam nelze přidat.");

TAddForm::TAddForm(RecordHost& host, QWidget* owner)
    : RecordDialog(host, owner, "AddForm", QStringLiteral("Nový záznam"))
{
    auto* label = new QLabel(QStringLiteral("Název:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(10, 12, 60, 16);
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(10, 30, 253, 22);
    auto* add = addButton("SpeedButton2", QStringLiteral("Přidat"), 102);
    auto* cancel = addButton("SpeedButton3", QStringLiteral("Zrušit"), 188);
    connect(add, &QPushButton::clicked, this, guarded(this, &TAddForm::CreateRecord));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The same dialog may be shown repeatedly, so the name typed last time is cleared before it
// appears.
void TAddForm::showEvent(QShowEvent* event)
{
    m_edit1->clear();
    RecordDialog::showEvent(event);
    m_edit1->setFocus();
}

void TAddForm::CreateRecord()
{
    const QString name = m_edit1->text();
    // The checks run from the specific to the general: forbidden characters and an empty name have
    // messages of their own, and nameProblem supplies the text for whatever else it rejects.
    if (RecordNames::containsForbiddenCharacter(name)) {
        prompts().message(ForbiddenMessage);
        return;
    }
    if (name.isEmpty()) {
        prompts().message(EmptyNameMessage);
        return;
    }
    if (const QString problem = RecordNames::nameProblem(name); !problem.isEmpty()) {
        prompts().message(problem);
        return;
    }
    EditorState& state = m_host.state();
    // Must precede the lookup and the write, which both build their paths from this folder.
    if (state.FilesDir.isEmpty()) {
        prompts().message(NoRecordFolderMessage);
        return;
    }
    // Case is ignored, so an existing record "anna" also blocks "Anna", even where the file system
    // would allow both.
    if (RecordStore::existsIgnoringCase(state.FilesDir, name + RecordNames::ArchiveExtension)) {
        prompts().message(QStringLiteral("Záznam: \"%1\" již existuje!").arg(name));
        return;
    }
    ArchiveWriter writer;
    writer.SetPackingLevel(3);
    // No member has been added to the writer, so the new record starts out empty.
    writer.WriteArchiveFile(RecordNames::archivePath(state.FilesDir, name));
    m_host.rereadRecordList();
    accept();
}
