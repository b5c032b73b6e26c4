#include "mainwindow/RecordSession.h"

#include "base/Error.h"
#include "mainwindow/RecordEditor.h"
#include "mainwindow/RecordList.h"
#include "picture/Picture.h"
#include "print/PageLayout.h"
#include "record/ArchiveReader.h"
#include "settings/Settings.h"
#include "widgets/CommandGuard.h"
#include "widgets/Prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

RecordSession::RecordSession(RecordList& list, RecordEditor& editor,
                             const ProgramSettings& settings, QObject* parent)
    : QObject(parent), m_list(list), m_editor(editor), m_settings(settings)
{
    // Every change in the editor, whatever its source, marks the record modified.
    connect(&editor, &RecordEditor::modified, this, &RecordSession::setModified);
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, guarded(this, &RecordSession::reloadWhenSettled));
}

void RecordSession::offerToSave()
{
    m_editor.commitPendingEdit();
    if (!state().RecordModified)
        return;
    if (m_settings.AutoSave) {
        save();
        return;
    }
    if (prompts().question(
            QStringLiteral("Uložit změny v \"%1\" ?").arg(state().CurrentRecordName)))
        save();
}

void RecordSession::offerToSaveAtEnd()
{
    m_records.nameRecordByArchive();
    offerToSave();
}

void RecordSession::openSelected()
{
    // The path of a selected item is never blank, whatever the record's name. Taken before the
    // save, which may add a record to the list.
    const int row = m_list.selectedRow();
    if (row < 0)
        return;
    const QString fileName = m_list.fileNameAt(row);
    offerToSave();
    openFile(fileName);
}

void RecordSession::takeOutsideChange()
{
    // Only a record without an edit, as editors reload a file that is unchanged in them.
    if (!state().RecordLoaded)
        return;
    m_editor.commitPendingEdit();
    // Renamed by another program: the record follows its archive, edits and all.
    if (m_records.archiveChange() == RecordWorkspace::ArchiveChange::Deleted &&
        m_records.followMovedArchive()) {
        m_list.follow();
        m_list.selectRow(m_list.positionOf(state().CurrentRecordName) - 1);
        emitTitle();
        emit openChanged();
        return;
    }
    if (state().RecordModified ||
        m_records.archiveChange() != RecordWorkspace::ArchiveChange::Replaced)
        return;
    const FileStamp now = fileStamp(state().CurrentArchivePath);
    if (now == m_givenUpOn)
        return; // told already; the next change of it tries again
    if (!m_settle.isActive()) {
        m_settling = now;
        m_failedReadings = 0;
    }
    m_settle.start();
}

void RecordSession::reloadWhenSettled()
{
    if (!state().RecordLoaded || state().RecordModified ||
        m_records.archiveChange() != RecordWorkspace::ArchiveChange::Replaced)
        return;
    // Not under a question the user is answering: after it.
    if (QApplication::activeModalWidget()) {
        m_settle.start();
        return;
    }
    const FileStamp now = fileStamp(state().CurrentArchivePath);
    if (now != m_settling) { // still being written: what failed before counts no more
        m_settling = now;
        m_failedReadings = 0;
        m_settle.start();
        return;
    }
    try {
        requireWholeArchive(state().CurrentArchivePath);
    } catch (const VelmoraError& e) {
        if (++m_failedReadings < ReadingTries) {
            m_settle.start();
            return;
        }
        // The record stays as it is shown; this version is not read again until it changes.
        m_givenUpOn = now;
        prompts().message(
            QStringLiteral("Novou verzi záznamu „%1“ od jiného programu nelze přečíst (%2). "
                           "Záznam zůstává, jak byl otevřen.")
                .arg(state().CurrentRecordName, e.message()));
        return;
    }
    openFile(QFileInfo(state().CurrentArchivePath).fileName());
}

void RecordSession::openFile(const QString& fileName)
{
    OpenedRecord opened;
    try {
        opened = m_records.open(fileName);
    } catch (...) {
        // The editor still holds the record that was left, while the state names this one: close
        // the editor so that no save can write that content into this record's archive.
        close();
        throw;
    }
    if (opened.refused()) {
        prompts().message(opened.refusal);
        return;
    }
    emitTitle();
    const QString pictureProblem = showOpenedRecord(opened);
    m_records.setLoaded(true);
    emit openChanged();
    m_records.setModified(false);
    // The table and the text are open; a picture that cannot be shown stays as it is stored.
    if (!pictureProblem.isEmpty())
        prompts().message(QStringLiteral("Obrázek záznamu \"%1\" nelze zobrazit (%2). Uložením "
                                         "záznamu se nezmění, dokud ho nenahradíte nebo "
                                         "neodstraníte.")
                              .arg(state().CurrentRecordName, pictureProblem));
}

