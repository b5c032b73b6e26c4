/*
 * Follows a picture from a chosen file, the clipboard or a drop into the open record's working BMP
 * file, and on through saving, undo and removal. The fixture opens record r, so its working file
 * is r1.bmp in the temporary folder, and the tests compare that file with what Image1 shows. Test
 * pictures are plain black, so the black rectangle found in the 640x480 working file tells where
 * the picture was fitted. Further tests cover memory use, a write that fails halfway, and the fit
 * of the picture in its frame after the divider moved.
 */
#include "picture/Picture.h"
#include "mainwindow/PictureView.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "record/SafeFile.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <sys/resource.h>

namespace {

// A figure in KiB from /proc/self/status, such as "VmHWM:".
long memoryFigure(const char* field)
{
    // Both an unreadable file and an absent field give -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc report a size of zero, so the content is read in one go instead of line by
    // line until the end.
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line such as "VmHWM:   1234 kB" loses the field name and the padding, and its first
        // word, 1234, is the figure.
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Each test starts with record r open and without a picture of its own, which is why the first
// picture shown is the placeholder.
class PictureTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder.addRecord("r", {"a=1"});
        // The double click handler takes no row, so the selection has to be made before it is
        // called.
        w().findChild<RecordList*>("List")->selectRow(0);
        w().ListDblClick();
        ASSERT_TRUE(w().state().RecordLoaded);
    }
    TForm1& w() { return folder.window(); }
    QString working() const { return folder.temp() + "r1.bmp"; }
    QImage shown() { return w().findChild<PictureView*>("Image1")->image(); }
    QPlainTextEdit* memo() { return w().findChild<QPlainTextEdit*>("Memo1"); }
    // A black picture of the given size, saved in the given format.
    QString picture(const QString& name, int width, int height, const char* format)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::black);
        const QString path = source.filePath(name);
        // A gtest ASSERT can only be used in a function returning void, so a failed save is
        // reported here and the path is returned all the same.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // The rectangle of black pixels in the working file.
    QRect blackArea()
    {
        // A file that cannot be read gives a null image of zero size, so the loops do nothing and
        // the result is an empty rectangle.
        const QImage image(working(), "BMP");
        QRect area;
        // The rectangle grows by one pixel at a time to enclose all the dark ones. Grey below 128
        // counts as black, which tolerates the small changes of JPEG and pixels blended along the
        // picture's edge.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    area |= QRect(x, y, 1, 1);
        return area;
    }
    // Pictures put into the working file are 640x480, so the size alone tells the placeholder from
    // them.
    bool showsPlaceholder() { return shown().size() == QSize(320, 240); }

    ScriptedPromptsScope prompts;
    ProgramFolder folder;
    QTemporaryDir source;
};

TEST_F(PictureTest, ChosenPicturesBecome640x480WorkingFiles)
{
    // One picture to choose: its file name, size and format, and the area it should cover in the
    // working file.
    struct Row {
        const char* name;
        int w, h;
        const char* format;
        QRect black;
    };
    // The picture keeps its proportions and is centred. 1920x1080 shrinks by three to 640x360,
    // leaving 60 lines above; 100x200 grows 2.4 times to 240x480, leaving 200 columns on the left.
    // The expected shorter side is one pixel under that product, 359 and 239. The names also mix
    // the case of the extensions.
    const Row rows[] = {
        {"photo.jpg", 1024, 768, "JPEG", QRect(0, 0, 640, 480)},
        {"wide.BMP", 1920, 1080, "BMP", QRect(0, 60, 640, 359)},
        {"tall.bmp", 100, 200, "BMP", QRect(200, 0, 239, 480)},
        {"photo.Jpeg", 800, 600, "JPEG", QRect(0, 0, 640, 480)},
    };
    EXPECT_TRUE(showsPlaceholder());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        actionOf(w(), "Save1")->trigger(); // nothing left to save
        w().ImageSelect(picture(r.name, r.w, r.h, r.format));
        // The save at the top of the round cleared the flag, so it was this choice that set it.
        EXPECT_TRUE(w().state().RecordModified);
        EXPECT_EQ(QImage(working(), "BMP").size(), QSize(640, 480));
        EXPECT_EQ(blackArea(), r.black);
        EXPECT_EQ(shown().size(), QSize(640, 480));
    }
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// Resets the process's peak memory mark; returns the resident size in KiB, or -1 when the
// system does not allow the reset.
long resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    // QFile buffers what is written, so closing it is what hands the request to the kernel before
    // the resident size is read.
    clear.close();
    return memoryFigure("VmRSS:");
}

