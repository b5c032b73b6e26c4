#include "record/RecordWorkspace.h"

#include "base/Error.h"
#include "program/ProgramFolder.h"
#include "record/ArchiveReader.h"
#include "record/ArchiveWriter.h"
#include "record/EditorState.h"
#include "record/RecordStore.h"
#include "record/SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

const QString RecordWorkspace::ForbiddenMessage =
    QStringLiteral("Název nesmí obsahovat / * \\ : \" < >  ? | ");
const QString RecordWorkspace::EmptyNameMessage = QStringLiteral("Zadejte název záznamu!");
const QString RecordWorkspace::NoRecordFolderMessage =
    QStringLiteral("Složka záznamů FILES nebyla vytvořena, záznam nelze přidat.");

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// An error of the file layer or the archive library, told with the archive it concerns.
VelmoraError aboutArchive(const QString& archivePath, const std::exception& error)
{
    return VelmoraError(
        QStringLiteral("%1: %2").arg(QFileInfo(archivePath).fileName(), errorText(error)));
}

// A table or a text far beyond what a card holds is refused rather than left to hang the window.
void requireReadableSize(const QString& workingFile)
{
    const QFileInfo file(workingFile);
    const QString refusal = RecordNames::oversizedMember(file.fileName(), file.size());
    if (!refusal.isEmpty())
        throw VelmoraError(refusal);
}

RecordOutcome refusal(const QString& why)
{
    RecordOutcome outcome;
    outcome.refusal = why;
    return outcome;
}

// Why a table or text of that size cannot be saved; empty when it can. what says whose size.
QString oversizedSave(const QString& what, qint64 size)
{
    const qint64 limit = RecordNames::MaxTextMemberSize;
    if (size <= limit)
        return {};
    const QLocale czech(QLocale::Czech);
    const auto bytes = [&](qint64 count) {
        const char* word = count == 1 ? " bajt" : count >= 2 && count <= 4 ? " bajty" : " bajtů";
        return czech.toString(count) + QString::fromUtf8(word);
    };
    return what + u' ' + bytes(size) + QStringLiteral(", o ") + bytes(size - limit) +
           QStringLiteral(" více, než dovoluje nejvyšší velikost ") +
           QString::number(limit / (1024 * 1024)) +
           QStringLiteral(" MiB. Záznam nebyl uložen; zkraťte ho a uložte znovu.");
}

// Why the encoded table and text cannot be saved; empty when they can.
QString oversizedRecord(const QByteArray& tableBytes, const QByteArray& textBytes)
{
    const QString table =
        oversizedSave(QStringLiteral("Tabulka záznamu by po uložení měla"), tableBytes.size());
    return !table.isEmpty()
               ? table
               : oversizedSave(QStringLiteral("Text záznamu by po uložení měl"), textBytes.size());
}

} // namespace

void RecordWorkspace::setFolders(const QString& filesDir, const QString& tempDir)
{
    m_state.FilesDir = filesDir;
    m_state.TempDir = tempDir;
}

void RecordWorkspace::nameRecordByArchive()
{
    m_state.CurrentRecordName = m_state.CurrentArchivePath.isEmpty()
                                    ? QString()
                                    : RecordNames::fromArchivePath(m_state.CurrentArchivePath);
}

bool RecordWorkspace::followMovedArchive()
{
    if (!m_state.RecordLoaded || !m_archiveSeen.exists ||
        QFileInfo::exists(m_state.CurrentArchivePath))
        return false;
    // The folder's entries tell the inode without a look at each file: at every change of a
    // folder of many records the look would be long.
    QString found;
    for (const QString& path :
         RecordStore::recordFilesOfInode(m_state.FilesDir, m_archiveSeen.inode)) {
        if (fileStamp(path).device != m_archiveSeen.device)
            continue;
        if (!found.isEmpty())
            return false; // two names of one file: neither is the record's alone
        found = path;
    }
    if (found.isEmpty())
        return false;
    retarget(RecordNames::fromArchivePath(found), false);
    m_renameMoves.clear(); // done by another program: nothing to take back
    m_state.CurrentArchivePath = found;
    return true;
}

