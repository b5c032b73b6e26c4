// The record folder as other programs change it while the window runs (sync clients, file
// managers): nothing they wrote is overwritten without a word, and what they made opens whole.
#include "VelmoraForms.h"
#include "dialogs/AddForm.h"
#include "dialogs/DelForm.h"
#include "mainwindow/FolderWatch.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/RecordTextEdit.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ValueListEditor.h"
#include "record/RecordIndex.h"
#include "record/SafeFile.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Both texts can be written in cp1250, the encoding in which the tests expect to find them in the
// archive.
const QString Mine = QStringLiteral("moje verze");
const QString Theirs = QStringLiteral("verze 2 z jiného počítače");

class FolderChangesTest : public testing::Test {
protected:
    // Records X and Y, and others named; X open in the shown window.
    // rawOthers are file names as bytes, which a QString may not give.
    void start(const QStringList& others = {}, const QList<QByteArray>& rawOthers = {})
    {
        folder = std::make_unique<ProgramFolder>();
        folder->addRecord("X", {"Jméno=X"}, "verze 1");
        folder->addRecord("Y", {"Jméno=Y"}, "text Y");
        const QByteArray empty = readWholeFile(folder->files() + "Y.vmz");
        for (const QString& name : others)
            writeWholeFile(folder->files() + name + ".vmz", empty);
        for (const QByteArray& name : rawOthers)
            std::fclose(std::fopen((QFile::encodeName(folder->files()) + name).constData(), "wb"));
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        list()->selectRow(list()->positionOf("X") - 1);
        w().ListDblClick();
        ASSERT_EQ(w().state().CurrentRecordName, QStringLiteral("X"));
    }
    // Replaces the text by typing, as a user does.
    void typeText(const QString& text)
    {
        memo()->setFocus();
        memo()->selectAll();
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, memo(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QApplication::processEvents();
    }
    // Another program puts a new version of record name in place, as sync clients do: written
    // beside it under another name, then renamed over it.
    void replaceOutside(const QString& name, const Members& members)
    {
        const QString part = folder->files() + ".sync-" + name + ".part";
        writeZipWithPython(part, members);
        ASSERT_EQ(std::rename(QFile::encodeName(part).constData(),
                              QFile::encodeName(archive(name)).constData()),
                  0);
    }
    QString archive(const QString& name) { return folder->files() + name + ".vmz"; }
    // The record's text as its archive holds it; empty when there is no archive.
    QByteArray savedText(const QString& name)
    {
        if (!QFileInfo::exists(archive(name)))
            return {};
        for (const auto& [member, bytes] : readZipWithPython(archive(name)))
            if (member == name + ".txt")
                return bytes;
        return "(no text member)";
    }
    TForm1& w() { return folder->window(); }
    RecordList* list() { return w().findChild<RecordList*>("List"); }
    QStringList listed()
    {
        QStringList names;
        for (int row = 0; row < list()->count(); ++row)
            names << list()->item(row)->text();
        return names;
    }
    QStringList freshReading()
    {
        RecordIndex fresh;
        fresh.setFolder(folder->files());
        return fresh.names();
    }
    RecordTextEdit* memo() { return w().findChild<RecordTextEdit*>("Memo1"); }
    ValueListEditor* table() { return w().findChild<ValueListEditor*>("ListB"); }

    std::unique_ptr<ProgramFolder> folder;
    ScriptedPromptsScope prompts;
    EndProgramCatcher end;
};

struct SaveRoute {
    const char* name;
    bool leaves; // the route goes on to another record or the end when the save is done
    std::function<void(FolderChangesTest&, TForm1&)> run;
};

const SaveRoute SaveRoutes[] = {
    {"Ctrl+S", false, [](FolderChangesTest&, TForm1& w) { actionOf(w, "Save1")->trigger(); }},
    {"leaving with AutoSave", true,
     [](FolderChangesTest&, TForm1& w) {
         setAutoSave(w, true);
         actionOf(w, "next1")->trigger();
     }},
    {"leaving, Uložit změny answered Ano", true,
     [](FolderChangesTest&, TForm1& w) {
         setAutoSave(w, false);
         actionOf(w, "next1")->trigger();
     }},
    {"Konec", true, [](FolderChangesTest&, TForm1& w) { actionOf(w, "exit1")->trigger(); }},
};

TEST_F(FolderChangesTest, ARecordReplacedOutsideIsNeverOverwrittenWithoutAWord)
{
    enum Answer { KeepBoth, Overwrite, Back }; // the buttons in their order
    for (const SaveRoute& route : SaveRoutes) {
        for (const Answer answer : {Overwrite, KeepBoth, Back}) {
            SCOPED_TRACE(testing::Message() << route.name << ", answer " << answer);
            start();
            typeText(Mine);
            replaceOutside("X", {{"X.tbl", "Jméno=X\r\n"}, {"X.txt", cp1250(Theirs)}});
            const QByteArray theirs = readWholeFile(archive("X"));
            prompts->choices.clear();
            prompts->chosen = {answer};
            prompts->answers = {true};
            const int endsBefore = end.calls;

            route.run(*this, w());

            ASSERT_EQ(prompts->choices.size(), 1);
            EXPECT_TRUE(prompts->choices[0].startsWith(
                QStringLiteral("Záznam „X“ mezitím změnil jiný program.")));
            if (answer == Overwrite)
                EXPECT_EQ(savedText("X"), cp1250(Mine));
            else
                EXPECT_TRUE(readWholeFile(archive("X")) == theirs);
            EXPECT_EQ(savedText("X (2)"), answer == KeepBoth ? cp1250(Mine) : QByteArray());
            const bool wentOn = answer != Back && route.leaves;
            EXPECT_EQ(end.calls - endsBefore, int(wentOn && QByteArray(route.name) == "Konec"));
            if (answer == Back) {
                EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("X"));
                EXPECT_TRUE(w().state().RecordModified);
                EXPECT_EQ(memo()->recordText(), Mine);
            } else if (!wentOn) {
                EXPECT_EQ(w().state().CurrentRecordName,
                          answer == KeepBoth ? QStringLiteral("X (2)") : QStringLiteral("X"));
                EXPECT_FALSE(w().state().RecordModified);
            }
            // Saved once, the record asks no more: the next save writes without a question.
            if (answer != Back && !wentOn) {
                actionOf(w(), "Save1")->trigger();
                EXPECT_EQ(prompts->choices.size(), 1);
            }
            EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join("\n").toStdString();
        }
    }
}

