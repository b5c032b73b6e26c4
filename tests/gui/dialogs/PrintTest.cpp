// The print dialog and printing on a real CUPS queue; the page itself is tested in the core.
#include "VelmoraForms.h"
#include "dialogs/PrintForm.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "print/PageLayout.h"
#include "printer/PrintJob.h"
#include "printer/PrinterSetup.h"
#include "record/SafeFile.h"
#include "support/Fixtures.h"
#include "support/Images.h"
#include "support/ScriptedPrompts.h"
#include "widgets/WebPages.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace {

// The print dialog over a window with records; the printers are those of the test queue when
// test.sh started one, else made up, so the dialog can be tried without printing.
class PrintTest : public testing::Test {
protected:
    // The name source is saved before anything can replace it, because TearDown puts it back in
    // every case. With a real test queue it stays as it is; only without one do the two made-up
    // names take over.
    void SetUp() override
    {
        m_previousNames = printerNames();
        if (realPrinter().isEmpty())
            printerNames() = [] { return QStringList{"Alfa", "Beta"}; };
    }
    void TearDown() override { printerNames() = m_previousNames; }

    // Empty when the variable is not set, which the fixtures take to mean that there is no real
    // queue.
    static QString realPrinter() { return qEnvironmentVariable("VELMORA_TEST_PRINTER"); }
    static QString output() { return qEnvironmentVariable("VELMORA_TEST_PRINT_OUTPUT"); }

    TForm1& w() { return folder.window(); }
    TPrintForm& dialog() { return *folder.forms().PrintForm; }
    template <typename T = QWidget> T* in(const char* name)
    {
        T* found = dialog().findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString counter() { return in<QLabel>("PageCntLabel")->text(); }
    // The open record's pages as the dialog's options lay them out, checked against the
    // preview the dialog shows of its current page.
    PageStrip shownStrip()
    {
        const PageStrip strip(w().printedRecord(), in<QCheckBox>("PicPrintCheck")->isChecked(),
                              in<QCheckBox>("GrayPrintCheck")->isChecked(),
                              in<QCheckBox>("NrPrintCheck")->isChecked(), WebPages::siteAddress());
        const int page = counter().section(u' ', 1, 1).toInt();
        EXPECT_EQ(in<QLabel>("PrintPrew")->pixmap().toImage(), strip.preview(page));
        return strip;
    }
    void open(const QString& name)
    {
        auto* list = w().findChild<RecordList*>("List");
        list->selectRow(list->positionOf(name) - 1);
        w().ListDblClick();
        ASSERT_TRUE(w().state().RecordLoaded);
    }
    QStringList lines(int count)
    {
        QStringList result;
        for (int i = 0; i < count; ++i)
            result << QStringLiteral("Položka %1=hodnota").arg(i);
        return result;
    }
    // Waits until the queue has printed everything; returns the printed PDF.
    QString printed()
    {
        QDeadlineTimer deadline(60000);
        QString jobs;
        do {
            runProcess("lpstat", {"-o", realPrinter()}, &jobs);
            if (jobs.trimmed().isEmpty() && QFile::exists(output()))
                return output();
            QThread::msleep(100);
        } while (!deadline.hasExpired());
        ADD_FAILURE() << "the queue did not print: " << jobs.toStdString();
        return {};
    }
    QString pdfText(const QString& pdf)
    {
        QString text;
        // The layout mode keeps the empty lines.
        EXPECT_EQ(runProcess("pdftotext", {"-layout", pdf, "-"}, &text), 0) << text.toStdString();
        QStringList lines = text.split('\n');
        for (QString& line : lines) {
            while (line.endsWith(' '))
                line.chop(1);
        }
        return lines.join('\n');
    }
    // The words of the PDF in the order its pages hold them, the page numbers apart.
    QStringList pdfWords(const QString& pdf, QStringList* pageNumbers = nullptr)
    {
        QString text;
        EXPECT_EQ(runProcess("pdftotext", {"-raw", pdf, "-"}, &text), 0) << text.toStdString();
        static const QRegularExpression number(QStringLiteral("Strana (\\d+) z (\\d+)"));
        for (const QRegularExpressionMatch& m : number.globalMatch(text))
            if (pageNumbers)
                *pageNumbers << m.captured(0);
        text.replace(number, QString());
        return text.simplified().split(u' ', Qt::SkipEmptyParts);
    }
    struct WordBox {
        QString word;
        QRectF box; // in points, from the page's top left
    };
    QVector<WordBox> wordBoxes(const QString& pdf)
    {
        QString html;
        EXPECT_EQ(runProcess("pdftotext", {"-bbox", pdf, "-"}, &html), 0);
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                           "yMax=\"([\\d.]+)\">([^<]*)</word>"));
        QVector<WordBox> boxes;
        for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
            const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
            const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
            boxes.append({m.captured(5), QRectF(from, to)});
        }
        return boxes;
    }
    int pdfPages(const QString& pdf)
    {
        QString info;
        EXPECT_EQ(runProcess("pdfinfo", {pdf}, &info), 0) << info.toStdString();
        for (const QString& line : info.split('\n')) {
            if (line.startsWith("Pages:"))
                return line.mid(6).trimmed().toInt();
        }
        return -1;
    }
    int jobsDone()
    {
        QString jobs;
        runProcess("lpstat", {"-W", "completed", "-o", realPrinter()}, &jobs);
        return int(jobs.split('\n', Qt::SkipEmptyParts).size());
    }

    // Declared before folder, so it is constructed first and destroyed last: the scripted prompts
    // are in place for as long as the folder's window exists.
    ScriptedPromptsScope prompts;
    ProgramFolder folder;

