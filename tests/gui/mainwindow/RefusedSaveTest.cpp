// A save that is refused ends the command that asked for it: the record stays open with its edit,
// whatever way the user tried to leave i
#include "VelmoraForms.h"
#include "dialogs/FindForm.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/RecordTextEdit.h"
#include "mainwindow/TForm1.h"
#include "record/RecordWorkspace.h"
#include "record/SafeFile.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Eight characters, each a single byte in Windows-1250: more than the four bytes that the text at
// the limit leaves free.
const QString Typed = QStringLiteral(" dopsáno");

// Lines of text with the given ending, size bytes in all.
QByteArray textOfSize(qint64 size, const QByteArray& lineEnd)
{
    // Plain ASCII, so bytes and characters count the same. For size 100 and CR LF, two lines of 34
    // bytes make 68, a third would reach 102, and 32 letters x fill the rest.
    const QByteArray line = QByteArray("Slovo za slovem, veta za vetou. ");
    QByteArray text;
    text.reserve(size);
    while (text.size() + line.size() + lineEnd.size() <= size)
        text += line + lineEnd;
    text += QByteArray(size - text.size(), 'x');
    return text;
}

// Keeps the archive and the title as they were after opening, so that a refused save can be shown
// to have changed neither.
class RefusedSaveTest : public testing::Test {
protected:
    // Record A with a text of textBytes and record B; the window shown with A open.
    void start(const QByteArray& textBytes)
    {
        // Replaces the folder together with its window, so a test may call start once for each
        // case.
        folder = std::make_unique<ProgramFolder>();
        // Python writes this archive so that the text keeps its exact bytes and line ends,
        // whatever the program would make of them.
        writeZipWithPython(folder->files() + "A.vmz",
                           {{"A.tbl", "Jméno=A\r\n"}, {"A.txt", textBytes}});
        folder->addRecord("B", {"b=2"}, "text B");
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        list()->selectRow(0);
        actionOf(w(), "first1")->trigger();
        ASSERT_EQ(w().state().CurrentRecordName, QStringLiteral("A"));
        archiveBefore = readWholeFile(folder->files() + "A.vmz");
        titleBefore = w().windowTitle();
    }
    // Types at the end of the text, as a user does.
    void typeAtTheEnd()
    {
        memo()->setFocus();
        memo()->moveCursor(QTextCursor::End); // Ctrl+End goes to the last record
        for (QChar ch : Typed)
            QTest::sendKeyEvent(QTest::Click, memo(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QApplication::processEvents();
        ASSERT_TRUE(w().state().RecordModified);
    }
    // A is still open, with the edit in the editor, and its archive as it was.
    void expectAStaysOpenWithTheEdit(const QString& shownText, bool edited = true)
    {
        EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("A"));
        EXPECT_TRUE(w().state().RecordLoaded);
        EXPECT_EQ(w().state().RecordModified, edited);
        EXPECT_EQ(w().windowTitle(), titleBefore);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, about two
        // megabytes each, on failure. The last 40 characters are enough to show whether the edit
        // is there.
        EXPECT_TRUE(memo()->recordText() == shownText)
            << memo()->recordText().right(40).toStdString();
        EXPECT_TRUE(readWholeFile(folder->files() + "A.vmz") == archiveBefore);
        EXPECT_TRUE(QFileInfo::exists(folder->temp() + "A.txt"));
        // Exactly one message: the refusal must not be repeated by a second attempt to save within
        // the same command.
        ASSERT_EQ(prompts->shown.size(), 1) << prompts->shown.join("\n").toStdString();
        EXPECT_TRUE(prompts->shown[0].startsWith(QStringLiteral("Text záznamu by po uložení měl")))
            << prompts->shown[0].toStdString();
        EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join("\n").toStdString();
    }
    TForm1& w() { return folder->window(); }
    RecordList* list() { return w().findChild<RecordList*>("List"); }
    RecordTextEdit* memo() { return w().findChild<RecordTextEdit*>("Memo1"); }

    std::unique_ptr<ProgramFolder> folder;
    ScriptedPromptsScope prompts;
    EndProgramCatcher end;
    QByteArray archiveBefore;
    QString titleBefore;
};

TEST_F(RefusedSaveTest, ARecordAtTheLimitIsNeverLeftWithItsEditUnsaved)
{
    // One way of leaving the open record, run with a save that is bound to be refused.
    struct Route {
        const char* name;
        std::function<void()> leave;
        int selected = 0; // the row the list shows selected afterwards: the open record's
    };
    const Route routes[] = {
        {"Ctrl+PgDn", [this] { QTest::keyClick(memo(), Qt::Key_PageDown, Qt::ControlModifier); }},
        {"Enter on the next record in the list",
         [this] {
             list()->selectRow(1);
             list()->setFocus();
             QTest::keyClick(list(), Qt::Key_Return);
         },
         1}, // where the user put it
        {"Přejít na kartu 2",
         [this] {
             prompts->typed = {QStringLiteral("2")};
             actionOf(w(), "goTo1")->trigger();
         }},
        {"a search result",
         [this] {
             TFindForm& find = *folder->forms().FindForm;
             find.SearchRecords(QStringLiteral("text B"));
             find.results()->setCurrentRow(0);
             find.lBoxDblClick();
         }},
        {"Konec", [this] { actionOf(w(), "exit1")->trigger(); }},
        {"closing the window", [this] { w().close(); }},
    };
    // Four bytes below the limit, so the record opens normally and the eight typed bytes take it
    // over.
    const QByteArray text = textOfSize(RecordWorkspace::MaxTextMemberSize - 4, "\r\n");
    // The editor works with LF alone, so the expected text loses the CR that the archive holds.
    const QString shownText = QString::fromLatin1(text).replace("\r\n", "\n") + Typed;
    for (const Route& route : routes) {
        // With AutoSave the save starts without asking; otherwise the scripted yes starts it. Both
        // ways must end in the same refusal.
        for (const bool autoSave : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << route.name << (autoSave ? ", AutoSave" : ", answered Ano"));
            prompts->shown.clear();
            prompts->questions.clear();
            start(text);
            setAutoSave(w(), autoSave);
            prompts->answers = {true};
            typeAtTheEnd();

            route.leave();
            QApplication::processEvents();

            EXPECT_EQ(prompts->questions.size(), autoSave ? 0 : 1);
            EXPECT_EQ(list()->selectedRow(), route.selected);
            // For the routes that close the program, the refused save has to stop the ending as
            // well.
            EXPECT_EQ(end.calls, 0);
            expectAStaysOpenWithTheEdit(shownText);
        }
    }
}