QString RecordSession::showOpenedRecord(const OpenedRecord& opened)
{
    m_editor.showRecord(opened.tableLines, opened.text);
    try {
        showPictureWorkingFile();
    } catch (const VelmoraError& e) {
        m_editor.showPlaceholder();
        return e.message();
    }
    return {};
}

void RecordSession::close()
{
    m_records.setLoaded(false);
    m_records.setModified(false);
    emit openChanged();
}

void RecordSession::emitTitle()
{
    const QString position = QString::number(m_list.positionOf(state().CurrentRecordName));
    // In one step: a "%1" in the record's name stays as it is.
    emit titleChanged(
        QStringLiteral("%1 - (%2) %3").arg(ApplicationTitle, position, state().CurrentRecordName));
    const QString description =
        QStringLiteral("Záznam %1: %2").arg(position, state().CurrentRecordName);
    m_editor.describeRecord(description);
    emit recordNamed(description);
}

void RecordSession::save()
{
    if (!state().RecordLoaded)
        return;
    const EditedRecord edited = m_editor.editedRecord();
    // Another program's version of the archive is never written over without a word.
    bool recreate = false;
    const QString name = state().CurrentRecordName;
    switch (m_records.archiveChange()) {
    case RecordWorkspace::ArchiveChange::None:
        break;
    case RecordWorkspace::ArchiveChange::Replaced: {
        const QString beside = m_records.freeNameBeside(name);
        // Enter keeps both versions: the one answer that loses nothing.
        const int chosen = prompts().choice(
            QStringLiteral("Záznam „%1“ mezitím změnil jiný program.\n\nUložit tuto verzi "
                           "jako nový záznam „%2“, přepsat jeho verzi touto, nebo se vrátit "
                           "k úpravám?")
                .arg(name, beside),
            {QStringLiteral("Uložit jako „%1“").arg(beside), QStringLiteral("Přepsat"),
             QStringLiteral("Zpět k úpravám")});
        if (chosen == 0) {
            saveAsNew(beside, edited);
            return;
        }
        if (chosen != 1)
            throw VelmoraRefusal(QString());
        break;
    }
    case RecordWorkspace::ArchiveChange::Deleted:
        if (prompts().choice(QStringLiteral("Záznam „%1“ mezitím odstranil jiný program.\n\n"
                                            "Uložit tuto verzi znovu pod jeho názvem, nebo se "
                                            "vrátit k úpravám?")
                                 .arg(name),
                             {QStringLiteral("Uložit znovu"), QStringLiteral("Zpět k úpravám")}) !=
            0)
            throw VelmoraRefusal(QStringLiteral("(S) Záznam nenalezen - ") +
                                 QDir::toNativeSeparators(state().CurrentArchivePath));
        recreate = true;
        break;
    }
    write(edited, recreate);
    if (recreate)
        m_list.follow();
}

void RecordSession::write(const EditedRecord& edited, bool recreate)
{
    // Refused, the save ends whatever asked for it: the record stays open with its edit.
    if (const RecordOutcome saved = m_records.save(edited.tableLines, edited.text, recreate);
        saved.refused())
        throw VelmoraRefusal(saved.refusal);
}

void RecordSession::saveAsNew(const QString& name, const EditedRecord& edited)
{
    if (const RecordOutcome saved = m_records.saveAsNew(name, edited.tableLines, edited.text);
        saved.refused())
        throw VelmoraRefusal(saved.refusal);
    m_list.follow();
    m_list.selectRow(m_list.positionOf(name) - 1);
    emitTitle();
}

void RecordSession::undo()
{
    m_records.setModified(false);
    openRow(m_list.positionOf(state().CurrentRecordName) - 1);
}

void RecordSession::openRow(int row)
{
    const int before = m_list.selectedRow();
    m_list.selectRow(row);
    try {
        openSelected();
    } catch (const VelmoraRefusal&) {
        // Nothing was opened: the list goes on showing where the user is.
        m_list.selectRow(before);
        throw;
    }
}

void RecordSession::next()
{
    const int count = m_list.count();
    const int selected = m_list.selectedRow();
    if (count == 0 || selected == count - 1)
        return;
    openRow(selected + 1);
}

void RecordSession::previous()
{
    const int selected = m_list.selectedRow();
    if (selected <= 0)
        return;
    openRow(selected - 1);
}

void RecordSession::first()
{
    if (m_list.count() > 0)
        openRow(0);
}

void RecordSession::last()
{
    if (m_list.count() > 0)
        openRow(m_list.count() - 1);
}

