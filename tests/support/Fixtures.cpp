/*
 * Builds a program folder on disk for a test, opens the real windows over it and drives them
 * through their own widgets and actions. Records and settings go to disk as Windows-1250 bytes
 * with CR LF after each table or settings line; the windows are built by start(), or by the first
 * call of window(). The free functions find widgets by object name, so renaming one in the program
 * breaks them at run time, not when compiling.
 */
#include "support/Fixtures.h"

#include "VelmoraForms.h"
#include "dialogs/FindForm.h"
#include "mainwindow/ControlBar.h"
#include "mainwindow/RecordSession.h"
#include "mainwindow/TForm1.h"
#include "program/ProgramFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

ProgramFolder::ProgramFolder()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("FILES"));
}

// The windows go first: m_dir is destroyed after this body and removes the directory they were
// built over.
ProgramFolder::~ProgramFolder()
{
    delete m_forms;
}

// The text is stored as given, without added line ends. With no table lines the .tbl member is
// still written, empty.
void ProgramFolder::addRecord(const QString& name, const QStringList& tableLines,
                              const QString& text, const Members& extra)
{
    Members members;
    QByteArray table;
    for (const QString& line : tableLines)
        table += cp1250(line) + "\r\n";
    members.append({name + QStringLiteral(".tbl"), table});
    members.append({name + QStringLiteral(".txt"), cp1250(text)});
    members += extra;
    writeZipWithPython(files() + name + QStringLiteral(".vmz"), members);
}

void ProgramFolder::useClassicKeys()
{
    writeSetting(QStringLiteral("config.ini"),
                 {QStringLiteral("Předmět;Hodnota"), QStringLiteral("16382457"),
                  QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                  QStringLiteral("1"), QStringLiteral("1")});
}

void ProgramFolder::writeSetting(const QString& name, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += cp1250(line) + "\r\n";
    QFile file(m_dir.filePath(name));
    // A failed ASSERT leaves only this function; the calling test runs on, marked as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A missing file and an empty one both give an empty array.
QByteArray ProgramFolder::setting(const QString& name) const
{
    QFile file(m_dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A second call acts as a restart over the same files. References taken earlier from window() or
// forms() are dangling afterwards.
void ProgramFolder::start()
{
    delete m_forms;
    m_forms = new VelmoraForms(m_dir.path());
}

TForm1& ProgramFolder::window()
{
    if (!m_forms)
        start();
    return *m_forms->Form1;
}

void expectBandsInRow(const ControlBar& bar)
{
    const QVector<QWidget*>& bands = bar.bands();
    for (int i = 0; i < bands.size(); ++i) {
        const QWidget* band = bands[i];
        // right() is x + width - 1, so a band at 0 that is 100 wide ends at 99 and may touch a
        // next band at 100.
        const int end = i + 1 < bands.size() ? bands[i + 1]->x() : bar.window()->width();
        EXPECT_LT(band->geometry().right(), end) << band->objectName().toStdString();
        for (const QWidget* control : band->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden())
                continue;
            EXPECT_GE(control->x(), ControlBar::GripWidth) << control->objectName().toStdString();
            EXPECT_LE(control->geometry().right(), band->width() - 1)
                << control->objectName().toStdString();
        }
    }
}

EndProgramCatcher::EndProgramCatcher() : m_previous(endProgram())
{
    endProgram() = [this](int exitCode) {
        ++calls;
        code = exitCode;
    };
}

EndProgramCatcher::~EndProgramCatcher()
{
    // The installed handler holds this object's address, so it must not outlive it.
    endProgram() = m_previous;
}

QAction* actionOf(QWidget& window, const char* name)
{
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    if (!action)
        ADD_FAILURE() << "no action " << name;
    return action;
}

void makeAnEdit(TForm1& window)
{
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Period);
}

void dropEdits(TForm1& window)
{
    actionOf(window, "Undo1")->trigger();
}

void setAutoSave(TForm1& window, bool on)
{
    // Starts from the current settings so that only autoSave changes.
    ChosenSettings chosen = window.chosenSettings();
    chosen.config.autoSave = on;
    window.applySettings(chosen);
}

// exec() blocks until the dialog closes, so the timer's handler does the typing from inside its
// event loop.
bool openFromSearch(VelmoraForms& forms, const QString& query, const QString& name, bool inNames,
                    QStringList* listed)
{
    TFindForm& find = *forms.FindForm;
    bool opened = false;
    // A search keeps the window painted, so a timer may fire before the dialog shows.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!find.isVisible())
            return;
        // Stopped before any key is sent, so the script runs once even if handling a key spins the
        // event loop.
        poll.stop();
        find.findChild<QRadioButton*>(inNames ? "InNam" : "InFil")->setChecked(true);
        auto* edit = find.findChild<QLineEdit*>("Edit1");
        edit->setText(query);
        QTest::keyClick(edit, Qt::Key_Return);
        QListWidget* results = find.results();
        for (int i = 0; listed && i < results->count(); ++i)
            *listed << results->item(i)->text();
        const QList<QListWidgetItem*> found = results->findItems(name, Qt::MatchExactly);
        // No match, or several of the same name, opens nothing and leaves the result false.
        if (found.size() == 1) {
            results->setCurrentItem(found[0]);
            QTest::keyClick(results, Qt::Key_Return);
            opened = true;
        }
        find.close();
    });
    poll.start();
    find.exec();
    return opened;
}
