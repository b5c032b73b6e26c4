// The file helpers every store and print path goes through.
#include "record/SafeFile.h"
#include "base/Error.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// An empty result is how pathInside refuses. Both the folder itself (".") and anything above it
// are refused, while "sub/../a.vmz" passes because it is cleaned before it is judged.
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

// The cap is inclusive: three bytes pass a cap of 3 and fail a cap of 2. Too large and missing
// both give nullopt, so a caller can't tell them apart, but a pipe throws.
TEST(SafeFile, ASmallFileIsReadWholeAnythingElseIsLeftToTheCaller)
{
    QTemporaryDir dir;
    const QString small = dir.filePath("small");
    writeWholeFile(small, "abc");
    EXPECT_EQ(readSmallFile(small, 3), std::optional<QByteArray>("abc"));
    EXPECT_EQ(readSmallFile(small, 2), std::nullopt); // larger than the cap
    EXPECT_EQ(readSmallFile(dir.filePath("missing"), 10), std::nullopt);
    const QString pipe = dir.filePath("pipe");
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_THROW(readSmallFile(pipe, 10), VelmoraError); // refused without waiting
}

TEST(SafeFile, ACopyIsWholeAndAFullDiskIsAnErrorNamingTheFile)
{
    QTemporaryDir dir;
    // The odd 17 bytes make the size no multiple of a round chunk, so the copy must also handle a
    // short last piece.
    QByteArray bytes(3 * 1024 * 1024 + 17, Qt::Uninitialized); // more than one chunk
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 1024);
    const QString from = dir.filePath("from.pdf");
    writeWholeFile(from, bytes);
    copyWholeFile(from, dir.filePath("to.pdf"));
    EXPECT_EQ(readWholeFile(dir.filePath("to.pdf")), bytes);

    // Set only after the source and the good copy are written, since both are larger than this 1
    // MiB limit.
    FileSizeLimit full(1024 * 1024);
    try {
        copyWholeFile(from, dir.filePath("cut.pdf"));
        ADD_FAILURE() << "a copy past the limit succeeded";
    } catch (const VelmoraError& e) {
        EXPECT_TRUE(e.message().startsWith(dir.filePath("cut.pdf") + ": "))
            << e.message().toStdString();
    }
    EXPECT_THROW(copyWholeFile(dir.filePath("missing"), dir.filePath("x")), VelmoraError);
}

} // namespace
