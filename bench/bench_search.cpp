// The content search of the search dialog against a minimal libzip loop over the same archives:
// open each archive, locate the text and table members by name, inflate them into memory,
// upper-case them through a byte table and look for the query. The loop also runs on two
// threads, each taking every other record, to show what the second core gives at best.
//   bench_search [CACHE] [RUNS]
#include "BenchUtil.h"
#include "StoreGenerator.h"

#include "VelmoraForms.h"
#include "dialogs/FindForm.h"
#include "mainwindow/TForm1.h"
#include "program/ProgramFolder.h"
#include "record/RecordFormat.h"
#include "search/RecordSearch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <vector>
#include <zip.h>

namespace {

// Times four ways of searching one store for one query: the dialog's SearchRecords, Floor on one
// thread, Floor on two, and ContentSearch stepped through record by record on this thread. Floor
// upper-cases the query once, when built, and the contents byte by byte as they are read. Its
// search methods are const and only read the table and the query, so one object can serve both
// threads at once. The ratios all divide by the median of the floor on one thread, and the first
// row shows both match counts, so that a disagreement is visible.
struct Floor {
    // Maps a windows-1250 byte to its upper-case byte, such as 0x9E (ž) to 0x8E (Ž). Where the
    // upper-case form isn't a single byte, as for ß, which becomes SS, the entry is 0.
    unsigned char upper[256];
    QByteArray query;

    explicit Floor(const QString& text)
    {
        QStringDecoder decode("windows-1250");
        QStringEncoder encode("windows-1250");
        for (int b = 0; b < 256; ++b) {
            const char raw = char(b);
            const QString letter = decode.decode(QByteArrayView(&raw, 1));
            const QByteArray back = encode.encode(letter.toUpper());
            upper[b] = back.size() == 1 ? static_cast<unsigned char>(back[0]) : 0;
        }
        query = encode.encode(text.toUpper());
    }

    bool member(zip_t* archive, const QByteArray& name) const
    {
        // The raw flag compares the name's bytes as stored, with no charset conversion by libzip.
        const zip_int64_t index = zip_name_locate(archive, name.constData(), ZIP_FL_ENC_RAW);
        if (index < 0)
            return false;
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(index), 0, &stat);
        std::vector<unsigned char> bytes(stat.size);
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        for (unsigned char& c : bytes)
            c = upper[c];
        // memmem goes by lengths, so zero bytes, whether from the member or from the table, don't
        // end the search early.
        return memmem(bytes.data(), bytes.size(), query.constData(), size_t(query.size()));
    }

    int search(const QString& folder, const QStringList& names) const
    {
        int found = 0;
        for (const QString& name : names) {
            const QByteArray path = QFile::encodeName(RecordNames::archivePath(folder, name));
            zip_t* archive = zip_open(path.constData(), ZIP_RDONLY, nullptr);
            if (!archive)
                continue;
            // The table is inflated only when the text has no match, and a record that matches in
            // both counts once.
            if (member(archive, RecordNames::textMember(name).toUtf8()) ||
                member(archive, RecordNames::tableMember(name).toUtf8()))
                ++found;
            zip_discard(archive);
        }
        return found;
    }
};

// The peak is a high-water mark of the whole process and never falls, so a later row includes what
// earlier stores, queries and floor runs used. Linux gives it in KiB.
long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    readTimeZoneOnce(); // as the program starts; the floor gains by it too
    QApplication app(argc, argv);
    const QString cache =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + "/velmora-bench";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    std::printf("%8s %-12s %9s %9s %9s %9s %6s %8s\n", "records", "query", "min ms", "median",
                "floor min", "median", "ratio", "peak MB");
    for (int count : {1000, 10000}) {
        const QString program = QStringLiteral("%1/search-%2").arg(cache).arg(count);
        // A store already there is reused without counting its records, so a change to the
        // generator or its options shows only after the folder is deleted.
        if (!QDir(program + "/FILES").exists()) {
            StoreOptions options;
            options.count = count;
            generateStore(program + "/FILES", options);
        }
        VelmoraForms forms(program);
        TFindForm& find = *forms.FindForm;
        const QStringList names = forms.Form1->recordNames();
        const QStringList fileNames = forms.Form1->recordIndex().fileNames();
        for (const char* query : {"žluťoučký", "nenalezeno"}) {
            const QString text = QString::fromUtf8(query);
            const Floor floor(text);
            Figures ours, oneWorker, minimal, floorTwo;
            int ourCount = 0, floorCount = 0;
            for (int run = 0; run < runs; ++run) { // interleaved, so both see the same cache
                ours.add(elapsedMs([&] { find.SearchRecords(text); }));
                ourCount = find.results()->count();
                minimal.add(elapsedMs([&] {
                    floorCount = floor.search(forms.Form1->recordIndex().folder(), names);
                }));
                // Odd positions go to the new thread and even ones stay here: of five names, 1 and
                // 3 against 0, 2 and 4. The splitting and the thread's start are timed too, and
                // the join has to come before a and b are destroyed.
                floorTwo.add(elapsedMs([&] {
                    QStringList a, b;
                    for (int i = 0; i < names.size(); ++i)
                        (i % 2 ? a : b).append(names[i]);
                    std::thread t([&] { floor.search(forms.Form1->recordIndex().folder(), a); });
                    floor.search(forms.Form1->recordIndex().folder(), b);
                    t.join();
                }));
                oneWorker.add(elapsedMs([&] {
                    ContentSearch search(forms.Form1->recordIndex().folder(), fileNames, text, 0);
                    // The positions are counted over names while the search was built from
                    // fileNames, so the two lists have to be equally long.
                    for (int i = 0; i < names.size(); ++i)
                        search.matches(i);
                }));
            }
            const double median = ours.median();
            const double floorMedian = minimal.median();
            // A median of 30 ms against the floor's 20 ms prints a ratio of 1.50.
            std::printf("%8d %-12s %9.1f %9.1f %9.1f %9.1f %6.2f %8.1f   (found %d, floor %d)\n",
                        count, query, ours.min(), median, minimal.min(), floorMedian,
                        median / floorMedian, double(peakKiB()) / 1024, ourCount, floorCount);
            std::printf("%8s %-12s %9.1f %9.1f %9s %9s %6.2f   (the floor on two threads)\n", "",
                        "", floorTwo.min(), floorTwo.median(), "", "",
                        floorTwo.median() / floorMedian);
            std::printf("%8s %-12s %9.1f %9.1f %9s %9s %6.2f   (all on one thread)\n", "", "",
                        oneWorker.min(), oneWorker.median(), "", "",
                        oneWorker.median() / floorMedian);
        }
    }
    return 0;
}
