// The content search of the search dialog against a minimal libzip loop over the same archives:
// open each archive, locate the text and table members by name, inflate them into memory,
// upper-case them through a byte table and look for the query. The loop also runs on two
// threads, each taking every other record, to show what the second core gives at best. A third
// store has every 10th record packed again by 7-Zip, with LZMA and PPMd in turn (7z or 7zz must
// be on the path to make it); the loop reads those with libarchive, by name.
//   bench_search [CACHE] [RUNS]
#include "BenchUtil.h"
#include "StoreGenerator.h"

#include "VelmoraForms.h"
#include "dialogs/FindForm.h"
#include "mainwindow/TForm1.h"
#include "program/ProgramFolder.h"
#include "record/RecordFormat.h"
#include "search/RecordSearch.h"

#include "record/ArchiveReader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <vector>
#include <zip.h>

namespace {

// The constructor builds the byte table and the query once; search() then opens each archive,
// member() inflates one member of it, and matches() does the comparison, with foreignMember() as a
// side path. After construction nothing here changes, and each call works on buffers and handles
// of its own, so two threads may run search() on one Floor at the same time.
struct Floor {
    unsigned char upper[256];
    QByteArray query;

    explicit Floor(const QString& text)
    {
        QStringDecoder decode("windows-1250");
        QStringEncoder encode("windows-1250");
        // Each byte is decoded, upper-cased as a QString and encoded back, so letters outside
        // ASCII fold too: ž, 0x9E, becomes Ž, 0x8E. Where the upper case does not come back as one
        // byte the entry is 0: ß, 0xDF, turns into "SS".
        for (int b = 0; b < 256; ++b) {
            const char raw = char(b);
            const QString letter = decode.decode(QByteArrayView(&raw, 1));
            const QByteArray back = encode.encode(letter.toUpper());
            upper[b] = back.size() == 1 ? static_cast<unsigned char>(back[0]) : 0;
        }
        // The query takes the same route as the table, upper case first and then windows-1250, so
        // that it can be compared with the folded member byte for byte.
        query = encode.encode(text.toUpper());
    }

    // Folds the caller's buffer in place, which saves a second copy but leaves its content
    // upper-cased; both callers throw the buffer away afterwards. The search goes by length, so
    // zero bytes in the member do not end it.
    bool matches(std::vector<unsigned char>& bytes) const
    {
        for (unsigned char& c : bytes)
            c = upper[c];
        return memmem(bytes.data(), bytes.size(), query.constData(), size_t(query.size()));
    }

    // A member of a method that libzip cannot read, read by libarchive.
    bool foreignMember(const QByteArray& path, const QByteArray& name) const
    {
        archive* reader = archive_read_new();
        archive_read_support_format_zip(reader);
        bool found = false;
        if (archive_read_open_filename(reader, path.constData(), 64 * 1024) == ARCHIVE_OK) {
            archive_entry* entry = nullptr;
            while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
                if (name != archive_entry_pathname_utf8(entry))
                    continue;
                std::vector<unsigned char> bytes(size_t(archive_entry_size(entry)));
                archive_read_data(reader, bytes.data(), bytes.size());
                found = matches(bytes);
                break;
            }
        }
        // Also closes the file, and runs whether or not the open succeeded.
        archive_read_free(reader);
        return found;
    }

    // A missing member counts as no match, so a record may lack either of its two.
    bool member(zip_t* archive, const QByteArray& path, const QByteArray& name) const
    {
        // With ZIP_FL_ENC_RAW the name is compared as stored, without any conversion of encoding,
        // so the UTF-8 bytes passed in must equal those in the archive.
        const zip_int64_t index = zip_name_locate(archive, name.constData(), ZIP_FL_ENC_RAW);
        if (index < 0)
            return false;
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(index), 0, &stat);
        // The method has to be asked for before the member is opened, since libzip cannot decode
        // the LZMA or PPMd members of the third store in every build.
        if (!zip_compression_method_supported(stat.comp_method, 0))
            return foreignMember(path, name);
        std::vector<unsigned char> bytes(stat.size);
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        return matches(bytes);
    }

    // Returns the number of records that match, not of members; an archive that does not open is
    // passed over and not counted.
    int search(const QString& folder, const QStringList& names) const
    {
        int found = 0;
        for (const QString& name : names) {
            const QByteArray path = QFile::encodeName(RecordNames::archivePath(folder, name));
            zip_t* archive = zip_open(path.constData(), ZIP_RDONLY, nullptr);
            if (!archive)
                continue;
            // The table member is inflated only when the text member has no match, so a hit in the
            // text saves the second read.
            if (member(archive, path, RecordNames::textMember(name).toUtf8()) ||
                member(archive, path, RecordNames::tableMember(name).toUtf8()))
                ++found;
            // Closes the archive without writing anything back.
            zip_discard(archive);
        }
        return found;
    }
};

