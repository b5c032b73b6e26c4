#include "mainwindow/FolderWatch.h"

#include <QApplication>
#include <QFile>
#include <sys/vfs.h>

namespace {

// How long a burst of changes must have been quiet, and how long it may last, before it is told.
constexpr int CalmMs = 250;
constexpr int LongestBurstMs = 1000;

// Network file systems report no change made on another computer (FUSE may be sshfs or a cloud
// drive); what this computer changes there is still reported.
bool onNetworkFileSystem(const QString& folder)
{
    struct statfs info {};
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs, rclone …)
    case 0x564C:       // NCP
        return true;
    default:
        return false;
    }
}

} // namespace

FolderWatch::FolderWatch(QObject* parent) : QObject(parent)
{
    m_calm.setSingleShot(true);
    m_calm.setInterval(CalmMs);
    connect(&m_calm, &QTimer::timeout, this, &FolderWatch::tell);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::noticed);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FolderWatch::noticed);
}

void FolderWatch::watchFolder(const QString& folder)
{
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_watching = m_watcher.addPath(folder);
    m_readOnActivation = !m_watching || onNetworkFileSystem(folder);
}

void FolderWatch::watchFile(const QString& path)
{
    // A file replaced by a rename is another file: it is watched anew each time.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    m_file = path;
    if (m_watching && !path.isEmpty() && QFile::exists(path))
        m_watcher.addPath(path);
}

void FolderWatch::windowActivated()
{
    if (m_readOnActivation)
        noticed();
}

void FolderWatch::noticed()
{
    if (!m_burst.isValid())
        m_burst.start();
    // A long burst is told a piece at a time, so that the list keeps up with it.
    if (m_burst.elapsed() < LongestBurstMs || !m_calm.isActive())
        m_calm.start();
}

void FolderWatch::tell()
{
    // A command waiting for the user's answer must find the list as it left it.
    if (QApplication::activeModalWidget()) {
        m_calm.start();
        return;
    }
    m_burst.invalidate();
    emit changed();
    watchFile(m_file);
}