TEST_F(FolderChangesTest, ARecordDeletedOutsideIsSavedAgainOnlyWhenTheUserSaysSo)
{
    for (const SaveRoute& route : SaveRoutes) {
        for (const bool saveAgain : {true, false}) {
            SCOPED_TRACE(testing::Message() << route.name << (saveAgain ? ", saved again" : ""));
            start();
            typeText(Mine);
            QFile::remove(archive("X"));
            prompts->choices.clear();
            prompts->shown.clear();
            prompts->chosen = {saveAgain ? 0 : 1};
            prompts->answers = {true};

            route.run(*this, w());

            ASSERT_EQ(prompts->choices.size(), 1);
            EXPECT_EQ(savedText("X"), saveAgain ? cp1250(Mine) : QByteArray());
            if (!saveAgain) {
                EXPECT_EQ(prompts->shown, QStringList{"(S) Záznam nenalezen - " +
                                                      QDir::toNativeSeparators(archive("X"))});
                EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("X"));
                EXPECT_TRUE(w().state().RecordModified);
                EXPECT_EQ(memo()->recordText(), Mine);
            }
        }
    }
}

TEST_F(FolderChangesTest, RenameSettlesAnOutsideChangeFirst)
{
    start();
    typeText(Mine);
    replaceOutside("X", {{"X.tbl", "Jméno=X\r\n"}, {"X.txt", cp1250(Theirs)}});
    const QByteArray theirs = readWholeFile(archive("X"));
    prompts->chosen = {0}; // keep both
    prompts->typed = {QStringLiteral("C")};
    actionOf(w(), "Pejmenovat1")->trigger();
    EXPECT_TRUE(readWholeFile(archive("X")) == theirs);
    EXPECT_EQ(savedText("C"), cp1250(Mine));
    EXPECT_FALSE(QFileInfo::exists(archive("X (2)")));
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("C"));
}