QString RecordWorkspace::nameRefusal(const QString& name)
{
    if (RecordNames::containsForbiddenCharacter(name))
        return ForbiddenMessage;
    // An empty name would make a record that the list cannot open.
    if (name.isEmpty())
        return EmptyNameMessage;
    return RecordNames::nameProblem(name);
}

// Without its folders the workspace would clear, unpack and rename in the current directory.
void RecordWorkspace::requireFolders() const
{
    if (m_state.FilesDir.isEmpty() || m_state.TempDir.isEmpty())
        throw VelmoraError(
            QStringLiteral("Složky FILES a TEMP nebyly vytvořeny, se záznamy nelze pracovat."));
}

QString RecordWorkspace::workingFile(const QString& member) const
{
    return RecordStore::findFileIgnoringCase(m_state.TempDir, member);
}

QString RecordWorkspace::pictureWorkingFile() const
{
    if (m_state.TempDir.isEmpty())
        return {};
    return workingFile(pictureWorkingName(m_state.CurrentRecordName));
}

bool RecordWorkspace::hasPicture() const
{
    return QFileInfo::exists(pictureWorkingFile());
}

void RecordWorkspace::setPicture(const QImage& picture)
{
    requireFolders();
    const QString target = pictureWorkingFile();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    // Replaced only when complete: a full disk never leaves a broken picture for the next save.
    try {
        writeFileDurably(target, bytes);
    } catch (const VelmoraError& error) {
        throw VelmoraError(QDir::toNativeSeparators(target) +
                           QStringLiteral(": obrázek nelze uložit (") + error.message() +
                           QStringLiteral(")."));
    }
}

bool RecordWorkspace::removePicture()
{
    const QString picture = pictureWorkingFile();
    return !QFileInfo::exists(picture) || QFile::remove(picture);
}

QString RecordWorkspace::pictureWorkingName(const QString& name)
{
    // A name of an old record may make <name>1.bmp longer than a file name may be; its picture
    // then works under a short name, and goes back into the archive under its member name.
    const QString member = RecordNames::pictureMember(name);
    return QFile::encodeName(member).size() > 255 ? QStringLiteral("picture1.bmp") : member;
}

OpenedRecord RecordWorkspace::open(const QString& fileName)
{
    requireFolders();
    // The store ignores letter case: the archive is the file whose name matches in any case.
    const QString path = RecordStore::findFileIgnoringCase(m_state.FilesDir, fileName);
    // A record gone from the folder leaves the open one as it was, working files and all, so
    // that it can still be saved where it belongs.
    if (!QFileInfo::exists(path)) {
        OpenedRecord missing;
        missing.refusal = QStringLiteral("(L) Záznam nenalezen - ") + native(path);
        return missing;
    }
    ClearWorkingFolder(m_state.TempDir);
    m_state.CurrentArchivePath = path;
    m_archiveSeen = fileStamp(path);
    m_state.CurrentRecordName = RecordNames::fromArchivePath(m_state.CurrentArchivePath);
    try {
        unpack();
        const QString name = m_state.CurrentRecordName;
        OpenedRecord opened;
        const QString table = workingFile(RecordNames::tableMember(name));
        if (!QFileInfo::exists(table))
            m_textFiles.SaveTableFile(table, {});
        requireReadableSize(table);
        opened.tableLines = m_textFiles.LoadTableFile(table);

        const QString text = workingFile(RecordNames::textMember(name));
        if (!QFileInfo::exists(text))
            m_textFiles.saveTextFile(text, QString());
        requireReadableSize(text);
        opened.text = m_textFiles.loadTextFile(text);
        return opened;
    } catch (const std::exception& e) {
        throw aboutArchive(m_state.CurrentArchivePath, e);
    }
}

