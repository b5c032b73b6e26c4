// Opening, saving, navigating, creating, deleting and renaming records, and the table commands.
#include "mainwindow/TForm1.h"

#include "mainwindow/RecordList.h"
#include "mainwindow/ValueListEditor.h"
#include "shell/CommandGuard.h"
#include "shell/Workspace.h"
#include "store/AddForm.h"
#include "store/ArchiveReader.h"
#include "store/ArchiveWriter.h"
#include "store/DelForm.h"
#include "store/RecordStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextDocument>

void TForm1::rereadRecordList()
{
    m_list->reread();
}

QString TForm1::pictureWorkingFile() const
{
    return RecordStore::findFileIgnoringCase(m_state.TempDir,
                                             RecordNames::pictureMember(m_state.CurrentRecordName));
}

void TForm1::commitPendingEdit()
{
    m_listB->commitPendingEdit();
}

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

void TForm1::OfferToSaveChanges()
{
    commitPendingEdit();
    if (m_state.RecordModified != 1)
        return;
    if (m_state.AutoSave) {
        SpeedButton3Click();
        return;
    }
    if (prompts().question(
            QStringLiteral("Uložit změny v \"%1\" ?").arg(m_state.CurrentRecordName)))
        SpeedButton3Click();
}

void TForm1::ListDblClick()
{
    // The path of a selected item is never blank, whatever the record's name.
    const int row = m_list->selectedRow();
    if (row < 0)
        return;
    OfferToSaveChanges();
    ClearWorkingFolder(m_state.TempDir);
    // The store ignores letter case: the archive is the file whose name matches in any case.
    m_state.CurrentArchivePath =
        RecordStore::findFileIgnoringCase(m_state.FilesDir, m_list->fileNameAt(row));
    if (!QFileInfo::exists(m_state.CurrentArchivePath)) {
        prompts().message(QStringLiteral("(L) Záznam nenalezen - ") +
                          QDir::toNativeSeparators(m_state.CurrentArchivePath));
        return;
    }
    m_state.CurrentRecordName = RecordNames::fromArchivePath(m_state.CurrentArchivePath);
    setWindowTitle(QStringLiteral("%1 - (%2) %3")
                       .arg(ApplicationTitle)
                       .arg(m_list->positionOf(m_state.CurrentRecordName))
                       .arg(m_state.CurrentRecordName));
    QString pictureProblem;
    try {
        pictureProblem = openRecordFiles();
    } catch (const std::exception& e) {
        // The editor still holds the record that was left, while the state names this one: close
        // the editor so that no save can write that content into this record's archive.
        m_state.RecordLoaded = false;
        m_state.RecordModified = 0;
        UpdateEditorControls();
        throw VelmoraError(QStringLiteral("%1: %2").arg(
            QFileInfo(m_state.CurrentArchivePath).fileName(), errorText(e)));
    }
    m_state.RecordLoaded = true;
    UpdateEditorControls();
    m_state.RecordModified = 0;
    // The table and the text are open; a picture that cannot be shown stays as it is stored.
    if (!pictureProblem.isEmpty())
        prompts().message(QStringLiteral("Obrázek záznamu \"%1\" nelze zobrazit (%2). Uložením "
                                         "záznamu se nezmění, dokud ho nenahradíte nebo "
                                         "neodstraníte.")
                              .arg(m_state.CurrentRecordName, pictureProblem));
}

QString TForm1::openRecordFiles()
{
    const QString name = m_state.CurrentRecordName;
    // A folder where a working file belongs, left by another archive, would block this record.
    for (const QString& member : {RecordNames::tableMember(name), RecordNames::textMember(name),
                                  RecordNames::pictureMember(name)}) {
        const QFileInfo working(RecordStore::findFileIgnoringCase(m_state.TempDir, member));
        if (working.isDir() && !working.isSymLink())
            QDir(working.filePath()).removeRecursively();
    }
    ArchiveReader reader;
    reader.OpenArchive(m_state.CurrentArchivePath);
    reader.ExtractAllTo(m_state.TempDir);
    reader.CloseArchive();

    const QString table =
        RecordStore::findFileIgnoringCase(m_state.TempDir, RecordNames::tableMember(name));
    if (!QFileInfo::exists(table))
        m_textFiles.SaveTableFile(table, {});
    requireReadableSize(table);
    m_listB->setLines(m_textFiles.LoadTableFile(table));
    m_listB->show();

    const QString text =
        RecordStore::findFileIgnoringCase(m_state.TempDir, RecordNames::textMember(name));
    if (!QFileInfo::exists(text))
        m_textFiles.saveTextFile(text, QString());
    requireReadableSize(text);
    setMemoText(m_textFiles.loadTextFile(text));

    try {
        loadPictureWorkingFile();
    } catch (const VelmoraError& e) {
        showPlaceholder();
        return e.message();
    }
    return {};
}