TEST_F(FolderChangesTest, TheListFollowsWhatAnotherProgramDoesInTheFolder)
{
    QStringList others;
    // The numbers are padded to two digits, R00 to R59, so the order by text is also the order by
    // number.
    for (int i = 0; i < 60; ++i)
        others << QStringLiteral("R%1").arg(i, 2, 10, QChar(u'0'));
    start(others);
    typeText(Mine);
    // The selected record differs from the open one, so the test can tell whether each of them is
    // kept.
    list()->selectRow(list()->positionOf("R05") - 1);
    list()->scrollToItem(list()->item(list()->positionOf("R03") - 1),
                         QAbstractItemView::PositionAtTop);
    // Read back from the view instead of assuming R03, as this is the name that must still be on
    // top afterwards.
    const QString top = list()->itemAt(0, 0)->text();
    const QByteArray record = readWholeFile(archive("Y"));
    const QByteArray files = QFile::encodeName(folder->files());

    // Written to a temporary name and renamed into place, as sync clients do.
    std::thread other([&] {
        // The thread uses file calls and byte arrays alone and never touches the window. What it
        // captures by reference stays alive until join().
        for (int i = 0; i < 50; ++i) {
            const QByteArray part = files + ".part";
            FILE* file = std::fopen(part.constData(), "wb");
            std::fwrite(record.constData(), 1, size_t(record.size()), file);
            std::fclose(file);
            std::rename(part.constData(),
                        (files + "Nový " + QByteArray::number(i) + ".vmz").constData());
        }
        // R10 to R14 are deleted, which takes five from the count; R15 to R19 are then renamed to
        // S15 to S19, which leaves the count as it is.
        for (int i = 10; i < 15; ++i)
            std::remove((files + "R" + QByteArray::number(i) + ".vmz").constData());
        for (int i = 15; i < 20; ++i)
            std::rename((files + "R" + QByteArray::number(i) + ".vmz").constData(),
                        (files + "S" + QByteArray::number(i) + ".vmz").constData());
    });
    // The main thread handles no events while it waits here, so the window gets to react to the
    // changes in the wait that follows.
    other.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == freshReading(); }, 5000));
    // X and Y, the 60 others and the 50 new ones make 112; less the five deleted ones that is 107,
    // the number in the tool tip.
    EXPECT_EQ(list()->count(), 2 + 60 + 50 - 5);
    EXPECT_EQ(list()->toolTip(), QStringLiteral("Celkem 107 záznamů."));
    // What the user had stays: the selection, the view, the open record with its edit.
    ASSERT_EQ(list()->selectedRow(), list()->positionOf("R05") - 1);
    // Names were added and removed meanwhile, so the same name on top means that the view was held
    // by record and not by row number.
    EXPECT_EQ(list()->itemAt(0, 0)->text(), top);
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("X"));
    EXPECT_EQ(memo()->recordText(), Mine);
    EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join("\n").toStdString();
}

// A command waiting for the user's answer finds the list as it left it: the watch tells nothing
// while a modal dialog is open, and tells what came meanwhile once it has closed.
TEST(FolderWatchTest, NothingIsToldWhileAModalDialogWaits)
{
    QTemporaryDir dir;
    FolderWatch watch;
    watch.watchFolder(dir.path());
    QSignalSpy told(&watch, &FolderWatch::changed);
    QDialog question;
    question.setModal(true);
    question.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &question);
    writeWholeFile(dir.filePath("Nový.vmz"), "x");
    QTest::qWait(1600); // beyond the longest a burst waits, 1.25 s
    EXPECT_EQ(told.count(), 0);
    question.hide();
    EXPECT_TRUE(told.wait(2000));
    EXPECT_EQ(told.count(), 1);
}

TEST_F(FolderChangesTest, TheOpenRecordWithoutAnEditFollowsItsArchive)
{
    start();
    replaceOutside("X", {{"X.tbl", "Jméno=X\r\n"}, {"X.txt", cp1250(Theirs)}});
    QElapsedTimer seen;
    seen.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return memo()->recordText() == Theirs; }, 5000));
    std::cout << "[ note ] the open record followed its archive after " << seen.elapsed() << " ms"
              << std::endl;
    EXPECT_FALSE(w().state().RecordModified);
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("X"));

    // Written in place, as an editor of ZIP files may do.
    const QString version3 = QStringLiteral("verze 3");
    const QString part = folder->files() + "part.zip";
    writeZipWithPython(part, {{"X.tbl", "Jméno=X\r\n"}, {"X.txt", cp1250(version3)}});
    writeWholeFile(archive("X"), readWholeFile(part));
    QFile::remove(part);
    seen.restart();
    EXPECT_TRUE(QTest::qWaitFor([&] { return memo()->recordText() == version3; }, 5000));
    std::cout << "[ note ] and after a write in place " << seen.elapsed() << " ms" << std::endl;

    // With an edit, the record waits for the save's question.
    typeText(Mine);
    replaceOutside("X", {{"X.tbl", "Jméno=X\r\n"}, {"X.txt", cp1250(Theirs)}});
    QTest::qWait(1500);
    EXPECT_EQ(memo()->recordText(), Mine);
    EXPECT_TRUE(w().state().RecordModified);
}