private:
    std::function<QStringList()> m_previousNames;
};

TEST_F(PrintTest, ThePreviewStepsThroughThePagesAndOptionsReturnToPageOne)
{
    folder.addRecord("dlouhý", lines(60), QStringLiteral("první řádek\ndruhý řádek"));
    folder.addRecord("krátký", {"a=1"});
    open("dlouhý");
    w().printSelected1Click();
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(in<QLabel>("Label1")->text(), QStringLiteral("Tisk: dlouhý"));
    EXPECT_EQ(shownStrip().pageCount(), 2);
    EXPECT_EQ(counter(), QStringLiteral("Strana 1 z 2"));
    EXPECT_FALSE(in<QCheckBox>("PicPrintCheck")->isEnabled()); // no picture in this record
    auto* next = in<QToolButton>("NextPrevBtn");
    auto* previous = in<QToolButton>("PrevPrevBtn");
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(counter(), QStringLiteral("Strana 1 z 2"));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(counter(), QStringLiteral("Strana 2 z 2"));
    const QImage second = in<QLabel>("PrintPrew")->pixmap().toImage();
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(counter(), QStringLiteral("Strana 2 z 2"));
    EXPECT_NE(second, shownStrip().preview(1));
    QTest::mouseClick(in<QCheckBox>("NrPrintCheck"), Qt::LeftButton);
    EXPECT_EQ(counter(), QStringLiteral("Strana 1 z 2"));

    // The options are kept while the program runs, also after closing the dialog.
    QTest::keyClick(in<QCheckBox>("NrPrintCheck"), Qt::Key_Escape);
    EXPECT_FALSE(dialog().isVisible());
    open("krátký");
    w().printSelected1Click();
    EXPECT_TRUE(in<QCheckBox>("NrPrintCheck")->isChecked());
    EXPECT_EQ(counter(), QStringLiteral("Strana 1 z 1"));
    dialog().close();

    // In list mode the preview only names the list; options and pages are off.
    w().printList1Click();
    EXPECT_EQ(in<QLabel>("Label1")->text(), QStringLiteral("Tisk: Seznam všech"));
    for (const char* name :
         {"PicPrintCheck", "GrayPrintCheck", "NrPrintCheck", "PrevPrevBtn", "NextPrevBtn"})
        EXPECT_FALSE(in(name)->isEnabled()) << name;
    EXPECT_FALSE(in("PageCntLabel")->isVisible());
    const QImage preview = in<QLabel>("PrintPrew")->pixmap().toImage();
    EXPECT_TRUE(inked(preview, QRect(5, 10, 100, 15)));
    EXPECT_FALSE(inked(preview, QRect(0, 40, 210, 257)));
}

TEST_F(PrintTest, AnEmptyTablePrintsNoRow)
{
    folder.addRecord("prázdný");
    open("prázdný");
    w().printSelected1Click();
    EXPECT_EQ(shownStrip().height(), 125 + 16 + 5 * 13);
}

TEST_F(PrintTest, ThePictureOptionFollowsTheRecordsPicture)
{
    const QByteArray bmp = solidBmp(640, 480, Qt::red);
    folder.addRecord("s obrázkem", {"a=1"}, {}, {{"s obrázkem1.bmp", bmp}});
    folder.addRecord("bez", {"a=1"});
    open("s obrázkem");
    w().printSelected1Click();
    auto* option = in<QCheckBox>("PicPrintCheck");
    EXPECT_TRUE(option->isEnabled() && option->isChecked());
    const int height = shownStrip().height();
    EXPECT_EQ(height, 206 + 13 * 1 + 250);
    // The picture in the preview, 210/525 of the page.
    const QImage preview = in<QLabel>("PrintPrew")->pixmap().toImage();
    EXPECT_EQ(preview.pixel(180 * 210 / 525, (height - 150) * 210 / 525), qRgb(255, 0, 0));
    QTest::mouseClick(option, Qt::LeftButton); // unticked: rendered again without it
    EXPECT_EQ(shownStrip().height(), 206 + 13 * 1);
    open("bez");
    w().printSelected1Click(); // while the dialog is open
    EXPECT_FALSE(option->isEnabled() || option->isChecked());
    open("s obrázkem");
    w().printSelected1Click();
    EXPECT_TRUE(option->isEnabled() && option->isChecked());
}

