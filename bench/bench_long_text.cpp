// Long texts in the record text, through the main window, against a floor that does the same
// work plainly in a bare QPlainTextEdit of the same size: opening a record (the floor: the member
// read with libzip, decoded and set), pasting the same text into an open record's empty text (the
// floor: into an empty editor), and a key typed after each; a short record opened beside them;
// and the one-line text opened from a search's result with and without the matches marked.
// Each step is timed from its input event to the end of the last paint before the window is idle
// (250 ms without a paint), on a real display (xcb) and offscreen, in child processes taking
// turns, so that the two figures are taken side by side. Run it under Xvfb:
//   Xvfb :99 & DISPLAY=:99 bench_long_text [RUNS]
#include "BenchUtil.h"
#include "VelmoraForms.h"
#include "WindowAccess.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "record/ArchiveWriter.h"
#include "record/SafeFile.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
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

// Knows when the last paint of any window ended.
class PaintClock : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool paints =
            event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest;
        const bool handled = QApplication::notify(receiver, event);
        if (paints)
            lastPaintEnd = clock.nsecsElapsed();
        return handled;
    }
    // Does input, then waits until the windows were idle for 250 ms; returns the time from the
    // input to the end of the last paint.
    double untilIdle(const std::function<void()>& input)
    {
        const qint64 start = clock.nsecsElapsed();
        input();
        lastPaintEnd = clock.nsecsElapsed(); // work done at once counts even without a paint
        while (clock.nsecsElapsed() - lastPaintEnd < 250'000'000) {
            processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return double(lastPaintEnd - start) / 1e6;
    }

    QElapsedTimer clock;
    qint64 lastPaintEnd = 0;
};

struct Record {
    const char* name;
    const char* what;
    QByteArray text;
    bool floor; // measured against the bare editor, and pasted when it is one line
};

// One run on the platform this process has: prints "step<TAB>ms" lines.
int measureOnce(int argc, char* argv[])
{
    PaintClock app(argc, argv);
    app.clock.start();
    QApplication::setCursorFlashTime(0); // a blinking cursor paints on its own
    QTemporaryDir program;
    const QString files = program.path() + "/FILES/";
    QDir().mkpath(files);
    const Record records[] = {
        {"kratky", "short record", "Kr\xE1tk\xFD text z\xE1znamu.", false},
        {"jeden", "2 MiB in one line", longText(true) + "Konec textu.", true},
        {"radky", "2 MiB in short lines", longText(false), true},
        {"beh", "300,000 without a blank", unbrokenRun(300000), true},
        {"prazdny", nullptr, {}, false},
    };
    for (const Record& r : records) {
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
    setAutoSave(window, false);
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

    const auto report = [](const char* what, const char* step, double ms) {
        std::printf("%s|%s\t%.3f\n", what, step, ms);
    };
    const auto openRecord = [&](const char* name) {
        const int row = list->positionOf(QString::fromLatin1(name)) - 1;
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        return app.untilIdle([&] { QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at); });
    };
    // The focus moves, and what follows it settles, before the key.
    const auto typeKey = [&](QPlainTextEdit* editor) {
        editor->setFocus();
        app.untilIdle([] {});
        return app.untilIdle([&] { QTest::keyClick(editor, Qt::Key_X); });
    };
    const auto paste = [&](QPlainTextEdit* editor) {
        editor->setFocus();
        app.untilIdle([] {});
        return app.untilIdle([&] { QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier); });
    };
    for (const Record& r : records) {
        if (!r.what)
            continue;
        report(r.what, "open", openRecord(r.name));
        report(r.what, "key", typeKey(memo));
        dropEdits(window);
        if (!r.floor)
            continue;
        const QString archive = files + r.name + ".vmz";
        const QByteArray member = QByteArray(r.name) + ".txt";
        report(r.what, "floor open", app.untilIdle([&] {
            floor.setPlainText(
                QStringDecoder("windows-1250").decode(memberOf(archive, member.constData())));
        }));
        report(r.what, "floor key", typeKey(&floor));
    }
    // Pasted into the empty text of an open record: the pieces are cut as the paste lands.
    for (const Record& r : records) {
        if (!r.floor || r.text.contains('\n'))
            continue;
        QApplication::clipboard()->setText(QStringDecoder("windows-1250").decode(r.text));
        openRecord("prazdny");
        report(r.what, "paste", paste(memo));
        report(r.what, "key after", typeKey(memo));
        dropEdits(window);
        floor.clear();
        report(r.what, "floor paste", paste(&floor));
        report(r.what, "floor key after", typeKey(&floor));
    }
    // Opened from a search's result, as the search dialog opens it: without marks, with the
    // one match at the end of the line marked and shown, and with each of the tens of thousands
    // of matches of a common word marked.
    const std::pair<const char*, const char*> searches[] = {
        {"open found, no marks", ""},
        {"open found, 1 mark at the end", "konec textu"},
        {"open found, every Praha marked", "praha"},
    };
    for (const auto& [step, query] : searches) {
        openRecord("kratky");
        report("2 MiB in one line", step, app.untilIdle([&, query = query] {
            window.selectAndOpenRecord(QStringLiteral("jeden"), QString::fromLatin1(query));
        }));
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--once") == 0)
        return measureOnce(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_long_text measures a real display too: run it under Xvfb\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    const char* const platforms[] = {"xcb", "offscreen"};
    QStringList order;              // the steps in the order of the first run
    QMap<QString, Figures> figures; // by "platform|what|step"
    for (int run = 0; run < runs; ++run) {
        for (const char* platform : platforms) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QT_QPA_PLATFORM", platform);
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {"--once"});
            if (!child.waitForFinished(600'000) || child.exitCode() != 0) {
                std::fprintf(stderr, "the %s run failed\n", platform);
                return 1;
            }
            for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> fields = line.split('\t');
                if (fields.size() != 2)
                    continue;
                const QString step = QString::fromUtf8(fields[0]);
                if (!order.contains(step))
                    order.append(step);
                figures[QString::fromLatin1(platform) + u'|' + step].add(fields[1].toDouble());
            }
        }
    }
    std::printf("%-24s %-30s %9s %9s %9s %9s\n", "", "", "xcb min", "median", "offscr min",
                "median");
    for (const QString& step : order) {
        const QStringList parts = step.split(u'|');
        Figures& real = figures[QStringLiteral("xcb|") + step];
        Figures& offscreen = figures[QStringLiteral("offscreen|") + step];
        std::printf("%-24s %-30s %9.1f %9.1f %9.1f %9.1f\n", qPrintable(parts[0]),
                    qPrintable(parts[1]), real.min(), real.median(), offscreen.min(),
                    offscreen.median());
    }
    return 0;
}
