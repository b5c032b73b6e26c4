/*
 * Covers clearing a working folder, the text of the missing library message, the width of prompt
 * boxes and the reporting of errors by runCommand. The folder test works on real files in a
 * temporary directory. The box tests inspect each dialog from inside its modal loop, while the
 * error test reads a recorded list.
 */
#include "shell/Workspace.h"
#include "shell/CommandGuard.h"
#include "store/SafeFile.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ClearWorkingFolder, DeletesPlainFilesOnly)
{
    QTemporaryDir dir;
    const QString temp = dir.path() + "/TEMP/";
    // The subfolder must exist before the loop writes sub/inner.txt into it.
    QDir().mkpath(temp + "sub");
    for (const char* name : {"Jan.tbl", "Jan.txt", "Jan1.bmp", ".hidden", "sub/inner.txt"})
        writeWholeFile(temp + name, "x");

    ClearWorkingFolder(temp);

    // Without QDir::Hidden the listing would omit .hidden, and its survival would go unchecked;
    // sorting by name fixes the order for the comparison.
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

namespace {

// Runs check on the modal dialog that show opens, then closes it.
void inspectModal(const std::function<void()>& show, const std::function<void(QWidget*)>& check)
{
    // The lambda holds references to the caller's arguments, which stay alive because show()
    // returns only after the box is closed.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        check(box);
        box->close();
    });
    show();
}

TEST(DialogPrompts, BoxesAreWideEnoughForTheirTitle)
{
    DialogPrompts prompts;
    const int title = QFontMetrics(QApplication::font()).horizontalAdvance(ApplicationTitle);
    inspectModal([&] { prompts.message(QStringLiteral("Not a zip archive")); },
                 [&](QWidget* box) { EXPECT_GT(box->width(), title + 100); });
    inspectModal([&] { prompts.question(QStringLiteral("Ano?"), true); },
                 [&](QWidget* box) { EXPECT_GT(box->width(), title + 100); });
    // This caption is compared with its own width, since the input box must fit it whatever the
    // title needs.
    const QString caption = QStringLiteral("Přejít na kartu číslo:");
    const int captionWidth = QFontMetrics(QApplication::font()).horizontalAdvance(caption);
    inspectModal([&] { prompts.inputBox(caption, QStringLiteral("Maximálně: 0"), "0"); },
                 [&](QWidget* box) { EXPECT_GT(box->width(), captionWidth + 100); });
}

TEST(CommandBoundary, EveryErrorEndsTheCommandWithAMessage)
{
    ScriptedPromptsScope prompts;
    runCommand([] { throw VelmoraError(QStringLiteral("vlastní")); });
    runCommand([] { throw std::runtime_error("std"); });
    runCommand([] { throw 42; });
    // Comparing the whole list checks order and number too: one message per command, and each
    // throw ends inside runCommand, so the next command still runs.
    EXPECT_EQ(prompts->errors, (QStringList{"vlastní", "std", "Nastala neznámá chyba."}));
}

} // namespace
