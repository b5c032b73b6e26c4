/*
 * Drives the program's main window through its widgets and slots, and checks the result in the
 * window's state, in the prompts that were recorded and in the archives left on disk. The shared
 * fixture pairs scripted prompts with a program folder; a typical test writes records into the
 * folder, selects a row in the list, calls a slot as a menu or button would, and compares. Tests
 * of starting up build their own forms on an empty directory instead, because the start itself is
 * what they examine. Saved archives are read back by outside tools, so a save is not judged by the
 * program's own reader. The last test checks the list panel's layout calculation without any
 * window.
 */
#include "VelmoraForms.h"
#include "dialogs/AboutForm.h"
#include "dialogs/AddForm.h"
#include "dialogs/DelForm.h"
#include "dialogs/FindForm.h"
#include "dialogs/SetForm.h"
#include "mainwindow/ControlBar.h"
#include "mainwindow/PictureView.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/RecordListPanel.h"
#include "mainwindow/RecordSession.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ValueListEditor.h"
#include "program/ProgramFolder.h"
#include "record/ArchiveLibrary.h"
#include "record/ArchiveWriter.h"
#include "record/SafeFile.h"
#include "settings/Commands.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Widgets are looked up by object name at each use. findChild returns null when the name or the
// type does not match, and most callers dereference the result directly, so renaming a control in
// the form breaks the tests that use it.
class MainWindowTest : public testing::Test {
protected:
    RecordList* list() { return folder.window().findChild<RecordList*>("List"); }
    ValueListEditor* table() { return folder.window().findChild<ValueListEditor*>("ListB"); }
    QPlainTextEdit* memo() { return folder.window().findChild<QPlainTextEdit*>("Memo1"); }
    // A reference to the window's live state, not a snapshot: reading it again after a command
    // shows what that command did.
    const EditorState& state() { return folder.window().state(); }
    // Reads the texts row by row, so comparing the result checks the sort order as well as the
    // contents.
    QStringList listed()
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names << list()->item(i)->text();
        return names;
    }
    // Five records r1 … r5, each with one table line naming it.
    void fiveRecords()
    {
        // The digit in the name equals the 1-based position in the list: r3 is number 3 and row
        // index 2. The navigation tests rely on this.
        for (int i = 1; i <= 5; ++i)
            folder.addRecord(QStringLiteral("r%1").arg(i), {QStringLiteral("n=%1").arg(i)});
    }
    // Empty while nothing is loaded, so a name left in the state is not taken for an open record.
    QString openedName() { return state().RecordLoaded ? state().CurrentRecordName : QString(); }

    // Declared before the folder, so it is constructed first and destroyed last: whatever the
    // window asks while it is being built or torn down still finds the scripted prompts in place.
    ScriptedPromptsScope prompts;
    ProgramFolder folder;
};