TEST_F(RefusedSaveTest, RenameMovesNothingWhenTheRecordCannotBeSaved)
{
    // Under the limit on disk in LF lines, over it once saved with CR LF.
    const QByteArray text = textOfSize(2050000, "\n");
    start(text);
    prompts->typed = {QStringLiteral("C")};
    actionOf(w(), "Pejmenovat1")->trigger();

    // Nothing was typed, so the record must still count as unmodified even though the rename tried
    // to save it.
    expectAStaysOpenWithTheEdit(QString::fromLatin1(text), false);
    EXPECT_FALSE(QFileInfo::exists(folder->files() + "C.vmz"));
    EXPECT_EQ(QDir(folder->temp()).entryList(QDir::Files), (QStringList{"A.tbl", "A.txt"}));
    EXPECT_EQ(list()->count(), 2);

    // The editor still holds the whole record: shortened, it saves under its old name.
    memo()->setFocus();
    // Text cut from the top brings the size with CR LF back under the limit, so the same record
    // can then be saved.
    memo()->moveCursor(QTextCursor::Start);
    for (int i = 0; i < 1000; ++i)
        QTest::keyClick(memo(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(memo(), Qt::Key_Delete);
    actionOf(w(), "Save1")->trigger();
    EXPECT_FALSE(w().state().RecordModified);
    // The text is pure ASCII, so toLatin1 gives the same bytes as the program's own encoding.
    EXPECT_TRUE(readZipWithPython(folder->files() + "A.vmz")[1].second ==
                memo()->recordText().replace("\n", "\r\n").toLatin1());
}

TEST_F(RefusedSaveTest, ARenameWhoseSaveFailsMovesEverythingBack)
{
    start("krátký text");
    // 20000 letters cannot fit in a file limited to 8192 bytes, so the save fails after the rename
    // has begun. The text is well under the program's own limit, so the failure comes from the
    // system and lands among the errors.
    memo()->setPlainText(QString(20000, u'y'));
    prompts->typed = {QStringLiteral("C")};
    {
        // The limit holds for this block only, so the save at the end can succeed.
        FileSizeLimit full(8 * 1024);
        actionOf(w(), "Pejmenovat1")->trigger();
    }
    ASSERT_EQ(prompts->errors.size(), 1);
    EXPECT_TRUE(readWholeFile(folder->files() + "A.vmz") == archiveBefore);
    EXPECT_FALSE(QFileInfo::exists(folder->files() + "C.vmz"));
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("A"));
    // The path has to go back together with the name, or the next save would write to C.vmz.
    EXPECT_EQ(w().state().CurrentArchivePath, folder->files() + "A.vmz");
    EXPECT_TRUE(w().state().RecordModified);
    EXPECT_EQ(w().windowTitle(), titleBefore);
    actionOf(w(), "Save1")->trigger();
    // The second save puts the whole edit into A.vmz, so the failed rename lost nothing from the
    // editor.
    EXPECT_EQ(readZipWithPython(folder->files() + "A.vmz")[1].second, QByteArray(20000, 'y'));
}

} // namespace