void RecordWorkspace::unpack()
{
    const QString name = m_state.CurrentRecordName;
    // A folder where a working file belongs, left by another archive, would block this record.
    for (const QString& member : {RecordNames::tableMember(name), RecordNames::textMember(name),
                                  pictureWorkingName(name)}) {
        const QFileInfo working(workingFile(member));
        if (working.isDir() && !working.isSymLink())
            QDir(working.filePath()).removeRecursively();
    }
    ArchiveReader reader;
    reader.OpenArchive(m_state.CurrentArchivePath);
    // Members of another name are unpacked under this record's working names; the save then
    // writes them under its name.
    const QString stem = takeRecordMembers(reader, name);
    // An oversized table or text is refused before anything of it reaches the disk; a picture
    // whose file name would be too long is unpacked under its short working name.
    const QString pictureMember = RecordNames::pictureMember(stem);
    const QString pictureName = pictureWorkingName(name);
    QHash<QString, QString> renamed;
    for (int i = 0, count = reader.MemberCount(); i < count; ++i) {
        const QString member = reader.MemberPath(i);
        const bool table = member.compare(RecordNames::tableMember(stem), Qt::CaseInsensitive) == 0;
        if (table || member.compare(RecordNames::textMember(stem), Qt::CaseInsensitive) == 0) {
            const QString refusal = RecordNames::oversizedMember(member, reader.MemberSize(i));
            if (!refusal.isEmpty())
                throw VelmoraError(refusal);
            if (stem != name)
                renamed.insert(member, table ? RecordNames::tableMember(name)
                                             : RecordNames::textMember(name));
        } else if (pictureName != pictureMember &&
                   member.compare(pictureMember, Qt::CaseInsensitive) == 0) {
            renamed.insert(member, pictureName);
        }
    }
    reader.ExtractAllTo(m_state.TempDir, renamed);
    reader.CloseArchive();
}

RecordOutcome RecordWorkspace::save(const QStringList& tableLines, const QString& text,
                                    bool recreate)
{
    requireFolders();
    if (!recreate && !QFileInfo::exists(m_state.CurrentArchivePath))
        return refusal(QStringLiteral("(S) Záznam nenalezen - ") +
                       native(m_state.CurrentArchivePath));
    const QString name = m_state.CurrentRecordName;
    const QString table = m_state.TempDir + RecordNames::tableMember(name);
    const QString textFile = m_state.TempDir + RecordNames::textMember(name);
    // What opening would refuse is never written: the record could not be opened again.
    const QByteArray tableBytes = m_textFiles.tableBytes(tableLines);
    const QByteArray textBytes = m_textFiles.textBytes(text);
    if (const QString why = oversizedRecord(tableBytes, textBytes); !why.isEmpty())
        return refusal(why);
    writeWholeFile(table, tableBytes);
    writeWholeFile(textFile, textBytes);

    ArchiveWriter writer;
    writer.AddMemberFromFile(table, RecordNames::tableMember(name));
    writer.AddMemberFromFile(textFile, RecordNames::textMember(name));
    writer.AddMemberFromFile(pictureWorkingFile(), RecordNames::pictureMember(name));
    writer.SetPackingLevel(2);
    // The archive as it is on disk, whatever the case of its name.
    try {
        writer.WriteArchiveFile(m_state.CurrentArchivePath);
    } catch (const VelmoraError& e) {
        throw aboutArchive(m_state.CurrentArchivePath, e);
    }
    m_archiveSeen = fileStamp(m_state.CurrentArchivePath);
    m_state.RecordModified = false;
    return {};
}

RecordWorkspace::ArchiveChange RecordWorkspace::archiveChange() const
{
    if (!m_state.RecordLoaded || !m_archiveSeen.exists)
        return ArchiveChange::None;
    const FileStamp now = fileStamp(m_state.CurrentArchivePath);
    if (!now.exists)
        return ArchiveChange::Deleted;
    return now == m_archiveSeen ? ArchiveChange::None : ArchiveChange::Replaced;
}

QString RecordWorkspace::freeNameBeside(const QString& name) const
{
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name, QString::number(n));
        if (!RecordStore::existsIgnoringCase(m_state.FilesDir,
                                             candidate + RecordNames::ArchiveExtension))
            return candidate;
    }
}