// The photo is fitted while the process's peak memory is watched. The growth has to stay below the
// size of one fully decoded image, which shows that the JPEG was reduced while being read.
TEST_F(PictureTest, ACameraPhotoBecomesThePictureWithoutAFullDecode)
{
    const QSize size(7360, 4912); // 36 megapixels
    const QString path = source.filePath("camera.JPG");
    {
        // This image is itself a full decode in memory, so it lives in a block of its own and is
        // gone before the measuring starts.
        QImage photo(size, QImage::Format_RGB32);
        photo.fill(Qt::black);
        ASSERT_TRUE(photo.save(path, "JPEG"));
    }
    const long before = resetPeakMemory();
    w().ImageSelect(path);
    // Read before the checks below, which load images themselves and could raise the peak.
    const long peak = memoryFigure("VmHWM:");
    EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join(u'\n').toStdString();
    EXPECT_EQ(QImage(working(), "BMP").size(), QSize(640, 480));
    // 7360x4912 is wider than 4:3, so it fills the width and leaves margins above and below.
    EXPECT_EQ(blackArea(), fitRectangle(size.width(), size.height()));
    // Four bytes for each pixel: 7360 * 4912 * 4 / 1024 is 141220 KiB.
    const long fullDecode = long(size.width()) * size.height() * 4 / 1024;
    // Where the peak could not be reset, there is nothing to compare with and only the checks of
    // the picture count.
    if (before >= 0) {
        std::cout << "[ note ] peak memory growth while fitting a 36-megapixel JPEG: "
                  << (peak - before) << " KiB (one full decode: " << fullDecode << " KiB)"
                  << std::endl;
        EXPECT_LT(peak - before, fullDecode);
    }
}

// A PNG and a JPEG that cannot be decoded both set the modified flag and leave no working file,
// while a path that does not exist leaves the flag alone.
TEST_F(PictureTest, OtherFilesOnlyMarkTheRecordModified)
{
    w().ImageSelect(picture("picture.png", 50, 50, "PNG"));
    EXPECT_TRUE(w().state().RecordModified);
    EXPECT_FALSE(QFileInfo::exists(working()));
    EXPECT_EQ(prompts->shown, QStringList{"Obrázek „picture.png“ nelze použít. Jako obrázek "
                                          "záznamu lze vybrat soubory JPEG (.jpg, .jpeg) a BMP "
                                          "(.bmp)."});
    // The list collects messages over the whole test, so it is emptied to let the next comparison
    // see just the new one.
    prompts->shown.clear();

    actionOf(w(), "Save1")->trigger(); // nothing left to save
    w().ImageSelect(source.filePath("gone.jpg"));
    EXPECT_EQ(prompts->shown, QStringList{"Soubor nenalezen!"});
    EXPECT_FALSE(w().state().RecordModified);

    writeWholeFile(source.filePath("broken.jpg"), "no picture in here");
    w().findChild<QAction*>("selectImage1");
    // The hook answers in place of the file dialog, so the menu action can run without a user.
    w().choosePictureFile = [&] { return source.filePath("broken.jpg"); };
    actionOf(w(), "selectImage1")->trigger();
    // Undecodable content is reported among the errors, unlike the unsupported type, whose message
    // is looked for in shown.
    EXPECT_EQ(prompts->errors.size(), 1);
    EXPECT_TRUE(w().state().RecordModified);
    EXPECT_FALSE(QFileInfo::exists(working()));
}

TEST_F(PictureTest, APictureThatCannotBeWrittenIsToldWithTheSystemsReason)
{
    // A 640x480 BMP takes hundreds of kilobytes, far over the 4096 bytes allowed below, so the
    // write stops partway. The source itself is written before the limit applies.
    const QString path = picture("p.bmp", 640, 480, "BMP");
    // A file size limit makes the write fail as a full disk does: in the middle, with errno set.
    struct rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    struct rlimit small = previous;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
    // back afterwards.
    small.rlim_cur = 4096;
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with EFBIG instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    w().choosePictureFile = [&] { return path; };
    actionOf(w(), "selectImage1")->trigger();
    // The limit and the handler are restored before the first ASSERT, which could leave the test
    // early and let them affect later tests.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);

    ASSERT_EQ(prompts->errors.size(), 1);
    // The reason in brackets is the system's text for EFBIG in Czech, so the test depends on Czech
    // system messages.
    EXPECT_EQ(prompts->errors[0], QDir::toNativeSeparators(working()) + ": obrázek nelze uložit (" +
                                      QStringLiteral("Soubor je příliš velký") + ").");
    EXPECT_FALSE(QFileInfo::exists(working()));
    // Names that begin with a dot are listed only with QDir::Hidden.
    EXPECT_EQ(QDir(folder.temp()).entryList({".velmora-*"}, QDir::Files | QDir::Hidden),
              QStringList()); // no half-written file left
}

