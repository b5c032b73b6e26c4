#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

// Writes a new ZIP archive from queued files. Every failure throws VelmoraError with the
// library's message. The target is replaced only by a complete archive that is on disk.
class ArchiveWriter {
public:
    // Queues a file under a member name; a missing file is skipped silently. The file's time is
    // taken now, its content when the archive is written.
    void AddMemberFromFile(const QString& filePath, const QString& memberName);
    // Compression level 0 (stored) to 9.
    void SetPackingLevel(quint32 level);
    // Writes all queued members in queue order; with none, an archive without members.
    void WriteArchiveFile(const QString& path);

private:
    struct Member {
        QString filePath;
        QString name;
        QDateTime modified;
    };
    void writeMembers(const QString& path) const;

    QVector<Member> m_members;
    quint32 m_level = 5;
};
