#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What tells one version of a file from another without reading it: a file replaced by a rename
// has another inode, one written in place another size or modification time.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp fileStamp(const QString& path);

// Far beyond any file this program reads whole.
inline constexpr qint64 MaxReadFileSize = 256LL * 1024 * 1024;

// Writes bytes to path, replacing an existing file. Throws VelmoraError on failure.
void writeWholeFile(const QString& path, const QByteArray& bytes);

// Copies the file from to the file to, replacing it, a chunk at a time. Throws VelmoraError,
// naming the file.
void copyWholeFile(const QString& from, const QString& to);

// Reads a whole regular file of at most cap bytes. Throws VelmoraError, naming the file, for
// anything else: a named pipe or a device is refused without waiting on it.
QByteArray readWholeFile(const QString& path, qint64 cap = MaxReadFileSize);
// The first length bytes of a regular file, refused as readWholeFile refuses; the error is the
// reason alone, for the caller to tell with the file's name.
QByteArray readFileStart(const QString& path, qint64 length);
inline const QString NotARegularFile = QStringLiteral("Není to obyčejný soubor");
// A regular file's whole content when it holds at most cap bytes and reads without an error;
// nothing otherwise, for the caller to read it another way. What is not a regular file is
// refused (VelmoraError, NotARegularFile).
std::optional<QByteArray> readSmallFile(const QString& path, qint64 cap);

// The path of name below folder, joined as plain strings; empty when the cleaned path would not
// lie below folder (an absolute name, "..", an empty name, an empty folder).
QString pathInside(const QString& folder, const QString& name);

// Flushes a file's content to disk; throws on failure.
void syncFile(const QString& path);
// Flushes a folder's entries (a rename into it) to disk; throws on failure.
void syncFolder(const QString& path);

// Moves a finished, synced file over target in one step and syncs the folder, so the target is
// either the old file or the whole new one.
void replaceFileDurably(const QString& finished, const QString& target);

// A hidden, unique path next to target for building its replacement.
QString siblingTempPath(const QString& target);

// Replaces path with bytes in one step: the new file is written and synced beside it first, so
// a crash or a full disk leaves the old file whole. The error is the system's reason alone, for
// the caller to tell with the file's name; the half-written file is removed.
void writeFileDurably(const QString& path, const QByteArray& bytes);
