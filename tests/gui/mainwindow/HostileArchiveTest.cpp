// Records that a hostile world made: damaged and crafted archives, odd names, a full disk.
#include "VelmoraForms.h"
#include "dialogs/AddForm.h"
#include "mainwindow/PictureView.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/RecordTextEdit.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ValueListEditor.h"
#include "record/RecordFormat.h"
#include "record/SafeFile.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "widgets/CommandGuard.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Puts crafted archives in the program's record folder, drives the main window over them, and
// checks the widgets, the scripted prompts and the files on disk. Contents after a save are read
// back through a Python zip reader, so the program's own archive code is not its own witness.
// Opening goes through the list, as a user's double click does, and saving through
// SpeedButton3Click. Tests that loop over several inputs empty the recorded prompts first, because
// they count them exactly.
class HostileArchiveTest : public testing::Test {
protected:
    TForm1& w() { return folder.window(); }
    // The list is read again because archives may have been written behind its back. positionOf
    // counts from 1 and selectRow from 0, so position 1 is row 0. The name is compared as well as
    // the loaded flag, since a record opened earlier could still be the current one.
    bool open(const QString& name)
    {
        w().findChild<RecordList*>("List")->reread();
        w().findChild<RecordList*>("List")->selectRow(
            w().findChild<RecordList*>("List")->positionOf(name) - 1);
        w().ListDblClick();
        return w().state().RecordLoaded && w().state().CurrentRecordName == name;
    }
    QStringList tableLines()
    {
        return w().findChild<ValueListEditor*>("ListB")->lineModel()->lines();
    }
    // An absent member gives the same empty result as an empty one, so compare it with bytes that
    // are not empty.
    QByteArray member(const QString& record, const QString& name)
    {
        for (const auto& [n, bytes] : readZipWithPython(folder.files() + record + ".vmz"))
            if (n == name)
                return bytes;
        return {};
    }
    // Overwrites the width and height fields of a BMP header, little-endian at offsets 18 and 22.
    // The pixel data stays that of a 4 × 4 picture, whatever size is claimed.
    QByteArray bmpHeaderClaiming(int width, int height)
    {
        QByteArray bytes = solidBmp(4, 4, Qt::red);
        qToLittleEndian<qint32>(width, bytes.data() + 18);
        qToLittleEndian<qint32>(height, bytes.data() + 22);
        return bytes;
    }

    // Declared before the folder, so the prompts are ready before the program starts and are
    // destroyed after it.
    ScriptedPromptsScope prompts;
    ProgramFolder folder;
};

TEST_F(HostileArchiveTest, AnUndecodablePictureLeavesTheRestOpenAndItsBytesAsStored)
{
    // The second header claims 100000 × 100000, ten thousand million pixels, which must not be
    // allocated on its word.
    const QByteArray pictures[] = {"not a picture at all", bmpHeaderClaiming(100000, 100000)};
    for (const QByteArray& picture : pictures) {
        prompts->shown.clear();
        folder.addRecord("r", {"a=1"}, "text", {{"r1.bmp", picture}});
        ASSERT_TRUE(open("r"));
        EXPECT_EQ(tableLines(), QStringList{"a=1"});
        EXPECT_EQ(w().findChild<QPlainTextEdit*>("Memo1")->toPlainText(), QStringLiteral("text"));
        // Neither input has this size: the view shows a substitute picture.
        EXPECT_EQ(w().findChild<PictureView*>("Image1")->image().size(), QSize(320, 240));
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_TRUE(prompts->shown[0].contains("\"r\""));
        w().SpeedButton3Click();
        // The save must write back the stored bytes, not the substitute on show.
        EXPECT_EQ(member("r", "r1.bmp"), picture);
    }
}