TEST_F(MainWindowTest, FirstStartPreparesTheWorkspace)
{
    // An empty directory of the test's own, so FILES and TEMP can only have come from this start.
    QTemporaryDir dir;
    VelmoraForms forms(dir.path());
    TForm1& w = *forms.Form1;
    EXPECT_TRUE(QFileInfo(dir.path() + "/FILES").isDir());
    EXPECT_TRUE(QFileInfo(dir.path() + "/TEMP").isDir());
    // Both stored paths are absolute and end with a slash, so a file name can be appended to them
    // directly.
    EXPECT_EQ(w.state().FilesDir, QDir(dir.path()).absolutePath() + "/FILES/");
    EXPECT_EQ(w.state().TempDir, QDir(dir.path()).absolutePath() + "/TEMP/");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravenot Velmora"));
    EXPECT_EQ(w.findChild<RecordList*>("List")->count(), 0);
    // isHidden() rather than isVisible(): the window was never shown, so isVisible() would be
    // false for every child and prove nothing.
    EXPECT_TRUE(w.findChild<QWidget*>("Panel7")->isHidden());
    EXPECT_FALSE(w.findChild<QMenu*>("Edit1")->isEnabled());
    // Commands that work on a record are off until one is open; those in the next loop need none.
    for (const char* name : {"Save1", "Pejmenovat1", "Delete1", "printSelected1", "Undo1"})
        EXPECT_FALSE(actionOf(w, name)->isEnabled()) << name;
    for (const char* name : {"Add1", "first1", "printList1", "exit1"})
        EXPECT_TRUE(actionOf(w, name)->isEnabled()) << name;
    EXPECT_FALSE(w.state().RecordLoaded);
    ASSERT_TRUE(forms.PrintForm);
    EXPECT_EQ(forms.AddForm->windowTitle(), QStringLiteral("Nový záznam"));
    EXPECT_EQ(forms.DelForm->windowTitle(), QStringLiteral("Odstranit ?"));
    // A first start that creates its folders does so silently.
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(MainWindowTest, TheEditingControlsHaveCzechNamesForAScreenReader)
{
    folder.addRecord("r", {"a=1"});
    const struct {
        const char* control;
        const char* name;
    } controls[] = {{"Edit2", "Rychlé hledání"},
                    {"List", "Seznam záznamů"},
                    {"ListB", "Tabulka záznamu"},
                    {"Memo1", "Text záznamu"},
                    {"Image1", "Obrázek záznamu"}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control);
        auto* widget = folder.window().findChild<QWidget*>(c.control);
        ASSERT_TRUE(widget);
        // Asks the accessibility interface, which is where a screen reader gets the name from,
        // instead of reading a widget property.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
        ASSERT_TRUE(spoken);
        EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
}

TEST_F(MainWindowTest, MenusAndToolButtonsShowTheirDesignedTexts)
{
    TForm1& w = folder.window();
    const std::pair<const char*, const char*> captions[] = {
        {"Add1", "Nový záznam"},
        {"Pejmenovat1", "Přejmenovat"},
        {"Nastobrzekzeschrnky1", "Načíst obrázek ze schránky"},
        {"goTo1", "Přejít na záznam č."},
        {"Language1", "Nastavení"},
        {"About1", "O Velmora"}};
    for (const auto& [item, caption] : captions)
        EXPECT_EQ(actionOf(w, item)->text(), QString::fromUtf8(caption)) << item;
    const std::pair<const char*, const char*> hints[] = {
        {"SpeedButton4", "Nový záznam (F7)"},
        {"SpeedButton6", "Odstranit záznam (F8)"},
        {"SpeedButton14", "Vyhledat / Najít další (F3)"},
        {"SpeedButton13", "Pokročilé vyhledávání"},
        {"SpeedButton11", "Tisk otevřeného záznamu (F5)"},
        {"SpeedButton3", "Uložit záznam (F2)"},
        {"SpeedButton12", "Vrátit změny (F11)"},
        {"SpeedButton1", "Přidat řádek (Ctrl+A)"},
        {"SpeedButton2", "Odebrat řádek (Ctrl+D)"},
        {"SpeedButton10", "Nápověda (F1)"},
        {"SpeedButton5", "Konec (F10)"}};
    for (const auto& [button, hint] : hints)
        EXPECT_EQ(w.findChild<QToolButton*>(button)->toolTip(), QString::fromUtf8(hint)) << button;
    // Every item of the menu bar's menus is a command of the table, and none is there twice.
    QStringList items;
    // A top-level entry without a menu of its own stands for itself. The walk goes one level deep,
    // so a submenu would count as a single item under its own action's name.
    for (QAction* menu : w.menuBar()->actions()) {
        const QList<QAction*> inMenu =
            menu->menu() ? menu->menu()->actions() : QList<QAction*>{menu};
        for (QAction* item : inMenu) {
            if (!item->isSeparator())
                items << item->objectName();
        }
    }
    QStringList table;
    for (const Command& command : Commands::all())
        table << QString::fromLatin1(command.item);
    // Both lists are ordered, so a missing item, a duplicate and a changed order each fail here.
    EXPECT_EQ(items, table);
}

TEST_F(MainWindowTest, TheWelcomeLinksFollowTheirSentencesAfterOneSpace)
{
    // The designed places suit the designed face; the font in use is wider or narrower.
    TForm1& w = folder.window();
    w.show();
    for (const auto& [sentence, link] : {std::pair{"Label6", "Label9"}, {"Label7", "Label10"}}) {
        SCOPED_TRACE(link);
        const auto* before = w.findChild<QLabel*>(sentence);
        const auto* after = w.findChild<QLabel*>(link);
        EXPECT_EQ(after->y(), before->y());
        // QRect::right() is the last pixel inside the label, hence the + 1. A sentence at x = 10
        // that is 50 wide has right() = 59; with a 4-pixel space the link belongs at 59 + 1 + 4 =
        // 64.
        EXPECT_EQ(after->x(),
                  before->geometry().right() + 1 + before->fontMetrics().horizontalAdvance(u' '));
    }
}

TEST_F(MainWindowTest, ARecordWhosePictureFileNameIsTooLongOpensWholeAndSavesItsPicture)
{
    // 251 bytes: the archive's file name fits, "<name>1.bmp" (256 bytes) does not.
    const QString name = QString(123, u'ž') + QStringLiteral("a5678");
    // 123 two-byte letters and 5 ASCII ones: 246 + 5 = 251. With ".vmz" that is 255 bytes, the
    // longest file name the usual Linux file systems accept, so one letter more would already keep
    // the archive itself from being created.
    ASSERT_EQ(name.toUtf8().size(), 251);
    const QByteArray bmp = solidBmp(640, 480, Qt::red);
    folder.addRecord(name, {"a=1"}, "text", {{name + "1.bmp", bmp}});
    list()->selectRow(0);
    folder.window().ListDblClick();
    EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join('|').toStdString();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->shown.join('|').toStdString();
    ASSERT_EQ(openedName(), name);
    EXPECT_EQ(table()->lineModel()->lines(), QStringList{"a=1"});
    // A red pixel tells the stored picture from the placeholder that a record without a picture
    // shows.
    EXPECT_EQ(folder.window().findChild<PictureView*>("Image1")->image().pixel(10, 10),
              qRgb(255, 0, 0));

    makeAnEdit(folder.window());
    folder.window().SpeedButton3Click();
    const Members saved = readZipWithPython(folder.files() + name + ".vmz");
    ASSERT_EQ(saved.size(), 3);
    // The member keeps its full 256-byte name: the limit applies to files on disk, not to names
    // inside the archive. The picture comes third, after the table and the text, and must be
    // unchanged byte for byte.
    EXPECT_EQ(saved[2].first, name + "1.bmp");
    EXPECT_EQ(saved[2].second, bmp);
}

TEST_F(MainWindowTest, EveryShowingOfADialogCentresItsFrameOnTheWindowsFrame)
{
    folder.addRecord("r", {"a=1"});
    TForm1& w = folder.window();
    w.show();
    // The frame's geometry is dependable only once the window system has really put the window up.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    VelmoraForms& forms = folder.forms();
    const QList<QDialog*> dialogs{forms.SetForm.get(), forms.AboutForm.get(), forms.AddForm.get(),
                                  forms.DelForm.get(), forms.FindForm.get()};
    for (QDialog* dialog : dialogs) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        QList<QPoint> places;
        // Repeated because a placement that is off by the frame's size can look right once and
        // then drift a little with each showing.
        for (int showing = 0; showing < 3; ++showing) {
            dialog->show();
            QApplication::processEvents();
            places << dialog->frameGeometry().topLeft();
            const QPoint off = dialog->frameGeometry().center() - w.frameGeometry().center();
            // Centres are whole pixels, so rounding may cost one pixel on each axis.
            EXPECT_LE(off.manhattanLength(), 2) << off.x() << ", " << off.y();
            dialog->close();
            QApplication::processEvents();
        }
        // All three showings must land on exactly the same spot; the tolerance above does not
        // apply between them.
        EXPECT_EQ(places, QList<QPoint>(3, places[0]));
    }
}

