// Opening a record whose text is near the 2 MiB cap, and typing into it, through the main
// window, against a floor that does the same work plainly: the member read with libzip, decoded
// and shown in a bare QPlainTextEdit of the same size.
//   bench_long_text [RUNS]
#include "BenchUtil.h"
#include "VelmoraForms.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "record/ArchiveWriter.h"
#include "record/SafeFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <zip.h>

namespace {

QByteArray memberOf(const QString& archive, const char* member)
{
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, nullptr);
    zip_stat_t stat;
    zip_stat(zip, member, 0, &stat);
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    zip_file_t* file = zip_fopen(zip, member, 0);
    zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    zip_discard(zip);
    return bytes;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    QTemporaryDir program;
    const QString files = program.path() + "/FILES/";
    QDir().mkpath(files);
    const struct {
        const char* name;
        bool oneLine;
    } records[] = {{"jeden", true}, {"radky", false}};
    for (const auto& r : records) {
        const QString name = QString::fromLatin1(r.name);
        writeWholeFile(program.path() + "/" + name + ".tbl", "a=1\r\n");
        writeWholeFile(program.path() + "/" + name + ".txt", longText(r.oneLine));
        ArchiveWriter writer;
        writer.AddMemberFromFile(program.path() + "/" + name + ".tbl", name + ".tbl");
        writer.AddMemberFromFile(program.path() + "/" + name + ".txt", name + ".txt");
        writer.WriteArchiveFile(files + name + ".vmz");
    }
    VelmoraForms forms(program.path());
    TForm1& window = *forms.Form1;
    window.settings().AutoSave = false;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
    auto* list = window.findChild<RecordList*>("List");

    QPlainTextEdit floor;
    floor.resize(memo->size());
    floor.show();
    if (!QTest::qWaitForWindowExposed(&floor))
        return 1;

    std::printf("%-26s %9s %9s %9s %9s\n", "", "min ms", "median", "floor min", "median");
    for (int row = 0; row < 2; ++row) {
        Figures open, key, floorOpen, floorKey;
        const QString archive = files + records[row].name + ".vmz";
        const QByteArray member = QByteArray(records[row].name) + ".txt";
        for (int run = 0; run < runs; ++run) {
            open.add(elapsedMs([&] {
                list->selectRow(row);
                window.ListDblClick();
                QApplication::processEvents();
                window.repaint();
            }));
            memo->setFocus();
            key.add(elapsedMs([&] {
                QTest::keyClick(memo, Qt::Key_X);
                QApplication::processEvents();
                memo->viewport()->repaint();
            }));
            window.records().setModified(false); // the next opening neither saves nor asks

            floorOpen.add(elapsedMs([&] {
                floor.setPlainText(
                    QStringDecoder("windows-1250").decode(memberOf(archive, member.constData())));
                QApplication::processEvents();
                floor.repaint();
            }));
            floorKey.add(elapsedMs([&] {
                QTest::keyClick(&floor, Qt::Key_X);
                QApplication::processEvents();
                floor.viewport()->repaint();
            }));
        }
        const char* what = row == 0 ? "2 MiB in one line" : "2 MiB in short lines";
        std::printf("%-20s open %9.1f %9.1f %9.1f %9.1f\n", what, open.min(), open.median(),
                    floorOpen.min(), floorOpen.median());
        std::printf("%-20s key  %9.1f %9.1f %9.1f %9.1f\n", "", key.min(), key.median(),
                    floorKey.min(), floorKey.median());
    }
    return 0;
}
