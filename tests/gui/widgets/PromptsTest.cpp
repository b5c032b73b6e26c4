/*
 * Measures real prompt boxes while they are open, and throws errors through runCommand to read
 * what gets reported. The boxes block their caller, so their checks run from a timer. The error
 * test records messages in scripted prompts instead.
 */
#include "support/ScriptedPrompts.h"
#include "widgets/CommandGuard.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Runs check on the modal dialog that show opens, then closes it.
void inspectModal(const std::function<void()>& show, const std::function<void(QWidget*)>& check)
{
    // Queued before show(), which blocks until the box closes: the timer fires in the box's own
    // event loop, and close() lets show() return.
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
    // An int is no std::exception and carries no text, so the generic message is expected.
    runCommand([] { throw 42; });
    EXPECT_EQ(prompts->errors, (QStringList{"vlastní", "std", "Nastala neznámá chyba."}));
}

} // namespace