void RecordSession::goTo()
{
    const int count = m_list.count();
    const QString preset = QString::number(m_list.selectedRow() + 1);
    const QString answer = prompts().inputBox(QStringLiteral("Přejít na kartu číslo:"),
                                              QStringLiteral("Maximálně: %1").arg(count), preset);
    bool ok = false;
    const int n = answer.trimmed().toInt(&ok, 10);
    if (!ok || n < 1 || n > count)
        return;
    // Whatever fails on the way ends this command without a message; a refused save of the
    // record being left says what to do about it.
    try {
        openRow(n - 1);
    } catch (const VelmoraRefusal&) {
        throw;
    } catch (...) {
    }
}

RecordOutcome RecordSession::create(const QString& name)
{
    const RecordOutcome created = m_records.create(name);
    if (!created.refused())
        m_list.reread();
    return created;
}

RecordOutcome RecordSession::removeOpen()
{
    const RecordOutcome removed = m_records.remove();
    if (removed.refused())
        return removed;
    m_list.reread();
    emit openChanged();
    return removed;
}

void RecordSession::rename()
{
    if (!state().RecordLoaded)
        return;
    // What another program did to the archive is settled first, by the save's question.
    if (m_records.archiveChange() != RecordWorkspace::ArchiveChange::None)
        save();
    const QString renamed =
        prompts().inputBox(QStringLiteral("Přejmenovat"),
                           QStringLiteral("Prosím napište nový název"), state().CurrentRecordName);
    // The edit is checked before anything moves: a record that cannot be saved keeps its name.
    const EditedRecord edited = m_editor.editedRecord();
    if (const RecordOutcome moved = m_records.rename(renamed, edited.tableLines, edited.text);
        moved.refused())
        throw VelmoraRefusal(moved.refusal);
    // The archive under its new name is written from the editor: its members take the name.
    // Should that fail (an archive that could not be moved is "(S) Záznam nenalezen"), every
    // file goes back to the old name, and the record stays open.
    try {
        write(edited, false);
    } catch (...) {
        m_records.undoRename();
        throw;
    }
    m_list.reread();
    openRow(m_list.positionOf(renamed) - 1);
}

void RecordSession::showPictureWorkingFile()
{
    const QString picture = m_records.pictureWorkingFile();
    if (!QFileInfo::exists(picture)) {
        m_editor.showPlaceholder();
        return;
    }
    m_editor.showPicture(readPicture(picture, "BMP"));
}

void RecordSession::setPictureFrom(const QString& inFile)
{
    if (!QFileInfo(inFile).isFile()) {
        prompts().message(QStringLiteral("Soubor nenalezen!"));
        return;
    }
    setModified();
    const char* format = pictureFormatOf(inFile);
    if (!format) {
        prompts().message(QStringLiteral("Obrázek „%1“ nelze použít. Jako obrázek záznamu lze "
                                         "vybrat soubory JPEG (.jpg, .jpeg) a BMP (.bmp).")
                              .arg(QFileInfo(inFile).fileName()));
        return;
    }
    m_records.setPicture(fitPictureFile(inFile, format));
    showPictureWorkingFile();
}

void RecordSession::pastePicture()
{
    if (!state().RecordLoaded)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return;
    const QImage pasted = qvariant_cast<QImage>(data->imageData());
    if (pasted.isNull())
        return;
    const QImage fitted = FitBitmap(pasted);
    m_records.setPicture(fitted);
    m_editor.showPicture(fitted);
    setModified();
}

void RecordSession::removePicture()
{
    if (!state().RecordLoaded || !m_records.hasPicture())
        return;
    if (!m_records.removePicture()) {
        prompts().message(QStringLiteral("Nastala chyba při odstraňování obrázku!"));
        return;
    }
    m_editor.showPlaceholder();
    setModified();
}

void RecordSession::dropFiles(const QStringList& paths)
{
    if (!state().RecordLoaded)
        return;
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
            if (!m_editor.textIsEmpty() &&
                !prompts().question(
                    QStringLiteral("Opravdu chcete nahradit text souborem \"%1\" ?").arg(name),
                    false))
                continue;
            m_editor.setText(m_records.textFiles().loadTextFile(path));
        } else if (pictureFormatOf(path)) {
            setPictureFrom(path);
        }
    }
}

PrintedRecord RecordSession::printedRecord() const
{
    // The rows as the table shows them. The empty row that an empty table offers for typing
    // is no line of the record, and prints as none.
    const RecordSnapshot open = m_records.snapshot(m_editor.shownRows(), m_editor.text());

    PrintedRecord record;
    record.name = open.name;
    record.position = m_list.positionOf(open.name);
    record.titles[0] = m_editor.columnTitle(0);
    record.titles[1] = m_editor.columnTitle(1);
    record.rows = open.rows;
    // The text as the editor shows it; the page wraps it within its own width.
    record.text = m_editor.shownText();
    // The picture as shown: a stored picture that cannot be decoded shows the placeholder.
    record.picture = m_editor.shownPicture();
    return record;
}
