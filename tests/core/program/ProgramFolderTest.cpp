/*
 * Exercises two program-level helpers on a temporary folder: the clearing of the working folder
 * and the text shown when libzip is missing. The clearing takes visible plain files directly in
 * the folder and leaves hidden files and subfolders with their content.
 */
#include "program/ProgramFolder.h"
#include "record/ArchiveLibrary.h"
#include "record/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ClearWorkingFolder, DeletesPlainFilesOnly)
{
    QTemporaryDir dir;
    const QString temp = dir.path() + "/TEMP/";
    QDir().mkpath(temp + "sub");
    for (const char* name : {"Jan.tbl", "Jan.txt", "Jan1.bmp", ".hidden", "sub/inner.txt"})
        writeWholeFile(temp + name, "x");

    ClearWorkingFolder(temp);

    // The Hidden flag is needed here, or ".hidden" would be missing from the listing whether it
    // survived or not.
    const QStringList left =
        QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, (QStringList{".hidden", "sub"}));
    EXPECT_TRUE(QFileInfo::exists(temp + "sub/inner.txt"));
    ClearWorkingFolder(dir.path() + "/absent/"); // nothing to do, nothing reported
}

TEST(Workspace, MissingLibraryMessageNamesTheLibraryAndTheSite)
{
    const QString text = missingLibraryMessage();
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Nebyla nalezena kihovna \"libzip\", která je potřeba pro spuštění "
                       "Dravenot Velmora.\n\rStáhněte prosím Velmora znovu z ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(VELMORA_WEB_ADDRESS)));
}

} // namespace
