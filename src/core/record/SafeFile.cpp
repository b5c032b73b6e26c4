#include "record/SafeFile.h"

#include "base/Error.h"
#include "base/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError()
{
    return systemReason(errno);
}

void syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        throw VelmoraError(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), systemError()));
    const int rc = ::fsync(fd);
    const QString error = rc == 0 ? QString() : systemError();
    ::close(fd);
    if (rc != 0)
        throw VelmoraError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error));
}

// Writes path, replacing an existing file, with the chunks that next gives until it gives an
// empty one. By the system's calls, so that a full disk is told as the system tells it.
void writeFileFrom(const QString& path, const std::function<void(QByteArray&)>& next)
{
    const auto fail = [&] {
        throw VelmoraError(QDir::toNativeSeparators(path) + QStringLiteral(": ") + systemError());
    };
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        fail();
    try {
        QByteArray chunk;
        for (next(chunk); !chunk.isEmpty(); next(chunk)) {
            for (qsizetype done = 0; done < chunk.size();) {
                const ssize_t n =
                    ::write(fd, chunk.constData() + done, size_t(chunk.size() - done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    fail();
                done += n;
            }
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        fail();
}

// What a read does with a file larger than its cap.
enum class OverCap { Fail, Cut, GiveUp };

// Reads a regular file; throws the reason alone. quiet: a failure other than a file that is not
// regular gives nothing instead, as a larger file does with OverCap::GiveUp.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 cap, OverCap over,
                                          bool quiet = false)
{
    auto fail = [quiet](const QString& reason) -> std::optional<QByteArray> {
        if (quiet)
            return std::nullopt;
        throw VelmoraError(reason);
    };
    // Without O_NONBLOCK a named pipe put in a file's place would block the open for good.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(systemError());
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return fail(systemError());
    if (!S_ISREG(status.st_mode))
        throw VelmoraError(NotARegularFile);
    if (status.st_size > cap && over == OverCap::GiveUp)
        return std::nullopt;
    if (status.st_size > cap && over == OverCap::Fail)
        return fail(systemReason(EFBIG));
    QByteArray bytes(qsizetype(qMin<qint64>(status.st_size, cap)), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(systemError());
        if (n == 0)
            break; // the file shrank meanwhile
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

} // namespace

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    writeFileFrom(path, [&bytes, done = false](QByteArray& chunk) mutable {
        chunk = done ? QByteArray() : bytes;
        done = true;
    });
}

void copyWholeFile(const QString& from, const QString& to)
{
    const int source = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        throw VelmoraError(QDir::toNativeSeparators(from) + QStringLiteral(": ") + systemError());
    const auto closeSource = qScopeGuard([source] { ::close(source); });
    // A megabyte at a time: the file may be far larger than what is sensible to hold.
    writeFileFrom(to, [&](QByteArray& chunk) {
        chunk.resize(1024 * 1024);
        ssize_t n;
        do
            n = ::read(source, chunk.data(), size_t(chunk.size()));
        while (n < 0 && errno == EINTR);
        if (n < 0)
            throw VelmoraError(QDir::toNativeSeparators(from) + QStringLiteral(": ") +
                               systemError());
        chunk.truncate(n);
    });
}

QByteArray readWholeFile(const QString& path, qint64 cap)
{
    try {
        return *readRegularFile(path, cap, OverCap::Fail);
    } catch (const VelmoraError& error) {
        throw VelmoraError(QDir::toNativeSeparators(path) + QStringLiteral(": ") + error.message());
    }
}

QByteArray readFileStart(const QString& path, qint64 length)
{
    return *readRegularFile(path, length, OverCap::Cut);
}

std::optional<QByteArray> readSmallFile(const QString& path, qint64 cap)
{
    return readRegularFile(path, cap, OverCap::GiveUp, true);
}

QString pathInside(const QString& folder, const QString& name)
{
    // Plain strings: QDir::filePath takes a name beginning with ":" for a resource path and
    // returns it unchanged, outside the folder. No folder is no place: not the root.
    if (folder.isEmpty())
        return {};
    QString base = QDir::cleanPath(folder);
    if (!base.endsWith(u'/'))
        base += u'/';
    const QString joined = QDir::cleanPath(base + name);
    if (name.isEmpty() || !joined.startsWith(base) || joined.size() == base.size())
        return {};
    return joined;
}

void syncFile(const QString& path)
{
    syncPath(path, O_RDONLY);
}

void syncFolder(const QString& path)
{
    syncPath(path, O_RDONLY | O_DIRECTORY);
}

void replaceFileDurably(const QString& finished, const QString& target)
{
    // The replacement keeps the permissions, and where the process may, the owner of the old file.
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray finishedName = QFile::encodeName(finished);
    struct stat old {};
    if (::stat(targetName.constData(), &old) == 0) {
        ::chmod(finishedName.constData(), old.st_mode & 07777);
        if (::chown(finishedName.constData(), old.st_uid, old.st_gid) != 0) {
            // Not ours to give away: the file stays the user's own.
        }
    }
    syncFile(finished);
    if (std::rename(QFile::encodeName(finished).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        const QString error = systemError();
        QFile::remove(finished);
        throw VelmoraError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), error));
    }
    syncFolder(QFileInfo(target).absolutePath());
}

void writeFileDurably(const QString& path, const QByteArray& bytes)
{
    const QString temporary = siblingTempPath(path);
    try {
        writeWholeFile(temporary, bytes);
        replaceFileDurably(temporary, path);
    } catch (const VelmoraError& error) {
        QFile::remove(temporary);
        // Without the name of the temporary file, which the user never sees.
        QString reason = error.message();
        for (const QString& name : {temporary, path}) {
            const QString prefix = QDir::toNativeSeparators(name) + QStringLiteral(": ");
            if (reason.startsWith(prefix))
                reason.remove(0, prefix.size());
        }
        throw VelmoraError(reason);
    }
}

QString siblingTempPath(const QString& target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.velmora-") +
           QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".part");
}

FileStamp fileStamp(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