// Prints to the PDF printer with a scripted file dialog.
class PdfPrinterTest : public PrintTest {
protected:
    // The base runs first so that it saves the original name source; only then is the source
    // replaced by an empty list. The chooser stands in for the file dialog: it notes the file name
    // proposed to the user and returns answer, where an empty answer means Cancel.
    void SetUp() override
    {
        PrintTest::SetUp();
        printerNames() = [] { return QStringList(); }; // a machine without a CUPS queue
        m_previousChooser = choosePdfFile();
        choosePdfFile() = [this](QWidget*, const QString& fileName) {
            proposed << fileName;
            return answer;
        };
    }
    // The chooser holds a pointer to this fixture, so it has to be taken out before the fixture is
    // destroyed.
    void TearDown() override
    {
        choosePdfFile() = m_previousChooser;
        PrintTest::TearDown();
    }
    // Returns the rest of pdfinfo's "Page size:" line, including the paper name in brackets when
    // pdfinfo recognises the size. Empty when there is no such line.
    QString pageSize(const QString& pdf)
    {
        QString info;
        runProcess("pdfinfo", {pdf}, &info);
        for (const QString& line : info.split('\n')) {
            if (line.startsWith("Page size:"))
                return line.mid(10).trimmed();
        }
        return {};
    }
    // Hidden files are listed too, so that a partly written file with a leading dot would show up.
    // QDir sorts by name, which lets tests compare with a fixed list.
    QStringList leftovers() const
    {
        return QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir out;
    QString answer;
    QStringList proposed;

private:
    std::function<QString(QWidget*, const QString&)> m_previousChooser;
};

TEST_F(PdfPrinterTest, WithoutAQueueThePdfPrinterPrintsRecordAndList)
{
    // 42 rows are the fewest that need a second page; with 41 the record still fits on one.
    folder.addRecord("dvě strany", lines(42));
    for (const char* name : {"Černý", "adam"})
        folder.addRecord(QString::fromUtf8(name));
    open("dvě strany");
    w().printSelected1Click();
    ASSERT_TRUE(dialog().isVisible());
    auto* printers = in<QListWidget>("ListBox1");
    // No queue at all still leaves one entry, the program's own PDF printer.
    ASSERT_EQ(printers->count(), 1);
    EXPECT_EQ(printers->item(0)->text(), QStringLiteral("Tisk do souboru PDF"));
    EXPECT_EQ(dialog().pageCount(), 2);

    answer = out.filePath("záznam.pdf");
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    // The proposed name is the record's name with the extension added; for the list, further down,
    // it is the list's title.
    EXPECT_EQ(proposed, QStringList{"dvě strany.pdf"});
    EXPECT_TRUE(prompts->shown.isEmpty() && prompts->errors.isEmpty());
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(pdfPages(answer), 2);
    EXPECT_TRUE(pageSize(answer).contains("(A4)")) << pageSize(answer).toStdString();

    answer = out.filePath("seznam.pdf");
    w().printList1Click();
    // Enter in the dialog prints just as the print button does.
    QTest::keyClick(&dialog(), Qt::Key_Return);
    EXPECT_EQ(proposed.last(), QStringLiteral("Seznam záznamů.pdf"));
    EXPECT_EQ(pdfPages(answer), 1);
    // The names are taken from the window, so the printed order must be the order of the list on
    // screen. The program's name and the site address close the page.
    const QString expected = QStringLiteral("Seznam záznamů\n\n") + w().recordNames().join('\n') +
                             QStringLiteral("\n\nDravenot Velmora\n") + WebPages::siteAddress();
    EXPECT_EQ(pdfText(answer).remove(u'\f').trimmed(), expected);
    EXPECT_EQ(leftovers(), (QStringList{"seznam.pdf", "záznam.pdf"}));
}

// A printed record is text where it is text: its title, table and text, in Czech and in the
// page's order, and its picture at the record's 640 × 480.
TEST_F(PdfPrinterTest, ARecordPrintsItsTextAsTextAndItsPictureWhole)
{
    const QString name = QStringLiteral("Žluťoučký kůň");
    folder.addRecord(name, {"Barva=hnědá", "Věk=7 let"},
                     QStringLiteral("Příliš žluťoučký kůň\r\núpěl ďábelské ódy."),
                     {{name + "1.bmp", solidBmp(640, 480, Qt::red)}});
    open(name);
    w().printSelected1Click();
    ASSERT_TRUE(in<QCheckBox>("PicPrintCheck")->isChecked());
    answer = out.filePath("kůň.pdf");
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    ASSERT_EQ(pdfPages(answer), 1);
    QStringList lines;
    for (const QString& line : pdfText(answer).split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    EXPECT_EQ(lines,
              (QStringList{name, "Předmět Hodnota", "Barva hnědá", "Věk 7 let",
                           "Příliš žluťoučký kůň", "úpěl ďábelské ódy.", WebPages::siteAddress()}));
    QString images;
    ASSERT_EQ(runProcess("pdfimages", {"-list", answer}, &images), 0);
    const QStringList rows = images.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3) << images.toStdString(); // two heading lines and the picture
    const QStringList columns = rows[2].simplified().split(' ');
    EXPECT_EQ(columns.mid(3, 2), (QStringList{"640", "480"})) << images.toStdString();
}

// Every word of a record with long values, a long subject and a long text of narrow letters is
// on paper, in the record's order: the table row by row, subject before value.
TEST_F(PdfPrinterTest, EveryWordOfTheRecordReachesThePaperInOrder)
{
    const QString czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. ");
    const QStringList rows{"Popis=" + czech.repeated(4),
                           "Dlouhý předmět o mnoha slovech, který se do sloupce nevejde=krátká",
                           "Poznámka=" + QStringLiteral("llll ").repeated(60), "Rok=1930"};
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("Řádek %1: ").arg(i) + czech + QStringLiteral("llll iiii ") + "\r\n";
    folder.addRecord("Dlouhé hodnoty", rows, text);
    open("Dlouhé hodnoty");
    w().printSelected1Click();
    answer = out.filePath("slova.pdf");
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    ASSERT_TRUE(prompts->errors.isEmpty());

    QStringList expected = QStringList{"Dlouhé", "hodnoty", "Předmět", "Hodnota"};
    for (const QString& row : rows)
        expected << row.section(u'=', 0, 0).split(u' ', Qt::SkipEmptyParts)
                 << row.section(u'=', 1).split(u' ', Qt::SkipEmptyParts);
    expected << text.simplified().split(u' ', Qt::SkipEmptyParts) << WebPages::siteAddress();
    QStringList numbers;
    EXPECT_EQ(pdfWords(answer, &numbers), expected);
    const int pages = pdfPages(answer);
    ASSERT_GE(pages, 2);
    QStringList expectedNumbers;
    for (int page = 1; page <= pages; ++page)
        expectedNumbers << QStringLiteral("Strana %1 z %2").arg(page).arg(pages);
    EXPECT_EQ(numbers, expectedNumbers);
}

// The PDF printer draws inside the printable area of an ordinary printer of its paper, the record
// and the list alike; in landscape the page keeps its proportions, centred.
TEST_F(PdfPrinterTest, PagesKeepAPrintersMarginsAndTheirProportions)
{
    folder.addRecord("Okraje", {"Předmět dlouhý=" + QStringLiteral("hodnota ").repeated(30)},
                     QStringLiteral("text ").repeated(200));
    open("Okraje");
    const auto print = [&](bool list, QPageLayout::Orientation orientation) {
        w().printer().setPageOrientation(orientation);
        answer = out.filePath(QStringLiteral("%1-%2.pdf").arg(list).arg(int(orientation)));
        list ? w().printList1Click() : w().printSelected1Click();
        QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
        EXPECT_TRUE(prompts->errors.isEmpty());
        return wordBoxes(answer);
    };
    const double margin = PdfPrinterMargins.left();
    QRectF heading[2]; // the word "Předmět" in portrait and landscape
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QSizeF paper =
            orientation == QPageLayout::Portrait ? QSizeF(595, 842) : QSizeF(842, 595);
        for (const bool list : {false, true}) {
            SCOPED_TRACE(testing::Message() << (list ? "list" : "record") << " " << orientation);
            const QVector<WordBox> boxes = print(list, orientation);
            ASSERT_FALSE(boxes.isEmpty());
            QRectF ink;
            for (const WordBox& word : boxes) {
                ink = ink.isNull() ? word.box : ink.united(word.box);
                if (!list && word.word == QStringLiteral("Předmět") &&
                    heading[orientation].isNull())
                    heading[orientation] = word.box;
            }
            EXPECT_GE(ink.left(), margin - 0.5);
            EXPECT_GE(ink.top(), margin - 2);
            EXPECT_LE(ink.right(), paper.width() - margin + 0.5);
            EXPECT_LE(ink.bottom(), paper.height() - margin + 0.5);
            if (!list && orientation == QPageLayout::Landscape) {
                // Centred: as far in from the left as the page's right edge is from the paper's.
                const QRectF page = fittedPage(paper - QSizeF(2 * margin, 2 * margin));
                EXPECT_NEAR(ink.left(), margin + page.left() + 20 * page.width() / StripWidth, 2);
            }
        }
    }
    w().printer().setPageOrientation(QPageLayout::Portrait);
    // Not squashed: the same word as wide against its height in both.
    ASSERT_FALSE(heading[0].isNull() || heading[1].isNull());
    EXPECT_NEAR(heading[1].width() / heading[1].height(), heading[0].width() / heading[0].height(),
                0.03 * heading[0].width() / heading[0].height());
    EXPECT_LT(heading[1].height(), heading[0].height()); // scaled to the landscape's height
}

