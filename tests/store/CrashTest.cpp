// Kills a process that keeps saving records at random moments; no archive may be torn.
// CRASH_ROUNDS and CRASH_SEED choose the number of kills and the seed (./scripts/crash-test.sh).
#include "shell/VelmoraForms.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace {

// Every archive is a whole ZIP whose table and text come from one and the same save.
const char* const CheckArchives = R"(
import re, sys, zipfile, glob, os
bad = 0
for path in sorted(glob.glob(os.path.join(sys.argv[1], '*.vmz'))):
    name = os.path.basename(path)[:-4]
    try:
        with zipfile.ZipFile(path) as z:
            assert z.testzip() is None
            table = z.read(name + '.tbl').decode('cp1250')
            text = z.read(name + '.txt').decode('utf-8-sig' if z.read(name + '.txt')[:3] == b'\xef\xbb\xbf' else 'cp1250')
            g = re.fullmatch(r'gen=(\d+)\r\n', table).group(1)
            assert text.startswith('generation ' + g + '\r\n'), 'text of another save'
            if g != '0':
                assert len(z.read(name + '1.bmp')) > 900000, 'picture'
    except Exception as e:
        print(name, repr(e))
        bad += 1
print(bad)
)";

TEST(CrashTest, KilledSavesLeaveEveryArchiveWhole)
{
    const int rounds = qEnvironmentVariableIsSet("CRASH_ROUNDS")
                           ? qEnvironmentVariableIntValue("CRASH_ROUNDS")
                           : 30;
    const unsigned seed = qEnvironmentVariableIsSet("CRASH_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("CRASH_SEED"))
                              : std::random_device{}();
    ScriptedPromptsScope prompts;
    ProgramFolder folder;
    for (int r = 0; r < 5; ++r)
        folder.addRecord(QStringLiteral("r%1").arg(r), {"gen=0"}, "generation 0\r\n");
    const QString saver = QCoreApplication::applicationDirPath() + "/save_loop";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> wait(0, 300);
    int lost = 0;
    int saves = 0;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        child.start(saver, {folder.path(), QString::number(random())});
        ASSERT_TRUE(child.waitForStarted());
        while (!child.canReadLine() && child.waitForReadyRead(10000)) {
        } // "ready": the saves begin now
        QThread::msleep(wait(random));
        child.kill(); // SIGKILL, in the middle of whatever it was doing
        child.waitForFinished();
        saves += int(child.readAllStandardOutput().count("saving"));
        QString out;
        runProcess("python3", {"-c", QString::fromUtf8(CheckArchives), folder.files()}, &out);
        const int bad = out.trimmed().split('\n').last().toInt();
        EXPECT_EQ(bad, 0) << "round " << round << ": " << out.toStdString();
        lost += bad;
    }
    // The next start removes what the killed saves left behind.
    VelmoraForms next(folder.path());
    EXPECT_TRUE(next.started());
    const QStringList leftovers =
        QDir(folder.files()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : leftovers)
        EXPECT_TRUE(name.endsWith(".vmz")) << name.toStdString();
    std::cout << "[ note ] " << rounds << " kills (seed " << seed << "), " << saves
              << " saves begun, 5 records checked after each kill, records lost: " << lost
              << std::endl;
}

} // namespace
