// Records packed by 7-Zip and Python with the methods that libzip cannot read open, are found by
// the search and are saved whole, as Deflate.
#include "VelmoraForms.h"
#include "mainwindow/PictureView.h"
#include "mainwindow/TForm1.h"
#include "record/SafeFile.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The accented letters end up in the archive's file name, so copying, opening, searching and the
// Python reader all have to carry non-ASCII names.
const QString Name = QStringLiteral("Žluťoučký kůň");

// prompts is declared before folder, so it is built first and destroyed last, and the scripted
// prompts outlive the window.
class PackedRecordsTest : public testing::Test {
protected:
    TForm1& w() { return folder.window(); }
    QPlainTextEdit* memo() { return w().findChild<QPlainTextEdit*>("Memo1"); }

    ScriptedPromptsScope prompts;
    ProgramFolder folder;
};

TEST_F(PackedRecordsTest, OpenAreFoundAndSaveWhole)
{
    // Members of the last fixture, unpacked by Python, are the reference for every round. All
    // fixtures must therefore hold the same content, and the last one must use a method that
    // Python's zipfile can read.
    const Members packed = readZipWithPython(fixturePath(std::end(PackedRecords)[-1].fixture));
    for (const PackedRecord& record : PackedRecords) {
        SCOPED_TRACE(record.packedWith);
        const QString archive = folder.files() + Name + QStringLiteral(".vmz");
        // QFile::copy refuses to overwrite, so the archive saved by the round before has to go
        // first.
        QFile::remove(archive);
        ASSERT_TRUE(QFile::copy(fixturePath(record.fixture), archive));
        // A record after it in the list: the search goes on past the packed one.
        folder.addRecord(QStringLiteral("Žvýkačka"), {QStringLiteral("Pohádka=Šípková Růženka")});
        folder.start();
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));

        QStringList listed;
        for (const QString& query : {QStringLiteral("šípková růženka"),       // in the text
                                     QStringLiteral("český teplokrevník")}) { // in the table
            listed.clear();
            ASSERT_TRUE(openFromSearch(folder.forms(), query, Name, false, &listed))
                << listed.join(u',').toStdString() << prompts->errors.join(u'|').toStdString();
        }
        EXPECT_EQ(prompts->errors, QStringList());
        ASSERT_EQ(w().state().CurrentRecordName, Name);
        // Looking at the end of the text catches a member that was cut short while unpacking.
        EXPECT_TRUE(memo()->toPlainText().endsWith(
            QStringLiteral("Poslední řádek: hledaný výraz Šípková Růženka.\n")));
        EXPECT_EQ(w().findChild<PictureView*>("Image1")->image().isNull(), false);
        listed.clear();
        openFromSearch(folder.forms(), QStringLiteral("Růženka"), Name, false, &listed);
        EXPECT_EQ(listed, (QStringList{Name, QStringLiteral("Žvýkačka")}));

        // An edit typed at the end of the text, saved.
        memo()->setFocus();
        memo()->moveCursor(QTextCursor::End);
        // The letter travels as the text of the event, so characters without a key constant of
        // their own are typed too.
        for (const QChar ch : QStringLiteral("Čtvrtek."))
            QTest::sendKeyEvent(QTest::Click, memo(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        actionOf(w(), "Save1")->trigger();
        ASSERT_FALSE(w().state().RecordModified);

        QString methods;
        ASSERT_EQ(runProcess("python3",
                             {"-c",
                              "import zipfile,sys\n"
                              "print(' '.join(str(i.compress_type) for i in "
                              "zipfile.ZipFile(sys.argv[1]).infolist()))",
                              archive},
                             &methods),
                  0);
        EXPECT_EQ(methods.trimmed(), QStringLiteral("8 8 8")); // Deflate, as every save writes
        Members saved = readZipWithPython(archive);
        ASSERT_EQ(saved.size(), 3);
        // Only the text member may differ from the reference, and only by the typed bytes in
        // Windows-1250.
        EXPECT_EQ(saved[1].second, packed[1].second + cp1250(QStringLiteral("Čtvrtek.")));
        // With the original text put back, one comparison covers the names, order and bytes of all
        // three members.
        saved[1].second = packed[1].second;
        EXPECT_EQ(saved, packed);
    }
}

} // namespace