TEST_F(MainWindowTest, OneCopyWorksInAProgramFolderAtATime)
{
    // Takes the program's end that the exit routine asks for, so the test process survives and can
    // look at what was left behind.
    EndProgramCatcher end;
    QTemporaryDir dir;
    prepareApplication(dir.path()); // as the program starts: Qt's dialogs keep state in TEMP/
    // The process-wide settings paths go back to the user's, not into the folder's remains.
    const auto settingsBack = qScopeGuard([] {
        // Runs on every way out of the test, including the early return of a failed ASSERT.
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    });
    // Made by hand so that the leftovers are already there when the first copy starts.
    QDir(dir.path()).mkdir("FILES");
    writeWholeFile(dir.path() + "/FILES/.velmora-1234.part", "an interrupted save");
    writeWholeFile(dir.path() + "/FILES/.velmora-1234.part.a1b2c3", "the archive library's own");
    writeWholeFile(dir.path() + "/FILES/r.vmz", "a record");
    {
        VelmoraForms first(dir.path());
        EXPECT_TRUE(first.started());
        // Its own leftovers are removed by the copy that holds the folder.
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/FILES/.velmora-1234.part"));
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/FILES/.velmora-1234.part.a1b2c3"));
        EXPECT_TRUE(QFileInfo::exists(dir.path() + "/FILES/r.vmz"));
        // Looks just like the leftovers above but belongs to a running copy. The second start must
        // be turned away before it gets to clearing such files.
        writeWholeFile(dir.path() + "/FILES/.velmora-5678.part", "the first copy's save");
        VelmoraForms second(dir.path());
        EXPECT_FALSE(second.started());
        EXPECT_FALSE(second.Form1);
        EXPECT_EQ(prompts->shown, QStringList{QStringLiteral(
                                      "Dravenot Velmora už v této složce běží. Druhou kopii nelze "
                                      "spustit, obě by pracovaly se stejnými soubory.")});
        EXPECT_TRUE(QFileInfo::exists(dir.path() + "/FILES/.velmora-5678.part"));
        // What a run keeps in TEMP/ beside the record: a file dialog's state, a print cut short.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        // The dialog is modal and blocks here in its own event loop. The timer queued beforehand
        // fires inside that loop and closes it; without it this call would not return.
        first.Form1->choosePictureFile();
        // Asserted so that the later check for an empty TEMP proves a removal and not merely that
        // nothing was ever written.
        ASSERT_TRUE(QFileInfo::exists(dir.path() + "/TEMP/.qt/QtProject.conf"));
        writeWholeFile(dir.path() + "/TEMP/.print-AbC123.pdf", "%PDF-1.4 half");
        first.Form1->SpeedButton5Click();
    }
    // The Hidden filter matters: both things put into TEMP above have names that start with a dot.
    EXPECT_EQ(QDir(dir.path() + "/TEMP")
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    // The folder holds what the program keeps there, and no file of the lock.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"cbar.ini", "colw.ini", "FILES", "TEMP", "winpos.ini"}));
    // A copy that died leaves a lock naming a process that is gone: the next start takes over.
    const pid_t child = fork();
    // The child leaves through _exit, which runs no destructors, so the lock is never given back
    // in an orderly way. Its exit status tells the parent whether it had the lock at all.
    if (child == 0) {
        ProgramFolderLock lock;
        _exit(lock.lock(dir.path()) == ProgramFolderLock::Result::Locked ? 0
                                                                         : 1); // dies holding it
    }
    int status = 0;
    // Waiting also reaps the child. Until then it would linger as a zombie and its process id
    // would still exist, so the lock would not yet name a process that is gone.
    waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    VelmoraForms next(dir.path());
    EXPECT_TRUE(next.started());
}

TEST_F(MainWindowTest, WithoutTheArchiveLibraryOnlyTheMessageIsShown)
{
    QTemporaryDir dir;
    EndProgramCatcher end;
    // Plain auto copies the function out of the reference that is returned, so the former check
    // survives the assignment on the next line.
    auto check = archiveLibraryCheck();
    archiveLibraryCheck() = [] { return false; };
    {
        VelmoraForms forms(dir.path());
        EXPECT_FALSE(forms.Form1->startedUp());
        EXPECT_FALSE(forms.AddForm);
    }
    // The check is process-wide, so it is put back before anything else is examined; no statement
    // in between returns early.
    archiveLibraryCheck() = check;
    EXPECT_EQ(prompts->shown,
              QStringList{QStringLiteral("Nebyla nalezena kihovna \"libzip\", která je potřeba pro "
                                         "spuštění Dravenot Velmora.\n\rStáhněte prosím Velmora "
                                         "znovu z " VELMORA_WEB_ADDRESS)});
    // The program ends once and with code 0, although the start was given up.
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(end.code, 0);
    // The library is checked before any folder is created, so a refused start leaves the directory
    // as it was.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/FILES"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/TEMP"));
}

TEST_F(MainWindowTest, AFolderThatCannotBeCreatedIsReportedAndTheWindowStays)
{
    QTemporaryDir dir;
    // A plain file of that name makes creating the folder fail without any change of permissions.
    writeWholeFile(dir.path() + "/FILES", "a file where the folder belongs");
    writeWholeFile(dir.path() + "/keep.txt", "not ours to delete");
    EndProgramCatcher end;
    {
        VelmoraForms forms(dir.path());
        EXPECT_TRUE(forms.Form1->startedUp());
        EXPECT_EQ(prompts->errors.size(), 1);
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/TEMP")); // the remaining steps did not run
        // The record commands are off although the start stopped before they were switched off.
        for (const char* item : {"Save1", "Pejmenovat1", "Delete1", "printSelected1", "Undo1"})
            EXPECT_FALSE(actionOf(*forms.Form1, item)->isEnabled()) << item;
        EXPECT_FALSE(forms.Form1->findChild<QWidget*>("Panel3")->isEnabled());

        // Nothing is listed, created or emptied outside the program folder: not even in the
        // current folder, which an empty record folder would stand for.
        const QString cwd = QDir::currentPath();
        // With the current folder moved here, a path built from an empty folder name would resolve
        // to this directory: the list would show "stray" and the new record would appear as
        // nový.vmz beside it.
        QDir::setCurrent(dir.path());
        writeWholeFile(dir.path() + "/stray.vmz", "");
        auto* records = forms.Form1->findChild<RecordList*>("List");
        records->reread();
        EXPECT_EQ(records->count(), 0);
        forms.AddForm->findChild<QLineEdit*>("Edit1")->setText("nový");
        forms.AddForm->CreateRecord();
        EXPECT_EQ(prompts->shown,
                  QStringList{QStringLiteral(
                      "Složka záznamů FILES nebyla vytvořena, záznam nelze přidat.")});
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/nový.vmz"));
        // The exit empties TEMP, which was never created in this run. keep.txt lies in the current
        // folder, so it would be lost if the clearing worked on an empty path.
        forms.Form1->SpeedButton5Click();
        // Left before the temporary directory is removed, as later tests share the process's
        // current folder.
        QDir::setCurrent(cwd);
    }
    EXPECT_EQ(end.calls, 1);
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/keep.txt"));
}

TEST_F(MainWindowTest, ListShowsRecordNamesInCollationOrder)
{
    for (const char* name : {"b", "A", "c d", "Smlouva č. 5", "čaj", "Zebra"})
        folder.addRecord(QString::fromUtf8(name));
    // Neither of these two is listed: one is hidden, the other has a different extension.
    writeWholeFile(folder.files() + ".hidden.vmz", "");
    writeWholeFile(folder.files() + "notes.txt", "");
    QFile::rename(folder.files() + "Zebra.vmz", folder.files() + "Zebra.VMZ");
    // A folder is no record; a link to a record file is one.
    QDir(folder.files()).mkdir("složka.vmz");
    QFile::link(folder.files() + "b.vmz", folder.files() + "odkaz.vmz");
    QFile::link(folder.files() + "složka.vmz", folder.files() + "odkaz na složku.vmz");

    // Seven names: the six records and the link to b.vmz. The order is alphabetical regardless of
    // case, with č after c, so "c d" comes before "čaj"; comparing character codes would put all
    // the capitals first and "čaj" last.
    EXPECT_EQ(listed(), (QStringList{"A", "b", "c d", "čaj", "odkaz", "Smlouva č. 5", "Zebra"}));
    EXPECT_EQ(list()->toolTip(), QStringLiteral("Celkem 7 záznamů."));
    list()->selectRow(2);
    EXPECT_EQ(list()->item(5)->text(), QStringLiteral("Smlouva č. 5"));

    // The store ignores letter case: Zebra.VMZ is the record Zebra and opens.
    list()->selectRow(6);
    folder.window().ListDblClick();
    EXPECT_EQ(openedName(), QStringLiteral("Zebra"));
    // The number in the title is the 1-based position in the list: row 6 is shown as (7).
    EXPECT_EQ(folder.window().windowTitle(), QStringLiteral("Dravenot Velmora - (7) Zebra"));
}

TEST_F(MainWindowTest, ListIgnoresCaseUnderTheCLocaleToo)
{
    for (const char* name : {"b", "A", "c", "B2"})
        folder.addRecord(QString::fromUtf8(name));
    // A default-constructed QLocale is the current default, so this keeps the one to return to.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    // Restored however the test ends.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
    const QStringList names = listed();
    // By character code the order would be A, B2, b, c. Here b comes before B2 because case is
    // ignored and the shorter name goes first.
    EXPECT_EQ(names, (QStringList{"A", "b", "B2", "c"}));
}

TEST_F(MainWindowTest, NavigationMovesTheSelectionAndOpens)
{
    fiveRecords();
    TForm1& w = folder.window();
    struct Row {
        const char* what;
        int selected; // 0-based, -1 for none
        void (TForm1::*command)();
        const char* opened; // empty: nothing opens
    };
    const Row rows[] = {
        {"next, none selected", -1, &TForm1::SpeedButton9Click, "r1"},
        {"next", 2, &TForm1::SpeedButton9Click, "r4"},
        {"next at the end", 4, &TForm1::SpeedButton9Click, ""},
        {"previous", 2, &TForm1::SpeedButton8Click, "r2"},
        {"previous at the start", 0, &TForm1::SpeedButton8Click, ""},
        {"previous, none selected", -1, &TForm1::SpeedButton8Click, ""},
        {"first", 3, &TForm1::first1Click, "r1"},
        {"last", -1, &TForm1::last1Click, "r5"},
    };
    // The spy tells whether this very command opened something. A record opened by an earlier row
    // stays open, so its name alone would hide a command that did nothing.
    QSignalSpy opened(w.findChild<RecordSession*>(), &RecordSession::recordNamed);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        opened.clear();
        // Selecting row -1 clears the selection.
        list()->selectRow(r.selected);
        (w.*r.command)();
        EXPECT_EQ(opened.isEmpty() ? QString() : openedName(), QString::fromUtf8(r.opened));
        if (*r.opened) {
            // selectedRow() counts from 0 and positionOf() from 1: after "next" from row 2, r4 is
            // row 3 and position 4. The selection has to follow the record that was opened.
            EXPECT_EQ(list()->selectedRow() + 1, list()->positionOf(QString::fromUtf8(r.opened)));
        }
    }

    // The selection, not the open record, decides where "next" goes.
    list()->selectRow(2);
    w.ListDblClick();
    // r3 is open while r1 is selected. Going on from the selection gives r2; going on from the
    // open record would give r4.
    list()->selectRow(0);
    w.SpeedButton9Click();
    EXPECT_EQ(openedName(), QStringLiteral("r2"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravenot Velmora - (2) r2"));
}

TEST_F(MainWindowTest, NavigationOnAnEmptyListDoesNothing)
{
    TForm1& w = folder.window();
    w.first1Click();
    w.last1Click();
    w.SpeedButton9Click();
    w.SpeedButton8Click();
    w.goTo1Click();
    EXPECT_FALSE(w.state().RecordLoaded);
    // Recorded as title, prompt and preset text, separated by bars. The box appears even for an
    // empty list, with 0 as both the maximum and the preset.
    EXPECT_EQ(prompts->inputs, QStringList{"Přejít na kartu číslo:|Maximálně: 0|0"});
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(MainWindowTest, GoToNumber)
{
    fiveRecords();
    TForm1& w = folder.window();
    struct Row {
        const char* typed; // nullptr: the box is cancelled
        int selected;
        const char* opened;
    };
    // Cancelling leaves the preset standing, which is the selected number: with row 3 selected it
    // is 4, so r4 opens; with nothing selected it is 0, and nothing opens. A number out of range
    // or text that is no number is passed over without a message, and "+2" counts as 2.
    const Row rows[] = {{"3", -1, "r3"},  {"9", -1, ""},      {"abc", -1, ""},  {"0", 1, ""},
                        {"+2", -1, "r2"}, {nullptr, 3, "r4"}, {nullptr, -1, ""}};
    QSignalSpy opened(w.findChild<RecordSession*>(), &RecordSession::recordNamed);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed ? r.typed : "cancel");
        opened.clear();
        list()->selectRow(r.selected);
        prompts->inputs.clear();
        // With nothing queued the scripted box behaves as cancelled.
        if (r.typed)
            prompts->typed = {QString::fromUtf8(r.typed)};
        w.goTo1Click();
        EXPECT_EQ(
            prompts->inputs,
            QStringList{
                QStringLiteral("Přejít na kartu číslo:|Maximálně: 5|%1").arg(r.selected + 1)});
        EXPECT_EQ(opened.isEmpty() ? QString() : openedName(), QString::fromUtf8(r.opened));
    }
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_TRUE(prompts->errors.isEmpty());
}

TEST_F(MainWindowTest, OpenEditSaveRoundTrip)
{
    // Chosen for the awkward cases: a value that itself contains an equals sign, a line with none,
    // letters outside ASCII, and a member that the editor does not know.
    folder.addRecord("Jan", {"Jméno=Jan", "Poznámka=a=b", "bez rovnítka"}, "první\nduhá",
                     {{"Jan.doc", "an extra member"}});
    TForm1& w = folder.window();
    list()->selectRow(0);
    w.ListDblClick();

    EXPECT_TRUE(w.state().RecordLoaded);
    EXPECT_FALSE(w.state().RecordModified);
    EXPECT_FALSE(w.findChild<QWidget*>("Panel7")->isHidden());
    EXPECT_TRUE(w.findChild<QMenu*>("Edit1")->isEnabled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravenot Velmora - (1) Jan"));
    EXPECT_EQ(table()->lineModel()->lines(),
              (QStringList{"Jméno=Jan", "Poznámka=a=b", "bez rovnítka"}));
    // Column 1 is the value. The line is split at its first equals sign, so "Poznámka=a=b" gives
    // "a=b".
    EXPECT_EQ(table()->model()->data(table()->model()->index(1, 1)).toString(),
              QStringLiteral("a=b"));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("první\nduhá"));
    EXPECT_EQ(w.findChild<PictureView*>("Image1")->image().size(),
              QSize(320, 240)); // the placeholder

    table()->model()->setData(table()->model()->index(0, 1), QStringLiteral("Jana"));
    memo()->setPlainText(QStringLiteral("první\ndruhá"));
    EXPECT_TRUE(w.state().RecordModified);
    w.SpeedButton3Click();
    EXPECT_FALSE(w.state().RecordModified);

    const Members saved = readZipWithPython(folder.files() + "Jan.vmz");
    ASSERT_EQ(saved.size(), 2); // the extra member is dropped
    EXPECT_EQ(saved[0].first, QStringLiteral("Jan.tbl"));
    // Files are stored in code page 1250 with CR LF line ends. Every table line is terminated, the
    // last one too, whereas the text below has line ends only between its lines.
    EXPECT_EQ(saved[0].second, cp1250("Jméno=Jana\r\nPoznámka=a=b\r\nbez rovnítka\r\n"));
    EXPECT_EQ(saved[1].first, QStringLiteral("Jan.txt"));
    EXPECT_EQ(saved[1].second, cp1250("první\r\ndruhá"));
    // A second opinion on the archive: unzip tests each member's checksum and exits with 0 when
    // all is well.
    EXPECT_EQ(runProcess("unzip", {"-tq", folder.files() + "Jan.vmz"}), 0);
}

TEST_F(MainWindowTest, ArchiveWithoutMembersOpensEmpty)
{
    // An archive with no member at all is a valid record: it opens with an empty table and an
    // empty text, and opening it does not count as a change.
    ArchiveWriter writer;
    writer.SetPackingLevel(3);
    writer.WriteArchiveFile(folder.files() + "Nový.vmz");
    TForm1& w = folder.window();
    list()->selectRow(0);
    w.ListDblClick();
    EXPECT_TRUE(w.state().RecordLoaded);
    EXPECT_FALSE(w.state().RecordModified);
    EXPECT_TRUE(table()->lineModel()->lines().isEmpty());
    EXPECT_TRUE(memo()->toPlainText().isEmpty());
    EXPECT_EQ(readWholeFile(folder.temp() + "Nový.tbl"), QByteArray());
    EXPECT_EQ(readWholeFile(folder.temp() + "Nový.txt"), QByteArray());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravenot Velmora - (1) Nový"));
}

TEST_F(MainWindowTest, LeavingAModifiedRecordOffersToSave)
{
    folder.addRecord("a", {"x=1"});
    folder.addRecord("b", {"y=2"});
    TForm1& w = folder.window();
    struct Row {
        const char* what;
        bool autoSave;
        QList<bool> answers;
        QStringList questions;
        bool saved;
    };
    const Row rows[] = {
        {"AutoSave saves silently", true, {}, {}, true},
        {"No loses the changes", false, {false}, {"Uložit změny v \"a\" ?"}, false},
        {"Yes saves", false, {true}, {"Uložit změny v \"a\" ?"}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Writes the archive afresh, because the row before may have saved "changed" into it. b is
        // open and unmodified by now, so opening a again raises no question.
        folder.addRecord("a", {"x=1"});
        setAutoSave(w, r.autoSave);
        list()->selectRow(0);
        w.ListDblClick();
        table()->model()->setData(table()->model()->index(0, 1), QStringLiteral("changed"));
        // Cleared after a is open, so that what is compared below was asked on leaving it.
        prompts->questions.clear();
        prompts->answers = r.answers;
        list()->selectRow(1);
        w.ListDblClick();
        EXPECT_EQ(prompts->questions, r.questions);
        EXPECT_EQ(openedName(), QStringLiteral("b"));
        EXPECT_EQ(readZipWithPython(folder.files() + "a.vmz")[0].second,
                  QByteArray(r.saved ? "x=changed\r\n" : "x=1\r\n"));
    }
}

TEST_F(MainWindowTest, ReopeningTheModifiedRecordAsksAndReloads)
{
    folder.addRecord("a", {"x=1"});
    TForm1& w = folder.window();
    setAutoSave(w, false);
    list()->selectRow(0);
    w.ListDblClick();
    memo()->setPlainText("unsaved");
    prompts->answers = {false};
    // Opening the record that is already open is not skipped: it asks like leaving for another one
    // and then reads the archive again, which holds no text.
    w.ListDblClick();
    EXPECT_EQ(prompts->questions, QStringList{"Uložit změny v \"a\" ?"});
    EXPECT_EQ(memo()->toPlainText(), QString());
    EXPECT_FALSE(w.state().RecordModified);
}

TEST_F(MainWindowTest, UndoReloadsTheLastSavedState)
{
    folder.addRecord("a", {"x=1"}, "text");
    folder.addRecord("b");
    TForm1& w = folder.window();
    list()->selectRow(0);
    w.ListDblClick();
    memo()->setPlainText("changed");
    list()->selectRow(1); // selected, not opened
    // Undo goes by the open record and not by the selected row. It asks nothing, since dropping
    // the changes is what it is for.
    w.Undo1Click();
    EXPECT_TRUE(prompts->questions.isEmpty());
    EXPECT_EQ(openedName(), QStringLiteral("a"));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("text"));
    EXPECT_FALSE(w.state().RecordModified);
}

TEST_F(MainWindowTest, ScrollingTheTableMarksTheRecordModified)
{
    QStringList lines;
    // Enough lines to exceed the table's height. A scroll bar limits a value to its range, so with
    // a short table setValue(10) would change nothing and emit no signal.
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("řádek %1=hodnota").arg(i);
    folder.addRecord("long", lines);
    TForm1& w = folder.window();
    w.show();
    list()->selectRow(0);
    w.ListDblClick();
    // Filling the table must not count as scrolling, or every record would be modified as soon as
    // it opened.
    EXPECT_FALSE(w.state().RecordModified);
    table()->verticalScrollBar()->setValue(10);
    EXPECT_TRUE(w.state().RecordModified);
}

TEST_F(MainWindowTest, MissingArchiveIsReportedOnOpenAndSave)
{
    folder.addRecord("a", {"x=1"});
    folder.addRecord("b");
    TForm1& w = folder.window();
    list()->selectRow(0);
    w.ListDblClick();
    // Deleted while the list still shows it, so the row can be selected but there is no archive
    // behind it.
    QFile::remove(folder.files() + "b.vmz");
    list()->selectRow(1);
    w.ListDblClick();
    const QString missing = QDir::toNativeSeparators(folder.files() + "b.vmz");
    EXPECT_EQ(prompts->shown, QStringList{"(L) Záznam nenalezen - " + missing});
    // The open record stays whole and is saved where it belongs.
    EXPECT_EQ(w.state().CurrentRecordName, QStringLiteral("a"));
    memo()->setPlainText("a's text");
    actionOf(w, "Save1")->trigger();
    // Still the one message from the failed opening: saving a went through without another.
    EXPECT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(readZipWithPython(folder.files() + "a.vmz")[1].second, QByteArray("a's text"));

    // Its own archive gone, the save asks; going back to editing is told as before.
    QFile::remove(folder.files() + "a.vmz");
    actionOf(w, "Save1")->trigger();
    EXPECT_EQ(prompts->choices.size(), 1);
    // The messages differ by their prefix: (L) when opening fails, (S) when saving does.
    EXPECT_EQ(prompts->shown.last(),
              "(S) Záznam nenalezen - " + QDir::toNativeSeparators(folder.files() + "a.vmz"));
    // The save that was given up must not have created the archive anew.
    EXPECT_FALSE(QFileInfo::exists(folder.files() + "a.vmz"));
}

TEST_F(MainWindowTest, FailedOpeningClosesTheEditor)
{
    folder.addRecord("a", {"x=1"}, "a's text");
    writeWholeFile(folder.files() + "broken.vmz", "not a zip at all");
    EndProgramCatcher end;
    TForm1& w = folder.window();
    list()->selectRow(0);
    w.ListDblClick();
    memo()->setPlainText("a's unsaved text");
    setAutoSave(w, false);
    // Answers the question about a's unsaved text, which comes before the broken record is tried.
    prompts->answers = {false};
    list()->selectRow(0);
    actionOf(w, "next1")->trigger(); // through the window's error boundary

    EXPECT_EQ(prompts->errors, QStringList{"broken.vmz: Soubor není archiv ZIP"});
    EXPECT_FALSE(w.state().RecordLoaded);
    EXPECT_TRUE(w.findChild<QWidget*>("Panel7")->isHidden());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravenot Velmora"));
    w.SpeedButton3Click(); // nothing may be written into the broken record
    EXPECT_EQ(readWholeFile(folder.files() + "broken.vmz"), QByteArray("not a zip at all"));
    w.SpeedButton5Click();
    // The one question is the one about a. The failed opening left no record loaded, so neither
    // the save nor the exit has anything to ask about.
    EXPECT_EQ(prompts->questions.size(), 1);
}

TEST_F(MainWindowTest, ExitRoutine)
{
    folder.addRecord("a", {"x=1"});
    EndProgramCatcher end;
    TForm1& w = folder.window();
    writeWholeFile(folder.temp() + "left-over.tbl", "x");

    // The catcher keeps the process alive, so the same window can go through the exit twice; its
    // count of calls adds up over both.
    w.SpeedButton5Click(); // no record opened: no question
    EXPECT_TRUE(prompts->questions.isEmpty());
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(end.code, 0);
    EXPECT_FALSE(QFileInfo::exists(folder.temp() + "left-over.tbl"));

    setAutoSave(w, false);
    list()->selectRow(0);
    w.ListDblClick();
    memo()->setPlainText("unsaved");
    prompts->answers = {false};
    w.close(); // closing the window runs the same routine
    EXPECT_EQ(prompts->questions, QStringList{"Uložit změny v \"a\" ?"});
    EXPECT_EQ(end.calls, 2);
    // TEMP is cleared after an exit that throws changes away, too.
    EXPECT_TRUE(QDir(folder.temp()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(readZipWithPython(folder.files() + "a.vmz")[1].second, QByteArray());
}

TEST_F(MainWindowTest, ToolBarBandsAndListPanel)
{
    TForm1& w = folder.window();
    w.show();
    auto* bar = w.findChild<ControlBar*>("CBar");
    QStringList order;
    QList<int> lefts;
    for (QWidget* band : bar->bands()) {
        order << band->objectName();
        lefts << band->x();
    }
    EXPECT_EQ(order, (QStringList{"Panel2", "Panel4", "Panel6", "Panel3", "Panel5", "Panel1"}));
    EXPECT_EQ(lefts, (QList<int>{11, 182, 395, 563, 629, 728}));
    EXPECT_EQ(w.findChild<QWidget*>("Panel3")->width(), 25 + 25 + 4 + ControlBar::GripWidth);
    // At their designed left edges the bands neither overlap nor leave the window.
    expectBandsInRow(*bar);

    // Dragged by its grip, a band moves sideways and stops at its neighbours.
    QWidget* panel4 = bar->bands()[1];
    // The press lands on the grip at the band's left end. Moving from x = 3 to x = 4 shifts the
    // band by one pixel, from 182 to 183. The release is given relative to the band, which has
    // moved by then, and must not shift it again.
    QTest::mousePress(panel4, Qt::LeftButton, {}, QPoint(3, 10));
    QTest::mouseMove(panel4, QPoint(4, 10));
    QTest::mouseRelease(panel4, Qt::LeftButton, {}, QPoint(4, 10));
    EXPECT_EQ(panel4->x(), 183);
    // Asked to go to 0, the band stops right behind its left neighbour. Asked for 500 further
    // down, it stops with its right edge against the next band instead of jumping over it.
    bar->moveBand(panel4, 0);
    EXPECT_EQ(panel4->x(), bar->bands()[0]->geometry().right() + 1);
    bar->moveBand(panel4, 500);
    EXPECT_EQ(panel4->geometry().right() + 1, bar->bands()[2]->x());
    EXPECT_EQ(panel4->y(), 2);

    // The same width as the second row of the ListPanel test at the end, here applied to the real
    // widgets: SpeedButton9 takes the "next" place and SpeedButton8 the "previous" one.
    w.Panel9CanResize(151, 470);
    EXPECT_EQ(list()->width(), 149);
    EXPECT_EQ(w.findChild<QWidget*>("SpeedButton9")->x(), 76);
    EXPECT_EQ(w.findChild<QWidget*>("SpeedButton8")->width(), 73);

    // Under Splitter1 only the bottom area collapses.
    auto* splitter1 = w.findChild<QSplitter*>("Splitter1");
    EXPECT_FALSE(splitter1->isCollapsible(0));
    EXPECT_TRUE(splitter1->isCollapsible(1));
}

TEST_F(MainWindowTest, ListKeys)
{
    folder.addRecord("a");
    folder.addRecord("b");
    TForm1& w = folder.window();
    list()->selectRow(1);
    QTest::keyClick(list(), Qt::Key_Delete); // before any record was opened: nothing
    EXPECT_TRUE(QFileInfo::exists(folder.files() + "b.vmz"));
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(openedName(), QStringLiteral("b"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravenot Velmora - (2) b"));

    // Enter held down opens the record once: its repeats ask nothing.
    setAutoSave(w, false);
    makeAnEdit(w);
    for (int i = 0; i < 5; ++i) {
        // The last argument marks the event as an auto-repeat. A held key sends such releases
        // again and again, and the list must pass over them.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(list(), &repeat);
    }
    EXPECT_TRUE(prompts->questions.isEmpty());
    // A real press and release, with the edit still unsaved, so opening the record again asks
    // exactly once.
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(prompts->questions.size(), 1);

    // A release whose press went elsewhere (to a message box that Enter closed) does nothing.
    QWidget messageBox;
    makeAnEdit(w); // an opening would ask
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Delete}) {
        // The press goes to another widget and the release to the list, so the list has to
        // remember whether it saw the press itself.
        QTest::keyPress(&messageBox, key);
        QTest::keyRelease(list(), key);
        ASSERT_EQ(prompts->questions.size(), 1) << key; // (Delete would wait in its dialog)
    }
    EXPECT_TRUE(QFileInfo::exists(folder.files() + "b.vmz"));
}

TEST_F(MainWindowTest, DoubleClickingTheListOpensTheSelectedRecord)
{
    folder.addRecord(" "); // a blank name is a name like any other
    folder.addRecord("b");
    TForm1& w = folder.window();
    w.show();
    // The selected row is what opens, although the double click hits no item: the two records
    // leave the lower end of the list empty.
    list()->selectRow(0);
    // Below the items, on the list's empty area.
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {},
                       QPoint(5, list()->viewport()->height() - 5));
    EXPECT_EQ(openedName(), QStringLiteral(" "));
    // Two spaces at the end: the separator after the number and the name itself.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravenot Velmora - (1)  "));
}

// Needs neither a window nor the fixture, since the layout is computed from plain numbers.
TEST(ListPanel, ChildrenFollowTheNewSize)
{
    struct Row {
        int width;
        int listWidth, buttonWidth, nextLeft;
    };
    // Both rows fit halves rounded down: 204 gives 102, so buttons of 100 and "next" at 103; 151
    // gives 75, so 73 and 76. The list is 2 narrower than the panel. The buttons are 23 high and
    // sit at the bottom, at 470 - 23 = 447.
    for (const Row& r : {Row{204, 202, 100, 103}, Row{151, 149, 73, 76}}) {
        const ListPanelLayout layout = listPanelLayout(r.width, 470, 0, 23);
        EXPECT_EQ(layout.list, QRect(1, 0, r.listWidth, 470 - 23 - 2));
        EXPECT_EQ(layout.previous, QRect(0, 447, r.buttonWidth, 23));
        EXPECT_EQ(layout.next, QRect(r.nextLeft, 447, r.buttonWidth, 23));
    }
}

} // namespace