// The PDF's title is the record's name, "č" included.
TEST_F(PdfPrinterTest, TheDocumentTitleKeepsCzechLetters)
{
    const QString name = QStringLiteral("Černý kůň č. 5 – Žďár");
    folder.addRecord(name, {"a=1"});
    open(name);
    w().printSelected1Click();
    answer = out.filePath("titul.pdf");
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    QString info;
    ASSERT_EQ(runProcess("pdfinfo", {answer}, &info), 0);
    QString title;
    for (const QString& line : info.split('\n')) {
        if (line.startsWith("Title:"))
            title = line.mid(6).trimmed();
    }
    EXPECT_EQ(title.normalized(QString::NormalizationForm_C), "Dravenot Velmora - " + name);
    // A line end inside a literal string is read as a line feed whatever it was: a raw byte 13
    // (the low byte of "č" in UTF-16) would make the title "Ċerný" to a reader that keeps to it.
    const QByteArray bytes = readWholeFile(answer);
    const qsizetype start = bytes.indexOf("/Title (");
    ASSERT_GE(start, 0);
    const qsizetype end = bytes.indexOf(")\n/", start);
    ASSERT_GT(end, start);
    EXPECT_FALSE(bytes.mid(start, end - start).contains('\r'));
}

// The page set-up of the PDF printer offers paper and orientation, no margins, which no page
// would keep.
TEST_F(PdfPrinterTest, TheSetUpOffersNoMargins)
{
    bool paperShown = false;
    QStringList marginsShown;
    QTimer::singleShot(0, [&] {
        QWidget* setup = QApplication::activeModalWidget();
        ASSERT_TRUE(setup);
        for (QWidget* margin : setup->findChildren<QDoubleSpinBox*>(QRegularExpression("Margin$")))
            if (margin->isVisible())
                marginsShown << margin->objectName();
        const auto* paper = setup->findChild<QComboBox*>("pageSizeCombo");
        paperShown = paper && paper->isVisible();
        static_cast<QDialog*>(setup)->reject();
    });
    w().Printsettings1Click();
    EXPECT_TRUE(paperShown);
    EXPECT_EQ(marginsShown, QStringList());
}

TEST_F(PdfPrinterTest, CancelOrAbortLeavesNoFile)
{
    folder.addRecord("r", lines(3));
    open("r");
    w().printSelected1Click();
    // Cancelling the choice of a file is not an abort: nothing is printed or reported, and the
    // dialog stays open for another try.
    answer.clear(); // Cancel in the file dialog
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(proposed.size(), 1);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_TRUE(prompts->shown.isEmpty() && prompts->errors.isEmpty());

    answer = out.filePath("r.pdf");
    // The hook is called by the dialog during printing, which makes it possible to press Abort in
    // the middle of a print without a second thread or a timer.
    dialog().betweenPages = [this] { QTest::mouseClick(in("AbortBtn"), Qt::LeftButton); };
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(prompts->errors.isEmpty());
    EXPECT_EQ(leftovers(), QStringList()); // neither the PDF nor a half of it
}