// Another program writes a new version over the open record's archive in place, slowly (as
// rsync --inplace does): the record is not taken for damaged, not closed, and shows the new
// version once the writing has ended.
TEST_F(FolderChangesTest, AnArchiveWrittenInPlaceSlowlyIsReadOnceWhole)
{
    start();
    QByteArray noise(2 * 1024 * 1024, Qt::Uninitialized); // a member that does not shrink
    quint32 seed = 53;
    for (char& byte : noise) {
        seed = seed * 1103515245 + 12345;
        byte = char(seed >> 24);
    }
    const QString version = QStringLiteral("verze přepsaná na místě");
    const QString part = folder->files() + "../part.zip";
    writeZipWithPython(part,
                       {{"X.tbl", "Jméno=X\r\n"}, {"X.txt", cp1250(version)}, {"X.dat", noise}});
    const QByteArray bytes = readWholeFile(part);
    QFile::remove(part);
    int closed = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { closed += !w().state().RecordLoaded; });
    watch.start(10);
    const QByteArray target = QFile::encodeName(archive("X"));
    std::atomic<bool> written = false;
    std::thread writer([&] {
        const int fd = ::open(target.constData(), O_WRONLY);
        for (qsizetype at = 0; at < bytes.size(); at += 64 * 1024) {
            const qsizetype n = std::min<qsizetype>(64 * 1024, bytes.size() - at);
            if (::pwrite(fd, bytes.constData() + at, size_t(n), at) != n)
                break;
            // Now and then a pause, as a transfer over a slow line makes: the half-written
            // archive stays the same long enough to be read, and fails.
            const bool pause = at / (64 * 1024) % 11 == 10;
            std::this_thread::sleep_for(std::chrono::milliseconds(pause ? 800 : 60));
        }
        EXPECT_EQ(::ftruncate(fd, bytes.size()), 0);
        ::close(fd);
        written = true;
    });
    // The window goes on meanwhile, as it does for the user.
    EXPECT_TRUE(QTest::qWaitFor([&] { return written.load(); }, 20000));
    writer.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return memo()->recordText() == version; }, 5000));
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(w().state().RecordLoaded);
    EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join("\n").toStdString();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->shown.join("\n").toStdString();
}

// A version that stays damaged is told once; the record stays as it was shown, and the next
// version is read.
TEST_F(FolderChangesTest, AVersionThatStaysDamagedIsToldOnceAndTheRecordStays)
{
    start();
    const QByteArray whole = readWholeFile(archive("X"));
    writeWholeFile(archive("X"), whole.left(whole.size() / 2)); // cut, in place
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompts->shown.isEmpty(); }, 8000));
    QTest::qWait(1500);
    EXPECT_EQ(prompts->shown.size(), 1) << prompts->shown.join("\n").toStdString();
    EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join("\n").toStdString();
    EXPECT_TRUE(w().state().RecordLoaded);
    EXPECT_EQ(memo()->recordText(), QStringLiteral("verze 1"));
    replaceOutside("X", {{"X.tbl", "Jméno=X\r\n"}, {"X.txt", cp1250(Theirs)}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return memo()->recordText() == Theirs; }, 5000));
}

// Another program renames the open record's archive: the record follows it (caption, list),
// an edit typed before stays and is saved under the new name, and no copy of the old one comes
// back.
TEST_F(FolderChangesTest, TheOpenRecordRenamedOutsideFollowsItsArchive)
{
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "with an edit" : "without an edit");
        start();
        if (edited)
            typeText(Mine);
        ASSERT_EQ(std::rename(QFile::encodeName(archive("X")).constData(),
                              QFile::encodeName(archive("Petr")).constData()),
                  0);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return w().state().CurrentRecordName == QStringLiteral("Petr"); }, 5000));
        EXPECT_TRUE(w().state().RecordLoaded);
        EXPECT_EQ(w().windowTitle(),
                  QStringLiteral("Dravenot Velmora - (%1) Petr").arg(list()->positionOf("Petr")));
        EXPECT_EQ(list()->selectedRow(), list()->positionOf("Petr") - 1);
        EXPECT_EQ(memo()->recordText(), edited ? Mine : QStringLiteral("verze 1"));
        EXPECT_EQ(w().state().RecordModified, edited);
        actionOf(w(), "Save1")->trigger();
        EXPECT_TRUE(prompts->choices.isEmpty()) << prompts->choices.join('|').toStdString();
        EXPECT_FALSE(QFileInfo::exists(archive("X")));
        EXPECT_EQ(savedText("Petr"), cp1250(edited ? Mine : QStringLiteral("verze 1")));
        EXPECT_EQ(listed(), freshReading());
    }
}

