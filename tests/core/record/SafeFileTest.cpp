// The file helpers every store and print path goes through.
#include "record/SafeFile.h"
#include "base/Error.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Dot segments are resolved before the result is judged: "sub/../a.vmz" stays inside and is
// accepted, while "../a.vmz" leaves the folder and "." is the folder itself, so both give no path.
TEST(SafeFile, APathInsideItsFolderOrNone)
{
    const struct {
        const char* folder;
        const char* name;
        const char* path; // "" for none
    } rows[] = {
        {"/p/FILES", "a.vmz", "/p/FILES/a.vmz"},
        {"/p/FILES/", "sub/../a.vmz", "/p/FILES/a.vmz"},
        {"/p/FILES", "../a.vmz", ""},
        {"/p/FILES", "/etc/passwd", "/p/FILES/etc/passwd"}, // joined as strings, not absolute
        {"/p/FILES", ":/resource", "/p/FILES/:/resource"},
        {"/p/FILES", "", ""},
        {"/p/FILES", ".", ""},
        {"", "a.vmz", ""}, // no folder is not the root
    };
    for (const auto& r : rows)
        EXPECT_EQ(pathInside(r.folder, r.name), QString::fromUtf8(r.path))
            << r.folder << " + " << r.name;
}

TEST(SafeFile, ASmallFileIsReadWholeAnythingElseIsLeftToTheCaller)
{
    QTemporaryDir dir;
    const QString small = dir.filePath("small");
    writeWholeFile(small, "abc");
    // The cap is inclusive: three bytes fit a cap of 3.
    EXPECT_EQ(readSmallFile(small, 3), std::optional<QByteArray>("abc"));
    EXPECT_EQ(readSmallFile(small, 2), std::nullopt); // larger than the cap
    EXPECT_EQ(readSmallFile(dir.filePath("missing"), 10), std::nullopt);
    const QString pipe = dir.filePath("pipe");
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
    // helper that waited would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_THROW(readSmallFile(pipe, 10), VelmoraError); // refused without waiting
}

TEST(SafeFile, ACopyIsWholeAndAFullDiskIsAnErrorNamingTheFile)
{
    QTemporaryDir dir;
    QByteArray bytes(3 * 1024 * 1024 + 17, Qt::Uninitialized); // more than one chunk
    // The array starts uninitialized, so each byte is set. The quotient shifts the pattern by one
    // per KiB: byte 0 is 0, byte 1024 is 1.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 1024);
    const QString from = dir.filePath("from.pdf");
    writeWholeFile(from, bytes);
    copyWholeFile(from, dir.filePath("to.pdf"));
    EXPECT_EQ(readWholeFile(dir.filePath("to.pdf")), bytes);

    // Comes after from.pdf and to.pdf are written, since both are larger than this 1 MiB.
    FileSizeLimit full(1024 * 1024);
    try {
        copyWholeFile(from, dir.filePath("cut.pdf"));
        ADD_FAILURE() << "a copy past the limit succeeded";
    } catch (const VelmoraError& e) {
        // The error has to name the target that could not be written, not the source.
        EXPECT_TRUE(e.message().startsWith(dir.filePath("cut.pdf") + ": "))
            << e.message().toStdString();
    }
    EXPECT_THROW(copyWholeFile(dir.filePath("missing"), dir.filePath("x")), VelmoraError);
}

// The peak of the process's resident memory in KiB since resetPeakMemory().
qint64 peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    EXPECT_TRUE(status.open(QIODevice::ReadOnly));
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The label is six characters long; after it come blanks, the number and its unit, of
        // which only the number is kept.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    ADD_FAILURE() << "no VmHWM";
    return 0;
}

// Returns void because the ASSERT macros need it; they leave only this function, not the calling
// test.
void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(refs.open(QIODevice::WriteOnly));
    // Writing 5 here makes Linux set the peak back to the memory resident now.
    ASSERT_EQ(refs.write("5"), 1);
}

// Copied a megabyte at a time, a file of 64 MiB costs its copy no more memory than a small one.
TEST(SafeFile, ACopyHoldsOnlyAPieceOfTheFileAtATime)
{
    QTemporaryDir dir;
    const QString from = dir.filePath("large.pdf");
    const int megabytes = 64;
    {
        // The inner scope closes the file and frees the block before memory is measured.
        QFile file(from);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray block(1024 * 1024, 'x');
        for (int i = 0; i < megabytes; ++i) {
            // Numbers the blocks, so the last one starts with 63, which the final check looks for.
            block[0] = char(i);
            ASSERT_EQ(file.write(block), block.size());
        }
    }
    resetPeakMemory();
    const qint64 before = peakMemoryKb();
    copyWholeFile(from, dir.filePath("copy.pdf"));
    // The allowance is 8 MiB, far below the 64 MiB that holding the whole file would take.
    EXPECT_LT(peakMemoryKb() - before, 8 * 1024);
    QFile copy(dir.filePath("copy.pdf"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    ASSERT_EQ(copy.size(), qint64(megabytes) * 1024 * 1024);
    ASSERT_TRUE(copy.seek(qint64(megabytes - 1) * 1024 * 1024));
    EXPECT_EQ(copy.read(1), QByteArray(1, char(megabytes - 1)));
}

} // namespace