TEST_F(PdfPrinterTest, AFullDiskKeepsTheOldFileAndLeavesNoPartAnywhere)
{
    // 200 rows give a PDF larger than the 20 KiB limit set below; a short record could fit under
    // it and the print would succeed.
    folder.addRecord("dlouhý", lines(200));
    open("dlouhý");
    // Beside the program's folder and on another disk, where there is one.
    QTemporaryDir otherDisk((QDir("/dev/shm").exists() ? QString("/dev/shm") : QDir::tempPath()) +
                            "/velmora-XXXXXX");
    for (const QString& target :
         {out.filePath("existing.pdf"), otherDisk.filePath("existing.pdf")}) {
        SCOPED_TRACE(target.toStdString());
        writeWholeFile(target, "%PDF-1.4 the user's old document");
        answer = target;
        w().printSelected1Click();
        {
            // The limit holds only within these braces, so the checks and the second print run
            // without it.
            FileSizeLimit full(20 * 1024);
            QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
        }
        // An ASSERT, since the next line reads the first element.
        ASSERT_EQ(prompts->errors.size(), 1);
        EXPECT_TRUE(prompts->errors[0].startsWith("Soubor PDF nebyl zapsán celý"))
            << prompts->errors[0].toStdString();
        prompts->errors.clear();
        EXPECT_EQ(readWholeFile(target), QByteArray("%PDF-1.4 the user's old document"));
        // Both places where a part could be left are looked at: the folder of the target, and the
        // program's temporary folder, where print files start with ".print-".
        const QDir targetFolder = QFileInfo(target).absoluteDir();
        EXPECT_EQ(targetFolder.entryList(QDir::Files | QDir::Hidden), QStringList{"existing.pdf"});
        EXPECT_EQ(QDir(folder.temp()).entryList({".print-*"}, QDir::Files | QDir::Hidden),
                  QStringList());

        // With room again the same print replaces the file whole.
        QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
        EXPECT_TRUE(prompts->errors.isEmpty());
        // The old content was no real PDF and has no pages to count, so more than one page proves
        // that the new print took its place.
        EXPECT_GT(pdfPages(target), 1);
        EXPECT_EQ(targetFolder.entryList(QDir::Files | QDir::Hidden), QStringList{"existing.pdf"});
    }
}

// A full disk where the PDF goes, another disk than the program's: the message names the file
// the user chose, not the copy on its way there, and says that the old one is kept.
TEST_F(PdfPrinterTest, AFullDiskElsewhereNamesTheChosenFileAndKeepsTheOldOne)
{
    // A small disk of its own: a tmpfs, in a mount namespace of this test's process.
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << std::strerror(errno);
    ASSERT_EQ(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    QTemporaryDir small;
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(small.path()).constData(), "tmpfs", 0, "size=16k"),
              0)
        << std::strerror(errno);
    const QString target = small.filePath("starý.pdf");
    writeWholeFile(target, "%PDF-1.4 the user's old document");
    folder.addRecord("dlouhý", lines(300));
    open("dlouhý");
    answer = target;
    w().printSelected1Click();
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    ASSERT_EQ(prompts->errors.size(), 1);
    const QString error = prompts->errors[0];
    EXPECT_TRUE(error.startsWith(target + ": ")) << error.toStdString();
    EXPECT_TRUE(error.endsWith("Dosavadní soubor zůstal, jak byl.")) << error.toStdString();
    EXPECT_FALSE(error.contains(".velmora-print")) << error.toStdString();
    EXPECT_EQ(readWholeFile(target), QByteArray("%PDF-1.4 the user's old document"));
    EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"starý.pdf"});
    ::umount(QFile::encodeName(small.path()).constData());
}

// Prints to the queue of ./test.sh. Without it the test fails, unless the run was told to do
// without the printer.
class RealPrinterTest : public PrintTest {
protected:
    // A skip or a fatal failure in SetUp keeps the test's body from running, but TearDown still
    // runs. That is why the base's SetUp comes first: TearDown restores what it saved.
    void SetUp() override
    {
        PrintTest::SetUp();
        if (!realPrinter().isEmpty())
            return;
        if (qEnvironmentVariable("VELMORA_NO_TEST_PRINTER") == QLatin1String("1"))
            GTEST_SKIP() << "VELMORA_NO_TEST_PRINTER=1: printing to a real queue is not tested";
        FAIL() << "no test printer: run ./test.sh, or set VELMORA_NO_TEST_PRINTER=1";
    }
};

