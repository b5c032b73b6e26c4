#pragma once

#include "support/ZipFiles.h"

#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/resource.h>

class QAction;
class ControlBar;
class RecordWorkspace;
class TForm1;
struct VelmoraForms;

// A program folder in a temporary directory, with the windows built over it.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString path() const { return m_dir.path(); }
    QString files() const { return m_dir.path() + QStringLiteral("/FILES/"); }
    QString temp() const { return m_dir.path() + QStringLiteral("/TEMP/"); }
    // A record archive holding a table, a text and, when given, other members.
    void addRecord(const QString& name, const QStringList& tableLines = {},
                   const QString& text = {}, const Members& extra = {});
    void start();
    // Writes a config.ini with the designed defaults but the classic shortcut scheme.
    void useClassicKeys();
    // Writes a settings file of the program folder: the lines in Windows-1250 with CR LF.
    void writeSetting(const QString& name, const QStringList& lines);
    QByteArray setting(const QString& name) const;
    TForm1& window();
    VelmoraForms& forms() { return *m_forms; }

private:
    QTemporaryDir m_dir;
    VelmoraForms* m_forms = nullptr;
};

// Searches for query through the search dialog as the user does (typed, then Enter), in the
// records' contents or their names, and opens the result name with Enter in the result list.
// False when it was not among the results, which listed then says.
bool openFromSearch(VelmoraForms& forms, const QString& query, const QString& name,
                    bool inNames = false, QStringList* listed = nullptr);

// "Vrátit změny": the open record as its archive holds it, the edits dropped.
void dropEdits(TForm1& window);
// An edit of the open record as the user makes it: a full stop typed at the end of its text.
void makeAnEdit(TForm1& window);
// The action of a command, found as the menus find it: by its objectName in the window.
QAction* actionOf(QWidget& window, const char* name);
// Saves without asking, or asks, from now on: as the settings dialog sets it.
void setAutoSave(TForm1& window, bool on);

// Each band of the bar ends before the next one, the last within the window, and holds its
// controls whole after its grip.
void expectBandsInRow(const ControlBar& bar);

// Makes every write past limit bytes of a file fail (EFBIG), as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit now = m_old;
        now.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

// Replaces the end of the program so that the exit routine returns; records the exit code.
class EndProgramCatcher {
public:
    EndProgramCatcher();
    ~EndProgramCatcher();
    int calls = 0;
    int code = -1;

private:
    std::function<void(int)> m_previous;
};