TEST_F(PictureTest, RemovePictureAndSave)
{
    w().Odstranitobrzek1Click(); // no picture: nothing, not modified
    EXPECT_FALSE(w().state().RecordModified);

    w().ImageSelect(picture("p.jpg", 1024, 768, "JPEG"));
    w().SpeedButton3Click();
    // Three members with the picture, two once it is removed and the record saved again.
    EXPECT_EQ(readZipWithPython(folder.files() + "r.vmz").size(), 3);

    w().Odstranitobrzek1Click();
    EXPECT_TRUE(w().state().RecordModified);
    EXPECT_FALSE(QFileInfo::exists(working()));
    EXPECT_TRUE(showsPlaceholder());
    w().SpeedButton3Click();
    const Members members = readZipWithPython(folder.files() + "r.vmz");
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members[1].first, QStringLiteral("r.txt"));
    // Opening the record again shows that the picture is gone from the archive too, not just from
    // the window.
    w().ListDblClick();
    EXPECT_TRUE(showsPlaceholder());
}

TEST_F(PictureTest, UndoRestoresThePreviousPicture)
{
    w().ImageSelect(picture("p.bmp", 100, 200, "BMP"));
    w().SpeedButton3Click();
    w().ImageSelect(picture("q.jpg", 1024, 768, "JPEG"));
    w().Undo1Click();
    // p.bmp covers 239 columns from x = 200, while q.jpg would cover the whole picture, so the
    // area tells which one came back.
    EXPECT_EQ(blackArea(), QRect(200, 0, 239, 480));
    // A removal and a new choice lie between the saved picture and this undo, and a single undo
    // goes back over both.
    w().Odstranitobrzek1Click();
    w().ImageSelect(picture("q.jpg", 1024, 768, "JPEG"));
    w().Undo1Click();
    EXPECT_EQ(blackArea(), QRect(200, 0, 239, 480));
}

TEST_F(PictureTest, PictureFromTheClipboard)
{
    // Text on the clipboard is no picture, so pasting it must neither mark the record nor make a
    // working file.
    QGuiApplication::clipboard()->setText("just text");
    w().Nastzeschrnky1Click();
    EXPECT_FALSE(w().state().RecordModified);
    EXPECT_FALSE(QFileInfo::exists(working()));

    QImage copied(300, 150, QImage::Format_RGB32);
    copied.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(copied);
    w().Nastzeschrnky1Click();
    EXPECT_TRUE(w().state().RecordModified);
    // 300x150 scales to 640x320, which leaves 80 lines above; the measured height is again one
    // pixel less.
    EXPECT_EQ(blackArea(), QRect(0, 80, 640, 319));
}

TEST_F(PictureTest, DroppedFiles)
{
    const QString notes = source.filePath("notes.txt");
    // Windows-1250 bytes with CR LF go in, and the editor should show the accents right and plain
    // LF line ends.
    writeWholeFile(notes, cp1250("první řádek\r\ndruhý"));
    writeWholeFile(source.filePath("log.log"), "ignored");
    writeWholeFile(source.filePath("upper.TXT"), "upper");

    w().FormDropFiles({notes}); // empty text: no question
    EXPECT_TRUE(prompts->questions.isEmpty());
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("první řádek\ndruhý"));

    prompts->answers = {false};
    w().FormDropFiles({source.filePath("upper.TXT"), source.filePath("log.log")});
    // The upper case extension counts as text. The log file adds no question, and the earlier drop
    // into the empty editor asked none either, so the list holds just this one.
    EXPECT_EQ(prompts->questions,
              QStringList{"Opravdu chcete nahradit text souborem \"upper.TXT\" ?"});
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("první řádek\ndruhý"));

    // Text and pictures together: the text after the question, the last picture wins.
    prompts->answers = {true};
    w().FormDropFiles({picture("a.jpg", 1024, 768, "JPEG"), source.filePath("upper.TXT"),
                       picture("b.bmp", 100, 200, "BMP")});
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("upper"));
    EXPECT_EQ(blackArea(), QRect(200, 0, 239, 480));
}

