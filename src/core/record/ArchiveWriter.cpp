/*
 * Queues files and packs them into a ZIP that takes the target's place only once it is complete.
 * Adding a file stores just its path, member name and time; the writing step builds the archive
 * under a temporary name beside the target and then swaps it in. The queue is not emptied by
 * writing.
 */
#include "record/ArchiveWriter.h"

#include "base/Error.h"
#include "record/ArchiveError.h"
#include "record/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace {

// The end-of-central-directory record alone: a valid ZIP without members. libzip does not write
// an archive without entries at all.
QByteArray emptyArchive()
{
    // The 18 bytes after the four of the signature stay zero: no entries, no directory, no
    // comment.
    QByteArray bytes(22, '\0');
    bytes[0] = 'P';
    bytes[1] = 'K';
    bytes[2] = 5;
    bytes[3] = 6;
    return bytes;
}

QString zipErrorText(zip* archive)
{
    return archiveErrorText(zip_get_error(archive));
}

} // namespace

void ArchiveWriter::AddMemberFromFile(const QString& filePath, const QString& memberName)
{
    const QFileInfo info(filePath);
    if (!info.isFile())
        return;
    m_members.push_back({filePath, memberName, info.lastModified()});
}

void ArchiveWriter::SetPackingLevel(quint32 level)
{
    m_level = qMin<quint32>(level, 9);
}

void ArchiveWriter::WriteArchiveFile(const QString& path)
{
    const QString temp = siblingTempPath(path);
    try {
        if (m_members.isEmpty())
            writeWholeFile(temp, emptyArchive());
        else
            writeMembers(temp);
        replaceFileDurably(temp, path);
    } catch (...) {
        // Whichever step failed, the half-made file goes and the caller gets the original
        // exception.
        QFile::remove(temp);
        throw;
    }
}

void ArchiveWriter::writeMembers(const QString& path) const
{
    int code = 0;
    // ZIP_EXCL makes the open fail if a file of that name already exists.
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = archiveErrorText(&error);
        zip_error_fini(&error);
        throw VelmoraError(text);
    }
    // The message comes from the archive, so it has to be built before the discard; as the
    // argument, it is.
    auto failWith = [archive](const QString& text) {
        zip_discard(archive);
        throw VelmoraError(text);
    };
    for (const Member& member : m_members) {
        // The source is made here so that it takes the file's length as it is now.
        zip_source_t* source =
            zip_source_file(archive, QFile::encodeName(member.filePath).constData(), 0, -1);
        if (!source)
            failWith(zipErrorText(archive));
        // Once added, the source belongs to the archive; only after a failure must it be freed
        // here. A second file queued under the same member name replaces the first.
        const zip_int64_t index = zip_file_add(archive, member.name.toUtf8().constData(), source,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            failWith(zipErrorText(archive));
        }
        const zip_int32_t method = m_level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (zip_set_file_compression(archive, zip_uint64_t(index), method, m_level) != 0)
            failWith(zipErrorText(archive));
        if (member.modified.isValid())
            zip_file_set_mtime(archive, zip_uint64_t(index),
                               time_t(member.modified.toSecsSinceEpoch()), 0);
    }
    // The library reads and compresses the files only in this call, so they must exist until then.
    // A failed close leaves the archive open, which is why it can still be discarded.
    if (zip_close(archive) != 0)
        failWith(zipErrorText(archive));
}