TEST_F(RealPrinterTest, TheListPrintsAsTextAndGoesOnOverPages)
{
    for (const char* name : {"Černý", "adam", "Zora"})
        folder.addRecord(QString::fromUtf8(name));
    // printed() takes an existing file as the result, so one from an earlier test has to go first.
    QFile::remove(output());
    w().printList1Click();
    // The printers in CUPS's order, then the PDF printer; the current one is highlighted as it
    // is not the first.
    auto* printers = in<QListWidget>("ListBox1");
    ASSERT_EQ(printers->count(), 3);
    EXPECT_EQ(printers->item(0)->text(), QStringLiteral("ARCHIV"));
    EXPECT_EQ(printers->item(2)->text(), QStringLiteral("Tisk do souboru PDF"));
    EXPECT_EQ(printers->currentRow(), 1);
    EXPECT_EQ(printers->currentItem()->text(), realPrinter());
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->shown.join('|').toStdString();
    QString text = pdfText(printed());
    text.remove(u'\f');
    const QStringList names = w().recordNames();
    ASSERT_EQ(names.size(), 3);
    const QString expected = QStringLiteral("Seznam záznamů\n\n") + names.join('\n') +
                             QStringLiteral("\n\nDravenot Velmora\n") + WebPages::siteAddress();
    EXPECT_EQ(text.trimmed(), expected);

    // Copies of one archive, numbered with three digits from 000 to 149, make 153 records together
    // with the three above. They are written behind the window's back, so the list has to be read
    // again.
    for (int i = 0; i < 150; ++i)
        QFile::copy(folder.files() + "Zora.vmz",
                    folder.files() + QStringLiteral("záznam %1.vmz").arg(i, 3, 10, QChar('0')));
    w().rereadRecordList();
    QFile::remove(output());
    w().printList1Click();
    QTest::keyClick(&dialog(), Qt::Key_Return);
    const QString pdf = printed();
    EXPECT_GE(pdfPages(pdf), 3);
    const QString all = pdfText(pdf);
    // The heading belongs to the first page only and is not repeated on the following ones, while
    // the last copy's name shows that the text runs on to the end.
    EXPECT_EQ(all.count(QStringLiteral("Seznam záznamů")), 1);
    EXPECT_TRUE(all.contains(QStringLiteral("záznam 149")));
}

TEST_F(RealPrinterTest, ARecordPrintsItsPagesAndAnAbortPrintsNothing)
{
    folder.addRecord("jedna", lines(40)); // ends right above the foot
    folder.addRecord("dvě", lines(41));
    for (const auto& [name, pages] : {QPair<QString, int>{"jedna", 1}, {"dvě", 2}}) {
        SCOPED_TRACE(name.toStdString());
        open(name);
        QFile::remove(output());
        w().printSelected1Click();
        EXPECT_EQ(dialog().pageCount(), pages);
        QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
        EXPECT_EQ(pdfPages(printed()), pages);
        // As text, through the queue too: the table's last line, on the last page.
        const int lastLine = pages == 1 ? 39 : 40;
        EXPECT_TRUE(pdfText(printed()).contains(QStringLiteral("Položka %1").arg(lastLine)));
        EXPECT_TRUE(prompts->errors.isEmpty());
    }

    // Aborted on the first page: no job reaches the queue, the dialog ends without an error.
    const int before = jobsDone();
    QFile::remove(output());
    dialog().betweenPages = [this] { QTest::mouseClick(in("AbortBtn"), Qt::LeftButton); };
    w().printSelected1Click();
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(prompts->errors.isEmpty());
    QThread::msleep(500);
    QString jobs;
    runProcess("lpstat", {"-o", realPrinter()}, &jobs);
    EXPECT_TRUE(jobs.trimmed().isEmpty()) << jobs.toStdString();
    EXPECT_EQ(jobsDone(), before);
    EXPECT_FALSE(QFile::exists(output()));
    EXPECT_TRUE(QDir(folder.temp()).entryList({".print-*"}, QDir::Hidden | QDir::Files).isEmpty());
}

// The top left corner of what is drawn on the first page, in points from the sheet's corner,
// found in the page rendered at 72 dpi.
QPoint inkCorner(const QString& pdf)
{
    QTemporaryDir dir;
    // At 72 dpi one pixel is one point, so the pixel positions need no conversion.
    EXPECT_EQ(runProcess("pdftoppm", {"-r", "72", "-gray", "-f", "1", "-l", "1", "-png", pdf,
                                      dir.filePath("page")}),
              0);
    const QStringList pages = QDir(dir.path()).entryList({"page*.png"});
    if (pages.isEmpty()) {
        ADD_FAILURE() << "no page rendered";
        return {};
    }
    const QImage page(dir.filePath(pages.first()));
    // Starts beyond the last pixel, so a blank page returns its own width and height. The smallest
    // x and the smallest y are found separately and may come from different marks. Only pixels
    // darker than middle grey count, which ignores the pale edges of smoothed letters.
    QPoint corner(page.width(), page.height());
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                corner.setX(qMin(corner.x(), x));
                corner.setY(qMin(corner.y(), y));
            }
        }
    }
    return corner;
}

TEST_F(RealPrinterTest, PagesFillThePrintableAreaInTheirProportionsWithNoMarginOfTheirOwn)
{
    folder.addRecord("Okraje", {"a=1"});
    // The list's heading starts at the corner of the printable area.
    w().printList1Click();
    QTest::keyClick(&dialog(), Qt::Key_Return);
    ASSERT_EQ(w().printer().printerName(), realPrinter());
    QPageLayout layout = w().printer().pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF edges = layout.minimumMargins(); // what the printer cannot print on
    QPoint corner = inkCorner(printed());
    EXPECT_NEAR(corner.x(), edges.left(), 3);
    EXPECT_NEAR(corner.y(), edges.top(), 6);

    // The record page's first rule starts 10 of the page image's 525 pixels in from the left of
    // the page, which fills the printable area as far as its proportions allow, centred.
    open("Okraje");
    QFile::remove(output());
    w().printSelected1Click();
    QTest::keyClick(&dialog(), Qt::Key_Return);
    corner = inkCorner(printed());
    const QSizeF printable = layout.fullRectPoints().size() -
                             QSizeF(edges.left() + edges.right(), edges.top() + edges.bottom());
    const QRectF page = fittedPage(printable);
    EXPECT_NEAR(corner.x(), edges.left() + page.left() + 10 * page.width() / 525, 3);
}