TEST_F(PictureTest, DropsBeforeAnyRecordWasOpenedAreIgnored)
{
    // The fixture's own window already has a record open, so a second program folder provides a
    // window without one.
    ProgramFolder fresh;
    const QString notes = source.filePath("notes.txt");
    writeWholeFile(notes, "text");
    fresh.window().FormDropFiles({notes, picture("a.jpg", 64, 48, "JPEG")});
    EXPECT_TRUE(QDir(fresh.temp()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(PictureTest, DropReachesTheWindowThroughAChildControl)
{
    // A path far longer than 255 characters.
    const QString deep = source.filePath(QString(200, 'a') + "/" + QString(200, 'b'));
    QDir().mkpath(deep);
    const QString notes = deep + "/notes.txt";
    writeWholeFile(notes, "dropped");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(notes)});
    // Dragged over the text and dropped there, it still reaches the window.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(memo()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(memo()->viewport(), &drop);
    // Handled after the drag has ended, so a question is never asked inside it.
    EXPECT_EQ(memo()->toPlainText(), QString());
    // The files are taken over from the event loop, so the text arrives only once pending events
    // have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join(",").toStdString();
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("dropped"));
    // If the memo accepted drops, it would handle the event itself and the window would not get
    // it.
    EXPECT_FALSE(memo()->acceptDrops());
}

// The divider between the list and the editor moved while no record is open: the picture of the
// record opened next fills its frame as it would after any move, 4:3, centred, whole inside it.
TEST(PictureFitTest, APictureFitsItsFrameAfterTheDividerMovedWhileNoRecordWasOpen)
{
    // Two moves to the right and one to the left. Each round builds a new folder and window,
    // because the divider has to move before any record is opened there.
    for (const int move : {120, 72, -68}) {
        SCOPED_TRACE(move);
        ScriptedPromptsScope prompts;
        ProgramFolder folder;
        folder.addRecord("r", {"a=1"}, "text", {{"r1.bmp", solidBmp(640, 480, Qt::darkGreen)}});
        TForm1& w = folder.window();
        w.resize(900, 650);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

        // Dragged by the mouse, as a user does.
        auto* splitter = w.findChild<QSplitter*>("Splitter4");
        const int before = splitter->sizes().at(0);
        QSplitterHandle* handle = splitter->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(move, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(move, 0));
        QApplication::processEvents();
        // Had the drag missed the handle, the checks below would pass without testing anything.
        ASSERT_NE(splitter->sizes().at(0), before) << "the divider did not move";

        w.findChild<RecordList*>("List")->selectRow(0);
        w.ListDblClick();
        // Lets pending layout work finish before the geometry is read.
        QApplication::processEvents();
        const QWidget* frame = w.findChild<QWidget*>("Panel10");
        const QWidget* picture = w.findChild<PictureView*>("Image1");
        const QRect drawn = picture->geometry();
        // 4:3 within the frame, touching two of its sides, the same margin on the other two.
        EXPECT_TRUE(frame->rect().contains(drawn))
            << drawn.x() << "," << drawn.y() << " " << drawn.width() << "×" << drawn.height()
            << " in " << frame->width() << "×" << frame->height();
        EXPECT_TRUE(drawn.width() == frame->width() || drawn.height() == frame->height());
        // QRect::right() is left + width - 1, hence the extra 1. In a frame 300 wide, a picture
        // 280 wide at x = 10 has right() 289 and a right margin of 10. An odd remainder cannot be
        // split evenly, so a difference of one pixel is allowed.
        EXPECT_LE(qAbs(drawn.left() - (frame->width() - drawn.right() - 1)), 1);
        EXPECT_LE(qAbs(drawn.top() - (frame->height() - drawn.bottom() - 1)), 1);
        // Cross-multiplied to avoid a division: 640 * 3 equals 480 * 4. One pixel of rounding in
        // the height changes the product by 4.
        EXPECT_NEAR(drawn.width() * 3.0, drawn.height() * 4.0, 4.0);
        // A collapsed picture could meet the checks above, so it also has to have a real size.
        EXPECT_GT(drawn.width(), 100);
    }
}

} // namespace
