// Start-up over generated stores of growing size: reading and sorting the record list alone, and
// the whole start to a shown window with its filled list.
//   bench_startup [CACHE_FOLDER] [LARGEST]
#include "BenchUtil.h"
#include "StoreGenerator.h"

#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "shell/VelmoraForms.h"
#include "store/RecordStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

// A program folder whose FILES/ holds the first count records of the full store, as hard links.
QString programFolderWith(const QString& cache, const QString& full, int count)
{
    const QString folder = QStringLiteral("%1/start-%2").arg(cache).arg(count);
    const QString files = folder + QStringLiteral("/FILES/");
    if (QDir(files).entryList(QDir::Files).size() == count)
        return folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(files);
    const QStringList all = QDir(full).entryList(QDir::Files, QDir::Name);
    for (int i = 0; i < count && i < all.size(); ++i)
        ::link(QFile::encodeName(full + u'/' + all[i]).constData(),
               QFile::encodeName(files + all[i]).constData());
    return folder;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("cs_CZ")));
    const QString cache = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : QDir::tempPath() + QStringLiteral("/velmora-bench");
    const int largest = argc > 2 ? std::atoi(argv[2]) : 10000;

    const QString full = QStringLiteral("%1/store-%2").arg(cache).arg(largest);
    if (QDir(full).entryList(QDir::Files).size() != largest) {
        std::printf("generating %d records in %s ...\n", largest, qPrintable(full));
        QDir(full).removeRecursively();
        StoreOptions options;
        options.count = largest;
        generateStore(full, options);
    }
    prepareApplication(cache);

    std::printf("%8s %12s %14s %16s\n", "records", "list ms", "start ms", "list ns/(N log N)");
    for (int n = largest / 8; n <= largest; n *= 2) {
        const QString folder = programFolderWith(cache, full, n);
        const double list =
            medianMs(5, [&] { RecordStore::listRecords(folder + QStringLiteral("/FILES/")); });
        const double start = medianMs(3, [&] {
            VelmoraForms forms(folder);
            forms.Form1->show();
            QApplication::processEvents();
            if (forms.Form1->findChild<RecordList*>(QStringLiteral("List"))->count() != n)
                std::printf("list incomplete!\n");
        });
        std::printf("%8d %12.1f %14.1f %16.1f\n", n, list, start,
                    list * 1e6 / (n * std::log2(double(n))));
    }
    return 0;
}