TEST_F(RealPrinterTest, TheHighlightedPrinterPrintsAndNoHighlightMeansTheDefault)
{
    folder.addRecord("r");
    for (bool unhighlight : {false, true}) {
        SCOPED_TRACE(unhighlight ? "un-highlighted" : "highlighted");
        w().printList1Click();
        auto* printers = in<QListWidget>("ListBox1");
        const QRect archiv = printers->visualItemRect(printers->item(0));
        QTest::mouseClick(printers->viewport(), Qt::LeftButton, {}, archiv.center());
        ASSERT_EQ(printers->selectedItems().size(), 1);
        if (unhighlight) {
            QTest::mouseClick(printers->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              archiv.center());
            ASSERT_TRUE(printers->selectedItems().isEmpty());
        }
        // A screen reader hears which printer the print goes to.
        EXPECT_EQ(printers->accessibleDescription(),
                  QStringLiteral("Tisk na tiskárnu ") + (unhighlight ? realPrinter() : "ARCHIV"));
        QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
        EXPECT_EQ(w().printer().printerName(), unhighlight ? realPrinter() : "ARCHIV");
    }
}

// Holds the test printer's jobs while it lives: the queue is stopped, and emptied at the end.
struct StoppedQueue {
    explicit StoppedQueue(const QString& printer) : name(printer)
    {
        EXPECT_EQ(runProcess("cupsdisable", {name}), 0);
    }
    ~StoppedQueue()
    {
        runProcess("cancel", {"-a", name});
        runProcess("cupsenable", {name});
    }
    // What lpstat lists as waiting, trimmed, so an empty string means an empty queue.
    QString pending() const
    {
        QString jobs;
        runProcess("lpstat", {"-o", name}, &jobs);
        return jobs.trimmed();
    }
    QString name;
};

TEST_F(RealPrinterTest, TheSetUpOffersTheQueuesAloneAndItsChoiceIsHighlightedAndPrinted)
{
    folder.addRecord("r");
    printerNames() = [] { return QPrinterInfo::availablePrinterNames(); };
    QStringList offered;
    // Printsettings1Click does not return until the modal dialog is closed, so its answers are
    // queued beforehand; the timer fires in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* setup = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(setup);
        auto* queues = setup->findChild<QComboBox*>("printers");
        ASSERT_TRUE(queues);
        for (int i = 0; i < queues->count(); ++i)
            offered << queues->itemText(i);
        queues->setCurrentIndex(queues->findText("ARCHIV")); // not the default queue
        setup->accept();
    });
    w().Printsettings1Click();
    // The order of the queues does not matter here, only that there are no others.
    offered.sort();
    EXPECT_EQ(offered, QStringList({"ARCHIV", realPrinter()})); // no print to a file of Qt's

    w().printList1Click();
    auto* printers = in<QListWidget>("ListBox1");
    ASSERT_EQ(printers->selectedItems().size(), 1);
    EXPECT_EQ(printers->selectedItems()[0]->text(), "ARCHIV");
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(w().printer().printerName(), "ARCHIV");
}

// Nor does the print dialog's page set-up, behind its properties, offer margins.
TEST_F(RealPrinterTest, TheSetUpOffersNoMargins)
{
    folder.addRecord("r");
    printerNames() = [] { return QPrinterInfo::availablePrinterNames(); };
    QStringList marginsShown;
    bool propertiesShown = false;
    QTimer::singleShot(0, [&] {
        auto* setup = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(setup);
        auto* properties = setup->findChild<QPushButton*>("properties");
        ASSERT_TRUE(properties);
        QTimer::singleShot(0, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            propertiesShown = shown && shown != setup;
            if (!propertiesShown)
                return;
            for (QWidget* margin :
                 shown->findChildren<QDoubleSpinBox*>(QRegularExpression("Margin$")))
                if (margin->isVisible())
                    marginsShown << margin->objectName();
            static_cast<QDialog*>(shown)->reject();
        });
        properties->click();
        setup->reject();
    });
    w().Printsettings1Click();
    EXPECT_TRUE(propertiesShown);
    EXPECT_EQ(marginsShown, QStringList());
}

