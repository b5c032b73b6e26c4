#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Tells when other programs (sync clients, file managers) changed the record folder or the open
// record's archive: once for a burst of changes, when it has been quiet for a quarter of a
// second; a longer burst at the latest 1.25 s after it began (its first second, then the quiet
// time already running), and so on while it lasts. Never while a modal dialog waits for the user.
// Where the folder cannot be watched, or other computers change it too (a network file system),
// changed() also comes whenever the window is activated.
class FolderWatch : public QObject {
    Q_OBJECT
public:
    explicit FolderWatch(QObject* parent = nullptr);

    void watchFolder(const QString& folder);
    // The archive of the open record, whose changes in place the folder does not report.
    void watchFile(const QString& path);
    // The window was activated: where changes may go unseen, look at the folder now.
    void windowActivated();

signals:
    void changed();

private:
    void noticed();
    void tell();

    QFileSystemWatcher m_watcher;
    QTimer m_calm;
    QElapsedTimer m_burst;
    QString m_file;
    bool m_watching = false;
    bool m_readOnActivation = false;
};