// A table or a text far beyond what a card holds is refused rather than left to hang the window.
void TForm1::requireReadableSize(const QString& workingFile) const
{
    if (QFileInfo(workingFile).size() > MaxTextMemberSize)
        throw VelmoraError(QStringLiteral("Položka \"%1\" je větší než %2 MiB, záznam nelze "
                                          "otevřít.")
                               .arg(QFileInfo(workingFile).fileName())
                               .arg(MaxTextMemberSize / (1024 * 1024)));
}

void TForm1::SpeedButton3Click()
{
    if (!m_state.RecordLoaded)
        return;
    if (!QFileInfo::exists(m_state.CurrentArchivePath)) {
        prompts().message(QStringLiteral("(S) Záznam nenalezen - ") +
                          QDir::toNativeSeparators(m_state.CurrentArchivePath));
        return;
    }
    commitPendingEdit();
    const QString name = m_state.CurrentRecordName;
    const QString table = m_state.TempDir + RecordNames::tableMember(name);
    const QString text = m_state.TempDir + RecordNames::textMember(name);
    m_textFiles.SaveTableFile(table, m_listB->lines()->lines());
    m_textFiles.saveTextFile(text, memoText());

    ArchiveWriter writer;
    writer.AddMemberFromFile(table, RecordNames::tableMember(name));
    writer.AddMemberFromFile(text, RecordNames::textMember(name));
    writer.AddMemberFromFile(pictureWorkingFile(), RecordNames::pictureMember(name));
    writer.SetPackingLevel(2);
    // The archive as it is on disk, whatever the case of its name.
    try {
        writer.WriteArchiveFile(m_state.CurrentArchivePath);
    } catch (const VelmoraError& e) {
        throw VelmoraError(QStringLiteral("%1: %2").arg(
            QFileInfo(m_state.CurrentArchivePath).fileName(), e.message()));
    }
    m_state.RecordModified = 0;
}

void TForm1::Undo1Click()
{
    m_state.RecordModified = 0;
    m_list->selectRow(m_list->positionOf(m_state.CurrentRecordName) - 1);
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
    } else if (key == Qt::Key_Delete && m_state.RecordLoaded) {
        SpeedButton6Click();
    }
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

void TForm1::Add1Click()
{
    if (m_addForm)
        m_addForm->exec();
}

void TForm1::SpeedButton6Click()
{
    if (QFileInfo(m_state.CurrentArchivePath).fileName().isEmpty() || !m_delForm)
        return;
    m_delForm->exec();
}

void TForm1::Pejmenovat1Click()
{
    if (!m_state.RecordLoaded)
        return;
    const QString old = m_state.CurrentRecordName;
    const QString renamed = prompts().inputBox(QStringLiteral("Přejmenovat"),
                                               QStringLiteral("Prosím napište nový název"), old);
    if (RecordNames::containsForbiddenCharacter(renamed)) {
        prompts().message(TAddForm::ForbiddenMessage);
        return;
    }
    // An empty name would make a record that the list cannot open.
    if (renamed.isEmpty()) {
        prompts().message(TAddForm::EmptyNameMessage);
        return;
    }
    if (const QString problem = RecordNames::nameProblem(renamed); !problem.isEmpty()) {
        prompts().message(problem);
        return;
    }
    if (m_list->positionOf(renamed) > 0) {
        prompts().message(QStringLiteral("Záznam \"%1\" již existuje!").arg(renamed));
        return;
    }
    const QString temp = m_state.TempDir;
    const auto move = [](const QString& from, const QString& to) {
        QFile::rename(from, to); // a file that cannot be moved shows up in the save below
    };
    move(RecordStore::findFileIgnoringCase(temp, RecordNames::tableMember(old)),
         temp + RecordNames::tableMember(renamed));
    move(RecordStore::findFileIgnoringCase(temp, RecordNames::textMember(old)),
         temp + RecordNames::textMember(renamed));
    move(RecordStore::findFileIgnoringCase(temp, RecordNames::pictureMember(old)),
         temp + RecordNames::pictureMember(renamed));
    const QString target = RecordNames::archivePath(m_state.FilesDir, renamed);
    move(m_state.CurrentArchivePath, target);
    m_state.CurrentArchivePath = target;
    m_state.CurrentRecordName = renamed;
    SpeedButton3Click();
    if (!QFileInfo::exists(target))
        return;
    m_list->reread();
    selectAndOpen(m_list->positionOf(renamed) - 1);
}