TEST_F(RealPrinterTest, AStoppedQueueIsToldAndALateAbortCancelsTheJobThere)
{
    folder.addRecord("jedna", lines(3));
    open("jedna");
    // Stopped before the first print and started again when the test ends, also when it ends
    // early.
    const StoppedQueue queue(realPrinter());

    w().printSelected1Click();
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(prompts->shown,
              QStringList{"Tiskárna \"FILEPDF\" je zastavená. Úloha čeká v její frontě a "
                          "vytiskne se, až bude tiskárna znovu spuštěna."});
    EXPECT_FALSE(queue.pending().isEmpty());
    // The first job is taken out so that the last check sees only what became of the second one.
    runProcess("cancel", {"-a", realPrinter()});
    prompts->shown.clear();

    // Esc after the last page, while the job is handed over: CUPS has it, and cancels it. The
    // close icon is away while the job is sent.
    int calls = 0;
    // Overwritten at each call, so after printing it holds the state at the last one, the
    // hand-over. It starts as true so that a hook that was never called cannot pass for a hidden
    // icon.
    bool closeIcon = true;
    dialog().betweenPages = [&] {
        closeIcon = dialog().windowFlags().testFlag(Qt::WindowCloseButtonHint);
        if (++calls == 2)
            QTest::keyClick(&dialog(), Qt::Key_Escape);
    };
    w().printSelected1Click();
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(closeIcon);
    EXPECT_TRUE(dialog().windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // An aborted job does not wait in the queue, so this time the message about the stopped
    // printer must not come.
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->shown.join('|').toStdString();
    EXPECT_EQ(queue.pending(), QString());
}

TEST_F(RealPrinterTest, APrinterThatRefusesTheListIsReportedOnce)
{
    folder.addRecord("r");
    // A rejecting queue refuses new jobs outright, unlike a stopped one, which keeps them. It
    // accepts again right after the print, before the checks, so that later tests find it usable.
    ASSERT_EQ(runProcess("cupsreject", {realPrinter()}), 0);
    w().printList1Click();
    QTest::mouseClick(in("SpeedButton1"), Qt::LeftButton);
    runProcess("cupsaccept", {realPrinter()});
    // Comparing the whole list checks the count as well: a second message for the same failure
    // would not match.
    EXPECT_EQ(
        prompts->shown,
        QStringList{"Nastala chyba. Zkontrolujte prosím, jestli je vaše tiskárna připojena."});
    EXPECT_FALSE(dialog().isVisible());
}

} // namespace
namespace {

// The sides the queue was asked for in the last job it took.
QString sidesOfTheLastJob(const QString& printer)
{
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = std::max(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(last);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString sides;
    if (ipp_attribute_t* attribute = ippFindAttribute(response, "sides", IPP_TAG_KEYWORD))
        sides = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
    ippDelete(response);
    return sides;
}

// "Nastavení tisku" and the printer's properties behind it speak Czech.
TEST_F(RealPrinterTest, TheSetUpSpeaksCzech)
{
    prepareApplication(folder.path()); // with the translations, as the program starts
    printerNames() = [] { return QPrinterInfo::availablePrinterNames(); };
    QStringList english;
    const QStringList words{"Double Sided Printing",
                            "Long side binding",
                            "Short side binding",
                            "Off",
                            "Advanced",
                            "Pages",
                            "Options",
                            "Copies",
                            "Page"};
    const auto look = [&](QWidget* window) {
        for (QWidget* child : window->findChildren<QWidget*>()) {
            QStringList texts;
            if (auto* button = qobject_cast<QAbstractButton*>(child))
                texts << button->text();
            if (auto* label = qobject_cast<QLabel*>(child))
                texts << label->text();
            if (auto* group = qobject_cast<QGroupBox*>(child))
                texts << group->title();
            if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
                for (int i = 0; i < tabs->count(); ++i)
                    texts << tabs->tabText(i);
            }
            for (QString text : texts) {
                text.remove(u'&');
                if (!child->isHidden() && words.contains(text)) // hidden by hand: never seen
                    english << text;
            }
        }
    };
    QTimer walk;
    bool propertiesSeen = false;
    QObject::connect(&walk, &QTimer::timeout, [&] {
        auto* setup = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!setup)
            return;
        walk.stop();
        look(setup);
        // The printer's properties, a dialog of their own.
        QTimer::singleShot(100, [&] {
            QWidget* properties = QApplication::activeModalWidget();
            propertiesSeen = properties && properties != setup;
            if (!propertiesSeen)
                return;
            look(properties);
            static_cast<QDialog*>(properties)->reject();
        });
        setup->findChild<QPushButton*>("properties")->click();
        setup->reject();
    });
    walk.start(50);
    w().Printsettings1Click();
    EXPECT_TRUE(propertiesSeen);
    EXPECT_EQ(english, QStringList());
}

// What "Nastavení tisku" offers, the printout does: the pages chosen (a range, odd or even, the
// last first) are the pages printed, and two-sided printing reaches the queue.
TEST_F(RealPrinterTest, TheSetUpsPagesAndSidesAreWhatIsPrinted)
{
    folder.addRecord("tři strany", lines(100));
    open("tři strany");
    bool accepted = false;
    QStringList refusals;
    QTimer choose;
    QObject::connect(&choose, &QTimer::timeout, [&] {
        auto* setup = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!setup)
            return;
        choose.stop();
        // Strany od 1 do 3, liché, obráceně, oboustranně.
        EXPECT_FALSE(setup->findChild<QWidget*>("pagesRadioButton")->isVisibleTo(setup));
        setup->findChild<QRadioButton*>("printRange")->setChecked(true);
        setup->findChild<QSpinBox*>("from")->setValue(1);
        setup->findChild<QSpinBox*>("to")->setValue(3);
        auto* set = setup->findChild<QComboBox*>("pageSetCombo");
        set->setCurrentIndex(1); // "Liché strany", after "Všechny strany"
        setup->findChild<QCheckBox*>("reverse")->setChecked(true);
        setup->findChild<QRadioButton*>("duplexLong")->setChecked(true);
        // A box the set-up refuses the choice with is noted and closed.
        QTimer::singleShot(100, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refusals << box->windowTitle() + u'|' + box->text();
                box->reject();
            }
        });
        setup->accept();
        accepted = setup->result() == QDialog::Accepted;
        if (!accepted)
            setup->reject();
    });
    choose.start(50);
    w().Printsettings1Click();
    EXPECT_EQ(refusals, QStringList());
    ASSERT_TRUE(accepted);
    w().printSelected1Click();
    ASSERT_EQ(dialog().pageCount(), 3);
    QFile::remove(output());
    QTest::keyClick(&dialog(), Qt::Key_Return);
    const QString pdf = printed();
    ASSERT_EQ(pdfPages(pdf), 2);
    QStringList numbers;
    pdfWords(pdf, &numbers);
    EXPECT_EQ(numbers, (QStringList{"Strana 3 z 3", "Strana 1 z 3"}));
    EXPECT_EQ(sidesOfTheLastJob(realPrinter()), QStringLiteral("two-sided-long-edge"));
    EXPECT_TRUE(prompts->errors.isEmpty());
}

} // namespace