// Packs every 10th record again with 7-Zip, LZMA and PPMd in turn.
void repackWith7Zip(const QString& files)
{
    QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    if (sevenZip.isEmpty())
        sevenZip = QStandardPaths::findExecutable(QStringLiteral("7z"));
    if (sevenZip.isEmpty()) {
        std::fprintf(stderr, "7zz or 7z is needed to make the store of 7-Zip methods\n");
        std::exit(1);
    }
    const QStringList archives =
        QDir(files).entryList({QStringLiteral("*.vmz")}, QDir::Files, QDir::Name);
    // i takes the values 0, 10, 20, 30 and so on; i % 20 is 0 for the first and third, which get
    // LZMA, and 10 for the second and fourth, which get PPMd.
    for (int i = 0; i < archives.size(); i += 10) {
        QTemporaryDir work;
        ArchiveReader reader;
        reader.OpenArchive(files + archives[i]);
        reader.ExtractAllTo(work.path());
        reader.CloseArchive();
        // The command "a" adds to an archive that already exists, so the old file has to go before
        // the new one is packed under its name.
        QFile::remove(files + archives[i]);
        QProcess pack;
        // The file names are passed relative to this folder, so the members are stored without a
        // path.
        pack.setWorkingDirectory(work.path());
        pack.start(sevenZip,
                   QStringList{QStringLiteral("a"), QStringLiteral("-tzip"),
                               i % 20 ? QStringLiteral("-mm=PPMd") : QStringLiteral("-mm=LZMA"),
                               files + archives[i]} +
                       QDir(work.path()).entryList(QDir::Files));
        if (!pack.waitForFinished(60000) || pack.exitCode() != 0)
            std::exit(1);
    }
}

// A high-water mark of the whole process, in KiB on Linux: it never falls, so a later row includes
// the peaks of the stores and queries before it.
long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must be set before QApplication is constructed, which picks the platform plugin; a value
    // from the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    readTimeZoneOnce(); // as the program starts; the floor gains by it too
    QApplication app(argc, argv);
    const QString cache =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + "/velmora-bench";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    std::printf("%8s %-12s %9s %9s %9s %9s %6s %8s\n", "records", "query", "min ms", "median",
                "floor min", "median", "ratio", "peak MB");
    for (const auto& [count, sevenZip] : {std::pair{1000, false}, {10000, false}, {10000, true}}) {
        const QString program =
            QStringLiteral("%1/search-%2%3").arg(cache).arg(count).arg(sevenZip ? "-7zip" : "");
        // A store is made once and kept in the cache folder, so later runs measure the same
        // archives.
        if (!QDir(program + "/FILES").exists()) {
            StoreOptions options;
            options.count = count;
            generateStore(program + "/FILES", options);
            if (sevenZip)
                repackWith7Zip(program + "/FILES/");
        }
        if (sevenZip)
            std::printf("every 10th record packed by 7-Zip, LZMA and PPMd in turn:\n");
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
                // Read outside the timed call, as is the printing.
                ourCount = find.results()->count();
                minimal.add(elapsedMs([&] {
                    floorCount = floor.search(forms.Form1->recordIndex().folder(), names);
                }));
                // Splitting the names and starting the thread are part of the time. The counts of
                // both halves are dropped; only the time matters here.
                floorTwo.add(elapsedMs([&] {
                    QStringList a, b;
                    for (int i = 0; i < names.size(); ++i)
                        (i % 2 ? a : b).append(names[i]);
                    // The new thread takes the odd positions while this one takes the even ones,
                    // and the join keeps the lists alive until both are done.
                    std::thread t([&] { floor.search(forms.Form1->recordIndex().folder(), a); });
                    floor.search(forms.Form1->recordIndex().folder(), b);
                    t.join();
                }));
                // The constructor is timed too, as preparing the query belongs to a search.
                oneWorker.add(elapsedMs([&] {
                    ContentSearch search(forms.Form1->recordIndex().folder(), fileNames, text, 0);
                    for (int i = 0; i < names.size(); ++i)
                        search.matches(i);
                }));
            }
            // All three ratios are against the median of the floor on one thread: with a floor of
            // 100 ms, a two-thread median of 50 ms prints 0.50.
            const double median = ours.median();
            const double floorMedian = minimal.median();
            // Both counts come from the last run and are printed side by side, so that a
            // difference in what the two searches find shows next to their times.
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
