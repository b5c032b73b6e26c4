// Long texts in the record text, through the main window, against a floor that does the same
// work plainly in a bare QPlainTextEdit of the same size: opening a record (the floor: the member
// read with libzip, decoded and set), pasting the same text into an open record's empty text (the
// floor: into an empty editor), and a key typed after each.
//   bench_long_text [RUNS]
#include "BenchUtil.h"
#include "VelmoraForms.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "record/ArchiveWriter.h"
#include "record/SafeFile.h"

#include <QApplication>
#include <QClipboard>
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

// Encoded data as a record may hold it: letters and digits without a blank or a mark.
QByteArray unbrokenRun(int length)
{
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray run(length, Qt::Uninitialized);
    unsigned seed = 11;
    for (char& c : run) {
        seed = seed * 1103515245 + 12345;
        c = alphabet[(seed >> 16) % 62];
    }
    return run;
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
        const char* what;
        QByteArray text;
    } records[] = {
        {"jeden", "2 MiB in one line", longText(true)},
        {"radky", "2 MiB in short lines", longText(false)},
        {"beh", "300,000 without a blank", unbrokenRun(300000)},
        {"prazdny", nullptr, {}},
    };
    for (const auto& r : records) {
        const QString name = QString::fromLatin1(r.name);
        writeWholeFile(program.path() + "/" + name + ".tbl", "a=1\r\n");
        writeWholeFile(program.path() + "/" + name + ".txt", r.text);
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
    floor.setFont(memo->font());
    floor.resize(memo->size());
    floor.show();
    if (!QTest::qWaitForWindowExposed(&floor))
        return 1;

    const auto openRecord = [&](const char* name) {
        list->selectRow(list->positionOf(QString::fromLatin1(name)) - 1);
        window.ListDblClick();
        QApplication::processEvents();
        window.repaint();
    };
    const auto typeKey = [](QPlainTextEdit* editor) {
        return elapsedMs([editor] {
            QTest::keyClick(editor, Qt::Key_X);
            QApplication::processEvents();
            editor->viewport()->repaint();
        });
    };
    const auto paste = [](QPlainTextEdit* editor) {
        return elapsedMs([editor] {
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            QApplication::processEvents();
            editor->viewport()->repaint();
        });
    };

    std::printf("%-30s %9s %9s %9s %9s\n", "", "min ms", "median", "floor min", "median");
    const auto print = [](const char* what, const char* step, Figures& ours, Figures& floor) {
        std::printf("%-24s %-5s %9.1f %9.1f %9.1f %9.1f\n", what, step, ours.min(), ours.median(),
                    floor.min(), floor.median());
        std::fflush(stdout);
    };
    for (const auto& r : records) {
        if (!r.what)
            continue;
        Figures open, key, floorOpen, floorKey;
        const QString archive = files + r.name + ".vmz";
        const QByteArray member = QByteArray(r.name) + ".txt";
        for (int run = 0; run < runs; ++run) {
            open.add(elapsedMs([&] { openRecord(r.name); }));
            memo->setFocus();
            key.add(typeKey(memo));
            window.records().setModified(false); // the next opening neither saves nor asks

            floorOpen.add(elapsedMs([&] {
                floor.setPlainText(
                    QStringDecoder("windows-1250").decode(memberOf(archive, member.constData())));
                QApplication::processEvents();
                floor.repaint();
            }));
            floor.setFocus();
            floorKey.add(typeKey(&floor));
        }
        print(r.what, "open", open, floorOpen);
        print("", "key", key, floorKey);
    }
    // Pasted into the empty text of an open record: the pieces are cut as the paste lands.
    for (const auto& r : records) {
        if (!r.what || r.text.contains('\n'))
            continue;
        QApplication::clipboard()->setText(QStringDecoder("windows-1250").decode(r.text));
        Figures pasted, key, floorPasted, floorKey;
        for (int run = 0; run < runs; ++run) {
            openRecord("prazdny");
            memo->setFocus();
            pasted.add(paste(memo));
            key.add(typeKey(memo));
            window.records().setModified(false);

            floor.clear();
            floor.setFocus();
            floorPasted.add(paste(&floor));
            floorKey.add(typeKey(&floor));
        }
        print(r.what, "paste", pasted, floorPasted);
        print("", "key", key, floorKey);
    }
    return 0;
}
