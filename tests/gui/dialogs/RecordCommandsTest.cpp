/*
 * Drives the create, rename and delete commands of a record window through its own forms, then
 * compares the visible list, the archives on disk, the window state and the recorded prompts. A
 * command that opens a dialog does not return until that dialog closes, so a test first queues the
 * user's part with a zero-delay timer and then calls the command. The queued code has to close the
 * dialog, or the test hangs. Text prompts are answered from a list filled beforehand, and messages
 * pile up in a list that a test clears before it expects exactly one.
 */
#include "VelmoraForms.h"
#include "dialogs/AddForm.h"
#include "dialogs/DelForm.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ValueListEditor.h"
#include "record/RecordStore.h"
#include "record/SafeFile.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so records, prompts and window state do not carry
// over from one test to the next.
class RecordCommandsTest : public testing::Test {
protected:
    TForm1& w() { return folder.window(); }
    // Looked up by object name. findChild gives null when no child has that name and type, and the
    // callers use the result unchecked.
    RecordList* list() { return w().findChild<RecordList*>("List"); }
    QPlainTextEdit* memo() { return w().findChild<QPlainTextEdit*>("Memo1"); }
    TAddForm& addForm() { return *folder.forms().AddForm; }
    TDelForm& delForm() { return *folder.forms().DelForm; }
    // Names come in display order, so comparing the result also checks the sorting.
    QStringList listed()
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names << list()->item(i)->text();
        return names;
    }
    void open(const QString& name)
    {
        // Rows count from 0 while positionOf counts from 1, hence the subtraction.
        list()->selectRow(list()->positionOf(name) - 1);
        w().ListDblClick();
        // A failed ASSERT leaves only this helper; the calling test runs on, with the wrong record
        // open or none.
        ASSERT_EQ(w().state().CurrentRecordName, name);
    }
    // Runs the new-record command and, while its dialog is up, types name and presses a key.
    void createThroughDialog(const QString& name, Qt::Key key)
    {
        // Queued before Add1Click, because the timer can fire only once the dialog's event loop
        // runs. Capturing the parameters by reference works as this function is still waiting in
        // Add1Click at that point.
        QTimer::singleShot(0, [&] {
            auto* edit = addForm().findChild<QLineEdit*>("Edit1");
            EXPECT_TRUE(addForm().isVisible());
            edit->setText(name);
            QTest::keyClick(edit, key);
            leftOpen = addForm().isVisible();
            // After a refused name the dialog is still up, and Add1Click would not return without
            // this.
            if (leftOpen)
                addForm().reject();
        });
        w().Add1Click();
    }

    // Declared before folder, so the scripted prompts exist before the folder is set up and
    // outlast its teardown.
    ScriptedPromptsScope prompts;
    ProgramFolder folder;
    bool leftOpen = false; // the new-record dialog after the key
};

TEST_F(RecordCommandsTest, CreateRecordRefusesBadNames)
{
    folder.addRecord("Jan");
    struct Row {
        const char* name;
        const char* message;
    };
    const Row rows[] = {
        {"a?b", "Název nesmí obsahovat / * \\ : \" < >  ? | "},
        {"x/y", "Název nesmí obsahovat / * \\ : \" < >  ? | "},
        {"", "Zadejte název záznamu!"},
        {"JAN", "Záznam: \"JAN\" již existuje!"},
    };
    for (const Row& r : rows) {
        // Messages accumulate over the rows, and the check below expects exactly one.
        prompts->shown.clear();
        // The row "JAN" collides with the existing "Jan": names are compared without regard to
        // case, and the message repeats the spelling that was typed.
        createThroughDialog(QString::fromUtf8(r.name), Qt::Key_Return);
        EXPECT_EQ(prompts->shown, QStringList{QString::fromUtf8(r.message)});
        EXPECT_TRUE(leftOpen) << "a refused name can be corrected";
    }
    EXPECT_EQ(listed(), QStringList{"Jan"});
}

TEST_F(RecordCommandsTest, CreatedRecordIsAnEmptyZipInTheList)
{
    folder.addRecord("a", {"x=1"});
    open("a");
    memo()->setPlainText("unsaved");
    // Key_Enter is the keypad key; the other tests confirm with Key_Return, so both are covered.
    createThroughDialog(QStringLiteral("Nový záznam č. 2"), Qt::Key_Enter);
    EXPECT_FALSE(leftOpen);

    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(listed(), (QStringList{"a", "Nový záznam č. 2"}));
    const QString path = folder.files() + "Nový záznam č. 2.vmz";
    // A zip without members consists of just its end-of-central-directory record, which is 22
    // bytes long.
    EXPECT_EQ(QFileInfo(path).size(), 22);
    EXPECT_TRUE(readZipWithPython(path).isEmpty());
    // The open record stays open, changes and flag untouched.
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("a"));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("unsaved"));
    EXPECT_TRUE(w().state().RecordModified);
}

