// Another program (a sync client) puts 10,000 records into a card index of 100,000 while the
// window runs, each written under a temporary name and renamed into place, and then takes them
// away again. Timed from the burst's last file to the list holding the folder as it is, with the
// longest time the window did not answer meanwhile (a 10 ms timer's largest gap); against a floor
// that reads the folder and fills a bare list with it once. Then the process's CPU time over
// five idle seconds, with nothing changing.
//   bench_folder_burst [CACHE] [RUNS]
#include "BenchUtil.h"
#include "StoreGenerator.h"

#include "VelmoraForms.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "record/RecordStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <sys/resource.h>
#include <thread>

namespace {

constexpr int Burst = 10000;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Writes (or removes) the burst's files from another thread, as another program does.
void burst(const QByteArray& files, bool add, std::atomic<qint64>& doneAt,
           const QElapsedTimer& clock)
{
    const QByteArray empty("PK\x05\x06" + QByteArray(18, '\0'));
    for (int i = 0; i < Burst; ++i) {
        const QByteArray name = files + "Z dávka " + QByteArray::number(i) + ".vmz";
        if (add) {
            const QByteArray part = files + ".sync.part";
            FILE* file = std::fopen(part.constData(), "wb");
            std::fwrite(empty.constData(), 1, size_t(empty.size()), file);
            std::fclose(file);
            std::rename(part.constData(), name.constData());
        } else {
            std::remove(name.constData());
        }
    }
    doneAt = clock.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString cache = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/vcmd");
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const int count = 100000;
    const QString folder = commandsProgramFolder(cache, count);
    const QByteArray files = QFile::encodeName(folder + QStringLiteral("/FILES/"));

    VelmoraForms forms(folder);
    TForm1& w = *forms.Form1;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    auto* list = w.findChild<RecordList*>(QStringLiteral("List"));

    Figures in, out, stallIn, stallOut, floor;
    QElapsedTimer clock;
    clock.start();
    for (int run = 0; run < runs; ++run) {
        for (const bool add : {true, false}) {
            std::atomic<qint64> doneAt{-1};
            qint64 lastTick = clock.nsecsElapsed();
            qint64 stall = 0;
            QTimer tick;
            tick.setInterval(10);
            QObject::connect(&tick, &QTimer::timeout, [&] {
                const qint64 now = clock.nsecsElapsed();
                stall = std::max(stall, now - lastTick);
                lastTick = now;
            });
            tick.start();
            std::thread other(burst, files, add, std::ref(doneAt), std::cref(clock));
            const int expected = add ? count + Burst : count;
            while (doneAt < 0 || list->count() != expected)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            const double ms = double(clock.nsecsElapsed() - doneAt) / 1e6;
            other.join();
            (add ? in : out).add(ms);
            (add ? stallIn : stallOut).add(double(stall) / 1e6);
        }
        // The floor: the folder read and a bare list filled, once.
        floor.add(elapsedMs([&] {
            QListWidget bare;
            QStringList names;
            for (const RecordStore::Entry& entry :
                 RecordStore::listRecords(QFile::decodeName(files)))
                names.append(entry.name);
            bare.addItems(names);
        }));
    }

    const double before = cpuSeconds();
    QTest::qWait(5000);
    const double idle = cpuSeconds() - before;

    std::printf("%-34s %10s %10s\n", "", "min ms", "median");
    std::printf("%-34s %10.1f %10.1f\n", "10,000 came: in the list after", in.min(), in.median());
    std::printf("%-34s %10.1f %10.1f\n", "  longest the window did not answer", stallIn.min(),
                stallIn.median());
    std::printf("%-34s %10.1f %10.1f\n", "10,000 went: in the list after", out.min(), out.median());
    std::printf("%-34s %10.1f %10.1f\n", "  longest the window did not answer", stallOut.min(),
                stallOut.median());
    std::printf("%-34s %10.1f %10.1f\n", "floor: folder read, bare list", floor.min(),
                floor.median());
    std::printf("CPU time over 5 s idle: %.3f s\n", idle);
    return 0;
}