TEST_F(HostileArchiveTest, OversizedArchivesAreRefusedNamingTheRecord)
{
    struct Row {
        const char* what;
        Members members;
        const char* error;
    };
    // The first two rows break the limit for one text or table member, 3 MiB against 2. In the
    // last, 40 MiB alone is under the 64 MiB total, but the two together make 80.
    const Row rows[] = {
        {"text",
         {{"big.txt", QByteArray(3 * 1024 * 1024, 'x')}},
         "big.vmz: Položka \"big.txt\" je větší než 2 MiB"},
        {"table",
         {{"big.tbl", QByteArray(3 * 1024 * 1024, 'x')}},
         "big.vmz: Položka \"big.tbl\" je větší než 2 MiB"},
        {"many large members",
         {{"a", QByteArray(40 * 1024 * 1024, 0)}, {"b", QByteArray(40 * 1024 * 1024, 0)}},
         "big.vmz: Archiv je po rozbalení větší než 64 MiB"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        prompts->errors.clear();
        writeZipWithPython(folder.files() + "big.vmz", r.members);
        w().findChild<RecordList*>("List")->reread();
        w().findChild<RecordList*>("List")->selectRow(0);
        actionOf(w(), "first1")->trigger();
        ASSERT_EQ(prompts->errors.size(), 1);
        EXPECT_TRUE(prompts->errors[0].startsWith(QString::fromUtf8(r.error)))
            << prompts->errors[0].toStdString();
        EXPECT_FALSE(w().state().RecordLoaded);
    }
    qint64 unpacked = 0;
    for (const QFileInfo& file : QDir(folder.temp()).entryInfoList(QDir::Files))
        unpacked += file.size();
    // The bound is below one 40 MiB member, so the test fails if either was left unpacked whole.
    EXPECT_LT(unpacked, 11 * 1024 * 1024);
}

TEST_F(HostileArchiveTest, TextAndTableUpToTheCapOpen)
{
    // One line without a blank, the hardest text to lay out.
    const QByteArray line(int(RecordWorkspace::MaxTextMemberSize) - 2, 'a');
    // The line is two bytes short of the cap, so "k=" brings the table member to the cap exactly.
    writeZipWithPython(folder.files() + "long.vmz",
                       {{"long.txt", line}, {"long.tbl", "k=" + line}});
    w().show();
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(open("long"));
    // Pending layout and painting are run here so that the time noted includes them.
    QCoreApplication::processEvents();
    std::cout << "[ note ] a record with a " << line.size() / 1024
              << " KiB line of text and of table opened and shown in " << timer.elapsed() << " ms"
              << std::endl;
    EXPECT_EQ(w().findChild<RecordTextEdit*>("Memo1")->recordText(), QString::fromLatin1(line));
}

TEST_F(HostileArchiveTest, FoldersLeftByOneArchiveNeverBlockAnother)
{
    // Unpacked as named, these members would make folders called y.tbl and y1.bmp, where the table
    // and picture of record y would have to go.
    folder.addRecord("x", {}, {}, {{"y.tbl/z", "z"}, {"y1.bmp/z", "z"}});
    folder.addRecord("y", {"a=1"});
    ASSERT_TRUE(open("x"));
    EXPECT_TRUE(open("y"));
    EXPECT_EQ(tableLines(), QStringList{"a=1"});
    EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join(",").toStdString();
}

TEST_F(HostileArchiveTest, ATextThatBeginsWithAByteOrderMarkKeepsIt)
{
    // Two marks, six bytes in all: a decoder that takes the first for a signature still meets the
    // second, and both must survive the save.
    const QByteArray text = "\xEF\xBB\xBF" + QStringLiteral("\uFEFFzačátek").toUtf8();
    writeZipWithPython(folder.files() + "r.vmz", {{"r.tbl", {}}, {"r.txt", text}});
    ASSERT_TRUE(open("r"));
    w().SpeedButton3Click();
    EXPECT_EQ(member("r", "r.txt"), text);
}

TEST_F(HostileArchiveTest, NamesThatHideOrDoNotFitAreRefused)
{
    // With "1.bmp" added, 252 bytes come to 257 and 250 to exactly 255.
    const QString tooLong = QString(126, u'ř'); // 252 bytes in UTF-8
    const QString longest = QString(125, u'ř'); // 250 bytes: r1.bmp fits in 255
    w();
    auto* dialog = folder.forms().AddForm.get();
    for (const QString& name : {QStringLiteral(".karta"), tooLong}) {
        prompts->shown.clear();
        dialog->findChild<QLineEdit*>("Edit1")->setText(name);
        dialog->CreateRecord();
        EXPECT_EQ(prompts->shown.size(), 1);
        EXPECT_FALSE(QFileInfo::exists(folder.files() + name + ".vmz"));
    }
    dialog->findChild<QLineEdit*>("Edit1")->setText(longest);
    dialog->CreateRecord();
    EXPECT_TRUE(QFileInfo::exists(folder.files() + longest + ".vmz"));

    folder.addRecord("karta", {"a=1"});
    ASSERT_TRUE(open("karta"));
    for (const QString& name : {QStringLiteral(".karta"), tooLong}) {
        prompts->typed = {name};
        actionOf(w(), "Pejmenovat1")->trigger();
        // The old file still being there shows that the rename was refused.
        EXPECT_TRUE(QFileInfo::exists(folder.files() + "karta.vmz"));
    }
}

TEST_F(HostileArchiveTest, SavingKeepsTheArchivesPermissions)
{
    // Mode 0600 differs from what a newly created file usually gets, so a save that replaces the
    // file must carry the mode over.
    folder.addRecord("r", {"a=1"});
    ::chmod(QFile::encodeName(folder.files() + "r.vmz").constData(), 0600);
    ASSERT_TRUE(open("r"));
    w().SpeedButton3Click();
    struct stat info {};
    ::stat(QFile::encodeName(folder.files() + "r.vmz").constData(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(HostileArchiveTest, AFullDiskLosesNothing)
{
    folder.addRecord("r", {"a=1"}, "old text");
    ASSERT_TRUE(open("r"));
    const QByteArray before = readWholeFile(folder.files() + "r.vmz");
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QTemporaryDir source;
    photo.save(source.filePath("a.bmp"), "BMP");
    w().ImageSelect(source.filePath("a.bmp"));
    // The blue picture is chosen but not yet saved, so this working file is its only copy in the
    // program's folders.
    const QByteArray picture = readWholeFile(w().pictureWorkingFile());
    w().findChild<QPlainTextEdit*>("Memo1")->setPlainText(QString(20000, u'x'));
    photo.fill(Qt::green);
    photo.save(source.filePath("b.bmp"), "BMP");
    {
        // The limit lasts for this block alone, as the save after it must succeed. The text's
        // 20000 bytes already exceed its 16384.
        FileSizeLimit full(16 * 1024);
        // The new picture cannot be written, nor the archive.
        runCommand([&] { w().ImageSelect(source.filePath("b.bmp")); });
        EXPECT_EQ(readWholeFile(w().pictureWorkingFile()), picture);
        runCommand([&] { w().SpeedButton3Click(); });
    }
    EXPECT_EQ(prompts->errors.size(), 2) << prompts->errors.join("\n").toStdString();
    EXPECT_EQ(readWholeFile(folder.files() + "r.vmz"), before);
    EXPECT_TRUE(w().state().RecordModified); // the editor still holds it, to be saved again
    w().SpeedButton3Click();
    EXPECT_EQ(member("r", "r.txt"), QByteArray(20000, 'x'));
    // The blue picture is expected, because choosing the green one failed.
    EXPECT_EQ(member("r", "r1.bmp"), picture);
}

} // namespace