RecordOutcome RecordWorkspace::saveAsNew(const QString& newName, const QStringList& tableLines,
                                         const QString& text)
{
    requireFolders();
    if (const QString why = nameRefusal(newName); !why.isEmpty())
        return refusal(why);
    retarget(newName, false);
    try {
        if (RecordOutcome saved = save(tableLines, text, true); saved.refused()) {
            undoRename();
            return saved;
        }
    } catch (...) {
        undoRename();
        throw;
    }
    return {};
}

RecordOutcome RecordWorkspace::create(const QString& name)
{
    if (const QString why = nameRefusal(name); !why.isEmpty())
        return refusal(why);
    if (m_state.FilesDir.isEmpty())
        return refusal(NoRecordFolderMessage);
    if (RecordStore::existsIgnoringCase(m_state.FilesDir, name + RecordNames::ArchiveExtension))
        return refusal(QStringLiteral("Záznam: \"%1\" již existuje!").arg(name));
    ArchiveWriter writer;
    writer.SetPackingLevel(3);
    writer.WriteArchiveFile(RecordNames::archivePath(m_state.FilesDir, name));
    return {};
}

RecordOutcome RecordWorkspace::remove()
{
    requireFolders();
    const QString path = m_state.CurrentArchivePath;
    if (!QFileInfo::exists(path))
        return refusal(QStringLiteral("Chyba: záznam \"%1\" neexistuje.").arg(native(path)));
    QFile::remove(path);
    m_state.RecordLoaded = false;
    m_state.RecordModified = false;
    RecordOutcome done;
    if (QFileInfo::exists(path))
        done.warning = QStringLiteral("Chyba: záznam \"%1\" stále existuje.").arg(native(path));
    return done;
}

RecordOutcome RecordWorkspace::rename(const QString& newName, const QStringList& tableLines,
                                      const QString& text)
{
    requireFolders();
    if (const QString why = nameRefusal(newName); !why.isEmpty())
        return refusal(why);
    // The open record's own name counts too.
    if (RecordStore::existsIgnoringCase(m_state.FilesDir, newName + RecordNames::ArchiveExtension))
        return refusal(QStringLiteral("Záznam \"%1\" již existuje!").arg(newName));
    if (const QString why =
            oversizedRecord(m_textFiles.tableBytes(tableLines), m_textFiles.textBytes(text));
        !why.isEmpty())
        return refusal(why);
    retarget(newName, true);
    return {};
}

void RecordWorkspace::retarget(const QString& newName, bool moveArchive)
{
    const QString old = m_state.CurrentRecordName;
    const QString target = RecordNames::archivePath(m_state.FilesDir, newName);
    // A file that cannot be moved raises nothing here: the save that follows reports it.
    m_renameMoves.clear();
    const auto move = [this](const QString& from, const QString& to) {
        if (QFile::rename(from, to))
            m_renameMoves.append({from, to});
    };
    move(workingFile(RecordNames::tableMember(old)),
         m_state.TempDir + RecordNames::tableMember(newName));
    move(workingFile(RecordNames::textMember(old)),
         m_state.TempDir + RecordNames::textMember(newName));
    move(pictureWorkingFile(), m_state.TempDir + pictureWorkingName(newName));
    if (moveArchive)
        move(m_state.CurrentArchivePath, target);
    m_renamedFromName = old;
    m_renamedFromPath = m_state.CurrentArchivePath;
    m_state.CurrentArchivePath = target;
    m_state.CurrentRecordName = newName;
}

void RecordWorkspace::undoRename()
{
    for (auto move = m_renameMoves.crbegin(); move != m_renameMoves.crend(); ++move)
        QFile::rename(move->to, move->from);
    m_renameMoves.clear();
    m_state.CurrentArchivePath = m_renamedFromPath;
    m_state.CurrentRecordName = m_renamedFromName;
}

RecordSnapshot RecordWorkspace::snapshot(const QVector<TableLine>& shownRows,
                                         const QString& text) const
{
    RecordSnapshot record;
    record.name = m_state.CurrentRecordName;
    record.rows = shownRows;
    record.text = text;
    return record;
}
