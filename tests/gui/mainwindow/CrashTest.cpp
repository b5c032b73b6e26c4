// Kills a process that keeps saving records at random moments; no archive may be torn.
// CRASH_ROUNDS and CRASH_SEED choose the number of kills and the seed (./scripts/crash-test.sh).
#include "VelmoraForms.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace {

// Every archive is a whole ZIP whose table and text come from one and the same save. Prints the
// number of bad archives and the newest generation found.
const char* const CheckArchives = R"(
import re, sys, zipfile, glob, os
bad = 0
newest = 0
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
            newest = max(newest, int(g))
    except Exception as e:
        print(name, repr(e))
        bad += 1
print('result', bad, newest)
)";

struct Check {
    int bad = -1;
    long newest = -1;
};

// Runs the checker; a checker that fails or says nothing fails the test.
Check checkArchives(const QString& files, int round)
{
    QString out;
    const int code = runProcess("python3", {"-c", QString::fromUtf8(CheckArchives), files}, &out);
    EXPECT_EQ(code, 0) << "round " << round << ": " << out.toStdString();
    const QRegularExpressionMatch result =
        QRegularExpression(R"(^result (\d+) (\d+)$)", QRegularExpression::MultilineOption)
            .match(out);
    EXPECT_TRUE(result.hasMatch()) << "round " << round << ": " << out.toStdString();
    if (code != 0 || !result.hasMatch())
        return {};
    EXPECT_EQ(result.captured(1).toInt(), 0) << "round " << round << ": " << out.toStdString();
    return {result.captured(1).toInt(), result.captured(2).toLong()};
}

TEST(CrashTest, KilledSavesLeaveEveryArchiveWhole)
{
    const int rounds = qEnvironmentVariableIsSet("CRASH_ROUNDS")
                           ? qEnvironmentVariableIntValue("CRASH_ROUNDS")
                           : 30;
    const unsigned seed = qEnvironmentVariableIsSet("CRASH_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("CRASH_SEED"))
                              : std::random_device{}();
    ASSERT_GT(rounds, 0);
    ScriptedPromptsScope prompts;
    ProgramFolder folder;
    for (int r = 0; r < 5; ++r)
        folder.addRecord(QStringLiteral("r%1").arg(r), {"gen=0"}, "generation 0\r\n");
    const QString saver = QCoreApplication::applicationDirPath() + "/save_loop";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> wait(0, 300);
    int lost = 0;
    int begun = 0;
    int completed = 0;
    int advanced = 0; // rounds after which some archive held a newer generation than before
    long newest = 0;
    for (int round = 0; round < rounds; ++round) {
        // Each round's generations lie above every earlier round's.
        const long first = (round + 1) * 1000000L;
        QProcess child;
        child.start(saver, {folder.path(), QString::number(random()), QString::number(first)});
        ASSERT_TRUE(child.waitForStarted());
        while (!child.canReadLine() && child.waitForReadyRead(10000)) {
        }
        ASSERT_EQ(child.readLine(), QByteArray("ready\n"))
            << "round " << round << ": the saver did not start saving";
        // Every other round lets a save end first, so that the kill meets a later one; the
        // others kill at any moment from the start, the first save included.
        QByteArray out;
        if (round % 2 == 1) {
            while (!out.contains("saved ") && child.waitForReadyRead(10000))
                out += child.readAll();
            ASSERT_TRUE(out.contains("saved ")) << "round " << round << ": no save ended";
        }
        ASSERT_FALSE(child.waitForFinished(wait(random)))
            << "round " << round
            << ": the saver ended by itself: " << child.readAllStandardError().toStdString();
        child.kill(); // SIGKILL, in the middle of whatever it was doing
        child.waitForFinished();
        out += child.readAllStandardOutput();
        begun += int(out.count("saving "));
        completed += int(out.count("saved "));
        const Check check = checkArchives(folder.files(), round);
        if (check.bad != 0)
            ++lost;
        if (check.newest > newest)
            ++advanced;
        newest = std::max(newest, check.newest);
    }
    std::cout << "[ note ] " << rounds << " kills (seed " << seed << "), " << begun
              << " saves begun, " << completed << " completed, " << advanced
              << " rounds left a newer generation, rounds with a torn archive: " << lost
              << std::endl;
    EXPECT_EQ(lost, 0);
    // The kills must have met saves, and saves must have got through between them.
    EXPECT_GT(begun, 0);
    EXPECT_GT(completed, 0);
    EXPECT_GE(advanced * 2, rounds);

    // The next start removes what the killed saves left behind.
    VelmoraForms next(folder.path());
    EXPECT_TRUE(next.started());
    const QStringList leftovers =
        QDir(folder.files()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : leftovers)
        EXPECT_TRUE(name.endsWith(".vmz")) << name.toStdString();
}

} // namespace
