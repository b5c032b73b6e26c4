// Opening and saving a record with a picture through the main window, against unzip -o and zip -2
// of the same archive and files. The sync to disk that a safe save adds is measured on its own.
//   bench_open_save [RUNS]
#include "BenchUtil.h"
#include "StoreGenerator.h"

#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "shell/VelmoraForms.h"
#include "store/RecordFormat.h"
#include "store/SafeFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void run(const QString& program, const QStringList& arguments, const QString& workingDir = {})
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(program, arguments);
    process.waitForFinished(-1);
    if (process.exitCode() != 0)
        std::printf("%s failed\n", qPrintable(program));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 21;

    QTemporaryDir program;
    StoreOptions options;
    options.count = 1; // record 0 has a picture
    generateStore(program.filePath(QStringLiteral("FILES")), options);
    prepareApplication(program.path());
    VelmoraForms forms(program.path());
    TForm1& w = *forms.Form1;
    w.state().AutoSave = true;
    w.findChild<RecordList*>(QStringLiteral("List"))->selectRow(0);

    const QString name = generatedName(0);
    const QString archive = RecordNames::archivePath(w.state().FilesDir, name);
    std::printf("record \"%s\": %lld bytes\n", qPrintable(name), QFileInfo(archive).size());

    const double open = medianMs(runs, [&] {
        w.state().RecordModified = 0;
        w.ListDblClick();
    });
    const double save = medianMs(runs, [&] { w.SpeedButton3Click(); });
    const double sync = medianMs(runs, [&] {
        syncFile(archive);
        syncFolder(w.state().FilesDir);
    });

    QTemporaryDir tools;
    const QString unpacked = tools.filePath(QStringLiteral("unzipped"));
    const double unzip = medianMs(runs, [&] {
        run(QStringLiteral("unzip"), {"-o", "-q", archive, "-d", unpacked});
    });
    const QStringList members = QDir(w.state().TempDir).entryList(QDir::Files, QDir::Name);
    const QString zipped = tools.filePath(QStringLiteral("out.zip"));
    const double zip = medianMs(runs, [&] {
        QFile::remove(zipped);
        run(QStringLiteral("zip"), QStringList{"-2", "-q", zipped} + members, w.state().TempDir);
    });

    std::printf("%-40s %8.2f ms\n", "open (unpack, load table, text, picture)", open);
    std::printf("%-40s %8.2f ms\n", "unzip -o of the same archive", unzip);
    std::printf("%-40s %8.2f ms\n", "save (write, pack at level 2, sync)", save);
    std::printf("%-40s %8.2f ms\n", "  of which the sync to disk, about", sync);
    std::printf("%-40s %8.2f ms\n", "zip -2 of the same files", zip);
    return 0;
}