// After each command the list is the folder as a fresh reading shows it, also with what another
// program added, removed or renamed there meanwhile.
TEST_F(RecordCommandsTest, TheListAfterEachCommandIsTheFolderAsAFreshReadingHasIt)
{
    for (const char* name : {"Anna", "Bob", "Cyril", "čáp"})
        folder.addRecord(QString::fromUtf8(name));
    // Reads the folder directly through RecordStore, independent of what the window's list holds.
    auto fresh = [&] {
        QStringList names;
        for (const RecordStore::Entry& entry : RecordStore::listRecords(folder.files()))
            names << entry.name;
        return names;
    };
    struct Step {
        const char* command;
        // meanwhile changes the folder behind the window's back, then run issues the command that
        // has to pick the change up.
        std::function<void()> meanwhile, run;
        QString selected; // the selected record afterwards; none when empty
    };
    // The steps build on each other and must keep this order. Anna is opened in the second step
    // and becomes Žaneta, which is then the open record that the third step deletes.
    const Step steps[] = {
        {"new",
         [&] { folder.addRecord("Dana"); },
         [&] { createThroughDialog(QStringLiteral("Čeněk"), Qt::Key_Return); },
         {}},
        {"rename",
         [&] {
             open("Anna");
             QFile::remove(folder.files() + "Bob.vmz");
         },
         [&] {
             prompts->typed = {QStringLiteral("Žaneta")};
             w().Pejmenovat1Click();
         },
         QStringLiteral("Žaneta")},
        {"delete",
         [&] {
             QFile::rename(folder.files() + "Cyril.vmz", folder.files() + "cyril 2.vmz");
             folder.addRecord("CHATA");
         },
         [&] {
             QTimer::singleShot(0, [&] { QTest::keyClick(&delForm(), Qt::Key_Return); });
             w().SpeedButton6Click();
         },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        step.meanwhile();
        step.run();
        EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->shown.join(u'|').toStdString();
        EXPECT_EQ(listed(), fresh());
        const int selected = list()->selectedRow();
        // No selection is mapped to an empty string, which matches the steps that leave selected
        // empty.
        EXPECT_EQ(selected < 0 ? QString() : listed().value(selected), step.selected);
        EXPECT_EQ(list()->toolTip(), QStringLiteral("Celkem %1 záznamů.").arg(list()->count()));
    }
    QStringList left = listed();
    // sort() orders by character code, so capitals precede small letters and accented ones come
    // last. Of the four starting names, Anna was renamed and deleted, Bob removed, Cyril became
    // "cyril 2" and čáp stayed; Dana, Čeněk and CHATA were added.
    left.sort();
    EXPECT_EQ(left, (QStringList{"CHATA", "Dana", "cyril 2", "Čeněk", "čáp"}));
}

TEST_F(RecordCommandsTest, WelcomeLinkOpensTheNewRecordDialog)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = addForm().isVisible();
        // Closing the dialog is what lets mouseClick return.
        addForm().reject();
    });
    QTest::mouseClick(w().findChild<QLabel*>("Label9"), Qt::LeftButton);
    EXPECT_TRUE(shown);
}

