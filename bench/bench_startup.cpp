// Start-up as the user waits for it: from the exec of a fresh process to its main window mapped
// and painted with the filled record list, measured from outside through the X server, for stores
// of 0, 1,000, 10,000 and 100,000 records, side by side with the floor program (floor_list).
// Runs are interleaved; the window's teardown is outside the timer; the system locale is used.
//   DISPLAY=:99 bench_startup [CACHE_FOLDER] [LARGEST] [RUNS]
#include "StoreGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

struct Run {
    double ms = 0;
    double peakMb = 0;
};

// A program folder whose FILES/ holds the first count records of the full store as hard links,
// with the program linked in beside it (it finds its folder from its own path).
QString programFolderWith(const QString& cache, const QString& full, int count)
{
    const QString folder = QStringLiteral("%1/start-%2").arg(cache).arg(count);
    const QString files = folder + QStringLiteral("/FILES/");
    QDir(folder).removeRecursively();
    QDir().mkpath(files);
    const QStringList all = QDir(full).entryList(QDir::Files, QDir::Name);
    for (int i = 0; i < count && i < all.size(); ++i)
        ::link(QFile::encodeName(full + u'/' + all[i]).constData(),
               QFile::encodeName(files + all[i]).constData());
    QFile::copy(QStringLiteral(VELMORA_PROGRAM), folder + QStringLiteral("/velmora"));
    QFile::setPermissions(folder + QStringLiteral("/velmora"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

long peakKb(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// True when the window shows more than one colour: it has been painted.
bool painted(xcb_connection_t* x, xcb_window_t window)
{
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
    if (!geometry)
        return false;
    const int w = geometry->width;
    const int h = geometry->height;
    free(geometry);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, w, h, ~0u), nullptr);
    if (!image)
        return false;
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    const int count = xcb_get_image_data_length(image) / 4;
    bool varied = false;
    for (int i = 1; i < count && !varied; ++i)
        varied = pixels[i] != pixels[0];
    free(image);
    return varied;
}

// Starts program with its arguments and times it to its first top-level window mapped and
// painted; then ends it.
Run timeStart(xcb_connection_t* x, xcb_window_t root, const QByteArray& program,
              const QByteArray& argument, const QByteArray& folder)
{
    while (xcb_generic_event_t* stale = xcb_poll_for_event(x))
        free(stale);
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.constData()) != 0)
            std::_Exit(127);
        if (argument.isEmpty())
            ::execl(program.constData(), program.constData(), static_cast<char*>(nullptr));
        else
            ::execl(program.constData(), program.constData(), argument.constData(),
                    static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    xcb_window_t window = XCB_NONE;
    while (window == XCB_NONE) {
        xcb_generic_event_t* event = xcb_wait_for_event(x);
        if (!event)
            break;
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event == root && !map->override_redirect)
                window = map->window;
        }
        free(event);
    }
    while (window != XCB_NONE && !painted(x, window))
        ::usleep(500);
    Run run;
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    run.peakMb = double(peakKb(pid)) / 1024;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString cache = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : QDir::tempPath() + QStringLiteral("/velmora-bench");
    const int largest = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 11;

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display: run under Xvfb (DISPLAY=:99)\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const QString full = QStringLiteral("%1/store-%2").arg(cache).arg(largest);
    if (QDir(full).entryList(QDir::Files).size() != largest) {
        std::printf("generating %d records in %s ...\n", largest, qPrintable(full));
        QDir(full).removeRecursively();
        StoreOptions options;
        options.count = largest;
        generateStore(full, options);
    }
    std::vector<int> sizes;
    for (int n : {0, 1000, 10000, 100000}) {
        if (n <= largest)
            sizes.push_back(n);
    }
    std::vector<QString> folders;
    for (int n : sizes)
        folders.push_back(programFolderWith(cache, full, n));

    std::vector<std::vector<double>> ours(sizes.size()), floor(sizes.size()), oursMb(sizes.size()),
        floorMb(sizes.size());
    for (int r = 0; r < runs; ++r) {
        for (size_t i = 0; i < sizes.size(); ++i) {
            const QByteArray folder = QFile::encodeName(folders[i]);
            const Run a = timeStart(x, root, folder + "/velmora", {}, folder);
            const Run b =
                timeStart(x, root, QByteArrayLiteral(FLOOR_PROGRAM), folder + "/FILES", folder);
            ours[i].push_back(a.ms);
            oursMb[i].push_back(a.peakMb);
            floor[i].push_back(b.ms);
            floorMb[i].push_back(b.peakMb);
        }
    }
    std::printf("%8s %10s %10s %10s %10s %7s %9s %9s\n", "records", "min ms", "median", "floor min",
                "median", "ratio", "peak MB", "floor MB");
    for (size_t i = 0; i < sizes.size(); ++i) {
        std::printf("%8d %10.1f %10.1f %10.1f %10.1f %7.2f %9.1f %9.1f\n", sizes[i],
                    minimum(ours[i]), median(ours[i]), minimum(floor[i]), median(floor[i]),
                    median(ours[i]) / median(floor[i]), median(oursMb[i]), median(floorMb[i]));
    }
    xcb_disconnect(x);
    return 0;
}
