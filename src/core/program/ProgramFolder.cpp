#include "program/ProgramFolder.h"

#include "base/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

void ClearWorkingFolder(const QString& tempDir)
{
    if (tempDir.isEmpty())
        return; // QDir("") would be the current folder
    const QDir dir(tempDir);
    // Without QDir::Hidden, dot files are not matched; without QDir::Dirs, folders stay.
    const auto names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        QFile::remove(tempDir + u'/' + name); // as strings: QDir takes ":name" for a resource
}

void removeRunLeftovers(const QString& tempDir)
{
    if (tempDir.isEmpty())
        return;
    QDir(tempDir + QStringLiteral("/.qt")).removeRecursively();
    const QDir dir(tempDir);
    for (const QString& name :
         dir.entryList({QStringLiteral(".print-*.pdf")}, QDir::Files | QDir::Hidden))
        QFile::remove(tempDir + u'/' + name);
}

ProgramFolderLock::~ProgramFolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

ProgramFolderLock::Result ProgramFolderLock::lock(const QString& programFolder)
{
    // The folder itself is locked: no lock file is left behind, and a read-only folder locks too.
    const QByteArray path = QFile::encodeName(programFolder);
    m_fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return Result::Unavailable;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return Result::Locked;
    const bool held = errno == EWOULDBLOCK;
    ::close(m_fd);
    m_fd = -1;
    return held ? Result::HeldByAnotherCopy : Result::Unavailable;
}

void removeInterruptedSaves(const QString& filesDir)
{
    if (filesDir.isEmpty())
        return;
    // Read with readdir: a QFileInfo per record would cost more than the whole list at start.
    const QByteArray folder = QFile::encodeName(filesDir);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QVector<QByteArray> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, ".velmora-", 9) == 0 && std::strstr(name + 9, ".part"))
            leftovers.append(folder + '/' + name);
    }
    ::closedir(dir);
    // A folder of that name is left alone: unlink does not remove folders.
    for (const QByteArray& path : std::as_const(leftovers))
        ::unlink(path.constData());
}

void ensureFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkdir(path))
        throw VelmoraError(
            QStringLiteral("Nelze vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(path)));
}

std::function<void(int)>& endProgram()
{
    static std::function<void(int)> end = [](int code) {
        // Everything the program keeps is already written and closed; nothing else may run.
        std::fflush(nullptr);
        std::_Exit(code);
    };
    return end;
}

void readTimeZoneOnce()
{
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}
