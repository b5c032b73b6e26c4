// Opening and saving a record with a photo-like picture through the main window, against a
// minimal program in this process doing the same work with libzip directly: open unpacks the
// table, text and picture into the working folder and loads them (the picture decoded); save
// writes the table and text files, packs the three members at level 2 into a new archive beside
// the old one, syncs it and renames it over. The cost of the syncs is that save with its syncs
// minus the same save without them. Runs are interleaved; min and median.
//   bench_open_save [RUNS]
#include "StoreGenerator.h"
#include "WindowAccess.h"

#include "VelmoraForms.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "record/RecordFormat.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {

// A picture that compresses like a photo: smooth colour fields with grain, not flat shapes.
QImage photoLike()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    QImage coarse(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            coarse.setPixel(x, y, qRgb(byte(random), byte(random), byte(random)));
    QImage image = coarse.scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < 480; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 640; ++x) {
            const QRgb p = line[x];
            const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
            line[x] = qRgb(clamp(qRed(p) + grain(random)), clamp(qGreen(p) + grain(random)),
                           clamp(qBlue(p) + grain(random)));
        }
    }
    return image;
}

void syncPath(const QByteArray& path, int flags)
{
    const int fd = ::open(path.constData(), flags);
    ::fsync(fd);
    ::close(fd);
}

// The minimal program: libzip and the file system, nothing of ours.
struct Floor {
    QString archive, temp, name;

    void open()
    {
        zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, nullptr);
        for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
            zip_stat_t st;
            zip_stat_index(zip, zip_uint64_t(i), 0, &st);
            QByteArray data(qsizetype(st.size), Qt::Uninitialized);
            zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
            zip_fread(file, data.data(), st.size);
            zip_fclose(file);
            QFile out(temp + QString::fromUtf8(st.name));
            out.open(QIODevice::WriteOnly);
            out.write(data);
        }
        zip_close(zip);
        QFile table(temp + RecordNames::tableMember(name));
        table.open(QIODevice::ReadOnly);
        const QString lines = QStringDecoder("windows-1250").decode(table.readAll());
        QFile text(temp + RecordNames::textMember(name));
        text.open(QIODevice::ReadOnly);
        const QString body = QStringDecoder("windows-1250").decode(text.readAll());
        const QImage picture(temp + RecordNames::pictureMember(name), "BMP");
        if (lines.isEmpty() || body.isEmpty() || picture.isNull())
            std::printf("floor open failed\n");
    }

    void save(bool sync)
    {
        for (const QString& member :
             {RecordNames::tableMember(name), RecordNames::textMember(name)}) {
            QFile in(temp + member);
            in.open(QIODevice::ReadOnly);
            const QByteArray bytes = in.readAll();
            in.close();
            QFile out(temp + member);
            out.open(QIODevice::WriteOnly | QIODevice::Truncate);
            out.write(bytes);
        }
        const QByteArray part = QFile::encodeName(archive + QStringLiteral(".part"));
        zip_t* zip = zip_open(part.constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (const QString& member : {RecordNames::tableMember(name), RecordNames::textMember(name),
                                      RecordNames::pictureMember(name)}) {
            zip_source_t* source =
                zip_source_file(zip, QFile::encodeName(temp + member).constData(), 0, 0);
            const zip_int64_t index =
                zip_file_add(zip, member.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 2);
        }
        zip_close(zip);
        if (sync)
            syncPath(part, O_RDONLY);
        std::rename(part.constData(), QFile::encodeName(archive).constData());
        if (sync)
            syncPath(QFile::encodeName(QFileInfo(archive).absolutePath()), O_RDONLY | O_DIRECTORY);
    }
};

struct Times {
    std::vector<double> ms;
    void add(const std::function<void()>& work)
    {
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    double min() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 21;

    QTemporaryDir program;
    StoreOptions options;
    options.count = 1; // record 0 has a picture, replaced by a photo-like one below
    generateStore(program.filePath(QStringLiteral("FILES")), options);
    prepareApplication(program.path());
    VelmoraForms forms(program.path());
    TForm1& w = *forms.Form1;
    setAutoSave(w, true);
    auto* list = w.findChild<RecordList*>(QStringLiteral("List"));
    list->selectRow(0);
    w.ListDblClick();
    photoLike().save(w.pictureWorkingFile(), "BMP");
    w.SpeedButton3Click();

    const QString name = generatedName(0);
    const QString archive = RecordNames::archivePath(w.state().FilesDir, name);
    const qint64 pictureBytes = QFileInfo(w.pictureWorkingFile()).size();
    std::printf("record \"%s\": archive %lld bytes, picture %lld bytes (%.0f %% after deflate)\n",
                qPrintable(name), QFileInfo(archive).size(), pictureBytes,
                100.0 * double(QFileInfo(archive).size()) / double(pictureBytes));

    // The floor works on a copy in a folder of its own.
    QTemporaryDir floorFolder;
    Floor floor{floorFolder.filePath(QStringLiteral("r.vmz")),
                floorFolder.path() + QStringLiteral("/TEMP/"), name};
    QDir().mkpath(floor.temp);
    QFile::copy(archive, floor.archive);

    Times open, openFloor, save, saveFloor, saveFloorNoSync;
    for (int i = 0; i < runs; ++i) {
        open.add([&] {
            dropEdits(w);
            w.ListDblClick();
        });
        openFloor.add([&] { floor.open(); });
        save.add([&] { w.SpeedButton3Click(); });
        saveFloor.add([&] { floor.save(true); });
        saveFloorNoSync.add([&] { floor.save(false); });
    }
    std::printf("%-34s %8s %8s %8s %8s %6s\n", "", "min ms", "median", "floor min", "median",
                "ratio");
    auto row = [](const char* what, const Times& ours, const Times& minimal) {
        std::printf("%-34s %8.2f %8.2f %8.2f %8.2f %6.2f\n", what, ours.min(), ours.median(),
                    minimal.min(), minimal.median(), ours.median() / minimal.median());
    };
    row("open (unpack, table, text, picture)", open, openFloor);
    row("save (write, pack level 2, syncs)", save, saveFloor);
    std::printf("%-34s %8.2f ms (floor's save with its syncs minus without)\n", "the syncs",
                saveFloor.median() - saveFloorNoSync.median());
    return 0;
}
