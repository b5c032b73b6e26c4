#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "record/MemberName.h"

struct zip;

// Reads one ZIP archive. Every failure throws VelmoraError with a Czech message: the library's
// reason where it gives one, else our own (a damaged or oversized member, a hostile name).
class ArchiveReader {
public:
    ArchiveReader() = default;
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    void OpenArchive(const QString& path);
    // Writes every member that is not a folder below folder, creating subfolders and replacing
    // files. A member whose name would lead outside folder is refused. A member named in
    // renamed is written under the file name given there instead.
    void ExtractAllTo(const QString& folder, const QHash<QString, QString>& renamed = {});
    int MemberCount() const;
    // The record's member names, so that a name stored without the UTF-8 mark is read as the
    // one of them that it spells (see memberNameText).
    void SetRecordMembers(const QStringList& names);
    StoredMemberName StoredName(int index) const;
    QString MemberPath(int index) const;
    // The member's uncompressed size as the archive states it.
    qint64 MemberSize(int index) const;
    QByteArray ExtractMember(int index) const;
    // Hands at most limit bytes of the member to take a chunk at a time, until take returns
    // false; the member is read to its end all the same, where its CRC is compared. A damaged
    // member, or one longer than limit, throws.
    void ReadMember(int index, qint64 limit, const std::function<bool(QByteArrayView)>& take) const;
    void CloseArchive();

    // Members larger than this are refused rather than read into memory.
    static constexpr qint64 MaxMemberSize = 256LL * 1024 * 1024;
    // What ExtractAllTo writes at most: far more than a record with its picture needs.
    static constexpr int MaxUnpackedMembers = 1000;
    static constexpr qint64 MaxUnpackedSize = 64LL * 1024 * 1024;
    // An archive up to this size is read whole when opened.
    static constexpr qint64 MaxReadWhole = 256 * 1024;

private:
    void requireOpen() const;
    qint64 memberSize(int index) const;

    zip* m_archive = nullptr;
    QByteArray m_bytes; // the archive read whole, which m_archive reads from
    QStringList m_recordMembers;
};

// The name that the record members of an open archive carry: the record's own when any member has
// it; else, for a record renamed outside the program or a sync client's conflict copy, the one
// other name of its only table and text members. The record's own name when there is no such one.
// Opening and the content search read the same members by it.
QString recordMemberStem(const ArchiveReader& reader, const QString& name);
// Sets the reader's record members to those of the name its members carry, and returns that name.
QString takeRecordMembers(ArchiveReader& reader, const QString& name);

// Reads every member of the archive at path to its end, its CRC compared: throws as opening would
// for an archive that is damaged or cut short (one still being written). An archive beyond the
// caps of opening passes, for opening to refuse in its own words.
void requireWholeArchive(const QString& path);
