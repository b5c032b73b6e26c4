// The peak memory and the time of printing a record whose text is near the 2 MiB cap (about
// 400 pages) to the PDF printer through the print dialog, against a floor that does the same
// work minimally: the text wrapped into lines, each page drawn into one page image and handed
// to a PDF writer. Each run is a process of its own, so that its peak (VmHWM) is its own.
//   bench_print_memory [RUNS]
#include "BenchUtil.h"
#include "VelmoraForms.h"
#include "dialogs/PrintForm.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "print/PageLayout.h"
#include "printer/PrinterSetup.h"
#include "record/ArchiveWriter.h"
#include "record/RecordFormat.h"
#include "record/SafeFile.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// Returns the highest resident memory this process has reached so far, in MiB. The kernel gives it
// in kB: a line "VmHWM:   204800 kB" loses its six-character label and gives 204800 / 1024 = 200.
// Without such a line the result is 0.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// The child's side of "--program". Its one line of output has four fields parted by blanks (pages,
// milliseconds, peak, PDF bytes); main() splits the whole output, so anything else printed to
// stdout would break the count.
int printThroughTheDialog(const QString& folder)
{
    writeWholeFile(folder + "/r.tbl", "a=1\r\n");
    writeWholeFile(folder + "/r.txt", longText(true));
    QDir().mkpath(folder + "/FILES");
    ArchiveWriter writer;
    writer.AddMemberFromFile(folder + "/r.tbl", "dlouhy.tbl");
    writer.AddMemberFromFile(folder + "/r.txt", "dlouhy.txt");
    writer.WriteArchiveFile(folder + "/FILES/dlouhy.vmz");
    // Both hooks are set before the forms exist: no printers are listed, and the PDF's path is
    // answered without a file dialog. The second captures pdf by reference, so pdf is declared
    // ahead of the forms and outlives them.
    printerNames() = [] { return QStringList(); };
    const QString pdf = folder + "/dlouhy.pdf";
    choosePdfFile() = [&](QWidget*, const QString&) { return pdf; };
    VelmoraForms forms(folder);
    TForm1& window = *forms.Form1;
    window.show();
    window.findChild<RecordList*>("List")->selectRow(0);
    window.ListDblClick();
    int pages = 0;
    // Opening the record stays outside the time, but not outside the peak, which covers the
    // process's whole life.
    const double ms = elapsedMs([&] {
        window.printSelected1Click();
        pages = forms.PrintForm->pageCount();
        QTest::mouseClick(forms.PrintForm->findChild<QWidget*>("SpeedButton1"), Qt::LeftButton);
    });
    std::printf("%d %.1f %.1f %lld\n", pages, ms, peakMegabytes(), QFile(pdf).size());
    return 0;
}

// Prints the same four fields as printThroughTheDialog(). longText() has a fixed seed, so both
// wrap the same text.
int printTheFloor(const QString& folder)
{
    const QString pdf = folder + "/floor.pdf";
    int pages = 0;
    const double ms = elapsedMs([&] {
        const QStringList lines =
            wrapText(decodeText(longText(true)).text, fontWithCellHeight(LineHeight), TextWidth,
                     QTextOption::WrapAtWordBoundaryOrAnywhere);
        QPdfWriter writer(pdf);
        // Must match the 600 given to paintRectPixels() below, or the page image would not fill
        // the printable area.
        writer.setResolution(600);
        QPainter painter(&writer);
        const QRect area(QPoint(0, 0), writer.pageLayout().paintRectPixels(600).size());
        const int perPage = PageRows / LineHeight;
        for (int first = 0; first < lines.size(); first += perPage, ++pages) {
            // The writer starts with its first page open; a call for that one too would leave a
            // blank page in front.
            if (first > 0)
                writer.newPage();
            // Made anew in each pass and freed at its end, so the loop holds one page bitmap at a
            // time.
            QImage page(StripWidth, PageRows, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter onPage(&page);
            onPage.setFont(fontWithCellHeight(LineHeight));
            // drawText() takes the baseline, hence i - first + 1: at y = 0 the first line would
            // lie above the image. With 100 lines and 45 to a page, the last page starts at 90 and
            // draws 10.
            for (int i = first; i < qMin<qsizetype>(lines.size(), first + perPage); ++i)
                onPage.drawText(QPoint(20, (i - first + 1) * LineHeight), lines[i]);
            onPage.end();
            painter.drawImage(area, page);
        }
    });
    // Painter and writer ended with the lambda, painter first, so the file is complete when its
    // size is read.
    std::printf("%d %.1f %.1f %lld\n", pages, ms, peakMegabytes(), QFile(pdf).size());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to precede QApplication, which picks the platform when constructed. The children inherit
    // the setting.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Two arguments mean a child started by the loop below: a mode and its folder.
    if (argc > 2) {
        if (qstrcmp(argv[1], "--program") == 0)
            return printThroughTheDialog(QString::fromLocal8Bit(argv[2]));
        return printTheFloor(QString::fromLocal8Bit(argv[2]));
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    Figures time[2], peak[2];
    QString pages[2];
    for (int run = 0; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) {
            QTemporaryDir folder;
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {which == 0 ? "--program" : "--floor", folder.path()});
            child.waitForFinished(-1);
            const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
            // A child that died before printing gives one empty field and ends here too.
            if (figures.size() != 4) {
                std::fprintf(stderr, "a run failed: %s\n",
                             child.readAllStandardError().constData());
                return 1;
            }
            pages[which] = QString::fromLatin1(figures[0]);
            time[which].add(figures[1].toDouble());
            peak[which].add(figures[2].toDouble());
        }
    }
    std::printf("%-22s %6s %9s %9s %9s %9s\n", "", "pages", "min ms", "median", "peak MB min",
                "median");
    const char* names[] = {"print dialog to PDF", "floor"};
    // median() sorts in place and min() scans, so the order in which the arguments are evaluated
    // does not matter. Of five runs the median is the third smallest.
    for (int which = 0; which < 2; ++which)
        std::printf("%-22s %6s %9.0f %9.0f %9.1f %9.1f\n", names[which], qPrintable(pages[which]),
                    time[which].min(), time[which].median(), peak[which].min(),
                    peak[which].median());
    return 0;
}