TEST_F(RecordCommandsTest, EscClosesTheNewRecordDialog)
{
    // The name itself is acceptable, so only the Esc key keeps the file from being created.
    createThroughDialog(QStringLiteral("never"), Qt::Key_Escape);
    EXPECT_FALSE(QFileInfo::exists(folder.files() + "never.vmz"));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(RecordCommandsTest, DeletingTheOpenRecord)
{
    folder.addRecord("a");
    folder.addRecord("b");
    EndProgramCatcher end;
    open("a");
    memo()->setPlainText("changed");
    // With auto-save off, the changed text is still unsaved when the record is deleted; the check
    // for questions at the end depends on that.
    setAutoSave(w(), false);
    list()->selectRow(1); // the selection does not matter
    QTimer::singleShot(0, [&] {
        // Row 1 is "b", yet the dialog names "a": the command acts on the open record.
        EXPECT_EQ(delForm().findChild<QLabel*>("Label1")->text(), QStringLiteral("a"));
        // Spoken with the answer that has the focus.
        QAccessibleInterface* yes =
            QAccessible::queryAccessibleInterface(delForm().findChild<QWidget*>("SpeedButton3"));
        EXPECT_EQ(yes->text(QAccessible::Description),
                  QStringLiteral("Opravdu chcete odstranit: a"));
        QTest::keyClick(&delForm(), Qt::Key_Return);
    });
    w().SpeedButton6Click();

    EXPECT_FALSE(QFileInfo::exists(folder.files() + "a.vmz"));
    EXPECT_EQ(listed(), QStringList{"b"});
    EXPECT_FALSE(w().state().RecordLoaded);
    EXPECT_TRUE(w().findChild<QWidget*>("Panel7")->isHidden());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Dravenot Velmora"));
    // Opening another record and the command after it both run after the deletion, so a question
    // left over from "a" would show up in the list checked below.
    open("b");
    w().SpeedButton5Click();
    EXPECT_TRUE(prompts->questions.isEmpty()); // nothing is asked about the deleted record
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(RecordCommandsTest, DeletingARecordThatVanished)
{
    folder.addRecord("a");
    open("a");
    QFile::remove(folder.files() + "a.vmz");
    QTimer::singleShot(0, [&] {
        delForm().findChild<QPushButton*>("SpeedButton3")->click();
        EXPECT_TRUE(delForm().isVisible()); // stays open
        // The failed deletion leaves the dialog up, so it has to be dismissed here for
        // SpeedButton6Click to return.
        delForm().findChild<QPushButton*>("SpeedButton1")->click();
    });
    w().SpeedButton6Click();
    EXPECT_EQ(prompts->shown,
              QStringList{QStringLiteral("Chyba: záznam \"%1\" neexistuje.")
                              .arg(QDir::toNativeSeparators(folder.files() + "a.vmz"))});
    // A failed deletion does not unload the record, even though its file is gone.
    EXPECT_TRUE(w().state().RecordLoaded);
}

TEST_F(RecordCommandsTest, RenameMovesTheArchiveAndItsMembers)
{
    folder.addRecord("old", {"x=1"}, "text", {{"old1.bmp", resourceBytes(":/NSELECT.bmp")}});
    folder.addRecord("other");
    open("old");
    memo()->setPlainText("unsaved text");
    list()->selectRow(1); // another record selected, not opened
    prompts->typed = {QStringLiteral("Nové jméno")};
    w().Pejmenovat1Click();

    EXPECT_TRUE(prompts->shown.isEmpty());
    // The last part is the name of the open record, not "other", which is the selected row.
    EXPECT_EQ(prompts->inputs, QStringList{"Přejmenovat|Prosím napište nový název|old"});
    EXPECT_FALSE(QFileInfo::exists(folder.files() + "old.vmz"));
    EXPECT_TRUE(QFileInfo::exists(folder.files() + "other.vmz"));
    const Members members = readZipWithPython(folder.files() + "Nové jméno.vmz");
    ASSERT_EQ(members.size(), 3);
    // Members carry the record's name as a prefix, so they are renamed with the archive and keep
    // what follows it: old1.bmp becomes "Nové jméno1.bmp".
    EXPECT_EQ(members[0].first, QStringLiteral("Nové jméno.tbl"));
    EXPECT_EQ(members[1].first, QStringLiteral("Nové jméno.txt"));
    // Renaming also writes the pending text, which is why the modified flag is clear at the end.
    EXPECT_EQ(members[1].second, QByteArray("unsaved text"));
    EXPECT_EQ(members[2].first, QStringLiteral("Nové jméno1.bmp"));
    EXPECT_EQ(listed(), (QStringList{"Nové jméno", "other"}));
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("Nové jméno"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Dravenot Velmora - (1) Nové jméno"));
    EXPECT_FALSE(w().state().RecordModified);
}

TEST_F(RecordCommandsTest, RenameRefusals)
{
    folder.addRecord("Alfa");
    folder.addRecord("beta");
    open("beta");
    struct Row {
        QStringList typed; // empty: Cancel
        const char* message;
    };
    // An empty list means Cancel, while a list holding one empty string means confirming a blank
    // name; the two give different messages. "ALFA" clashes with "Alfa" because case is ignored
    // here too.
    const Row rows[] = {
        {{}, "Záznam \"beta\" již existuje!"},
        {{"ALFA"}, "Záznam \"ALFA\" již existuje!"},
        {{"a:b"}, "Název nesmí obsahovat / * \\ : \" < >  ? | "},
        {{""}, "Zadejte název záznamu!"},
    };
    for (const Row& r : rows) {
        prompts->shown.clear();
        prompts->typed = r.typed;
        actionOf(w(), "Pejmenovat1")->trigger(); // through the window's command boundary
        EXPECT_EQ(prompts->shown, QStringList{QString::fromUtf8(r.message)});
    }
    // Checked once after the loop: no refusal may have changed the list or the open record.
    EXPECT_EQ(listed(), (QStringList{"Alfa", "beta"}));
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("beta"));
}

} // namespace