// Names that are no UTF-8 (copied from an old stick) and names beyond U+FFFF or from U+E000 on,
// in the C locale too: after new, rename and delete the list is what a fresh reading gives.
TEST_F(FolderChangesTest, OddNamesStayOnceInTheListThroughTheCommands)
{
    const QByteArray raw = "\xE8"
                           "ap.vmz";
    for (const QLocale& locale : {QLocale(QLocale::Czech), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        start({QStringLiteral("\U00010000 starý"), QStringLiteral("\uE000 soukromý")}, {raw});
        const QByteArray rawPath = QFile::encodeName(folder->files()) + raw;
        ASSERT_EQ(list()->count(), 5);

        folder->forms().AddForm->findChild<QLineEdit*>("Edit1")->setText(
            QStringLiteral("\U0001F600 nový"));
        folder->forms().AddForm->CreateRecord();
        EXPECT_EQ(listed(), freshReading()) << "new";
        prompts->typed = {QStringLiteral("\U00010001 přejmenovaný")};
        actionOf(w(), "Pejmenovat1")->trigger();
        EXPECT_EQ(listed(), freshReading()) << "renamed";
        folder->forms().DelForm->DeleteRecord();
        EXPECT_EQ(listed(), freshReading()) << "deleted";
        EXPECT_EQ(list()->count(), 5);
        EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join("\n").toStdString();
        std::remove(rawPath.constData()); // which QTemporaryDir cannot remove
    }
    QLocale::setDefault(QLocale::c());
}

// A sync client's conflict copy, or a record renamed in a file manager, keeps the members of the
// name it had: they are the record's all the same.
TEST_F(FolderChangesTest, ARecordWhoseMembersCarryAnotherNameOpensAndSavesWhole)
{
    const QByteArray bitmap = solidBmp(640, 480, Qt::darkGreen);
    const QStringList names = {QStringLiteral("X (conflicted copy 2026-12-18)"),
                               QStringLiteral("Přejmenovaný")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        start();
        writeZipWithPython(archive(name), {{"X.tbl", cp1250(QStringLiteral("Město=Brno\r\n"))},
                                           {"X.TXT", cp1250(Theirs)},
                                           {"X1.bmp", bitmap}});
        w().findChild<RecordList*>("List")->reread();
        // The content search reads the members opening reads: found by its text and its table.
        for (const char* word : {"jiného počítače", "Brno"}) {
            QStringList listed;
            EXPECT_TRUE(
                openFromSearch(folder->forms(), QString::fromUtf8(word), name, false, &listed))
                << word << ": " << listed.join('|').toStdString();
        }
        w().findChild<RecordList*>("List")->selectRow(
            w().findChild<RecordList*>("List")->positionOf(name) - 1);
        w().ListDblClick();
        ASSERT_EQ(w().state().CurrentRecordName, name);
        EXPECT_EQ(table()->lineModel()->lines(), QStringList{QStringLiteral("Město=Brno")});
        EXPECT_EQ(memo()->recordText(), Theirs);
        EXPECT_TRUE(QFileInfo::exists(w().pictureWorkingFile()));

        actionOf(w(), "Save1")->trigger();
        const Members saved = readZipWithPython(archive(name));
        ASSERT_EQ(saved.size(), 3);
        EXPECT_EQ(saved[0].first, name + ".tbl");
        EXPECT_EQ(saved[0].second, cp1250(QStringLiteral("Město=Brno\r\n")));
        EXPECT_EQ(saved[1], (std::pair{name + ".txt", cp1250(Theirs)}));
        EXPECT_EQ(saved[2].first, name + "1.bmp");
        EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join("\n").toStdString();
    }
}

} // namespace
