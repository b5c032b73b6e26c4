/*
 * Clicks and types on a real command bar and counts, with signal spies on the commands' actions,
 * how often each command was asked for. Each test builds its own fixture of window, actions and
 * bar, so a command run here is simply one triggered signal. The tests cover the buttons with and
 * without an open record, the icon-only layout with stored band places, and the quick search's
 * keys.
 */
#include "mainwindow/CommandBar.h"

#include "mainwindow/CommandActions.h"
#include "settings/Commands.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Button {
    const char* name;
    CommandId command;
};
const Button Buttons[] = {
    {"SpeedButton4", CommandId::Add},          {"SpeedButton6", CommandId::Delete},
    {"SpeedButton14", CommandId::FindNext},    {"SpeedButton13", CommandId::Search},
    {"SpeedButton11", CommandId::PrintRecord}, {"SpeedButton3", CommandId::Save},
    {"SpeedButton12", CommandId::Undo},        {"SpeedButton1", CommandId::AddLine},
    {"SpeedButton2", CommandId::DeleteLine},   {"SpeedButton10", CommandId::Help},
    {"SpeedButton5", CommandId::Exit},
};

// A tool bar in a window with the commands' actions.
struct BarFixture {
    // Must stay first: the other two members are built with its address, and as members are
    // destroyed in reverse order it outlives both.
    QWidget window;
    CommandActions commands{&window};
    CommandBar bar{commands, &window};
};

TEST(CommandBar, EachButtonRunsItsCommandNamesItsKeyAndFollowsTheOpenRecord)
{
    BarFixture f;
    f.window.resize(793, 38);
    f.bar.resize(793, 38);
    f.bar.HideToolBarCaptions(); // shows Undo too
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    const QStringList recordButtons = {"SpeedButton1", "SpeedButton2",  "SpeedButton3",
                                       "SpeedButton6", "SpeedButton11", "SpeedButton12"};
    for (bool open : {false, true}) {
        f.commands.setRecordOpen(open);
        for (const Button& b : Buttons) {
            SCOPED_TRACE(b.name);
            auto* button = f.bar.findChild<QToolButton*>(b.name);
            ASSERT_TRUE(button);
            EXPECT_EQ(button->toolTip(), Commands::toolTip(Commands::of(b.command)));
            // With no record open, SpeedButton3 is in the list and must be off; SpeedButton4 is
            // not in it and stays on.
            const bool enabled = !recordButtons.contains(QLatin1String(b.name)) || open;
            EXPECT_EQ(button->isEnabled(), enabled);
            // A new spy for each button starts at zero, so one click counts 1 on an enabled button
            // and 0 on a disabled one.
            QSignalSpy ran(f.commands[b.command], &QAction::triggered);
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            EXPECT_EQ(ran.count(), enabled ? 1 : 0);
        }
        EXPECT_EQ(f.bar.findChild<QWidget*>("Panel3")->isEnabled(), open);
    }
}

TEST(CommandBar, TheIconOnlyLayoutAndTheStoredBandPlaces)
{
    BarFixture f;
    CommandBar& bar = f.bar;
    bar.resize(793, 38);
    EXPECT_TRUE(bar.hasCaptions());
    bar.HideToolBarCaptions();
    EXPECT_FALSE(bar.hasCaptions());
    // The search dialog's ">>" is a caption and an icon at once: it stays.
    for (const Button& b : Buttons)
        EXPECT_EQ(bar.findChild<QToolButton*>(b.name)->text().isEmpty(),
                  QLatin1String(b.name) != QLatin1String("SpeedButton13"))
            << b.name;

    // In the layout file's order: Panel2, Panel3, Panel1, Panel5, Panel6, Panel4.
    const QVector<int> stored = {0, 300, 700, 600, 400, 100};
    // Six different lefts out of rising order: a bar that mixed up two bands or gave them back
    // sorted by position would not return the same list.
    bar.placeStoredBands(stored);
    EXPECT_EQ(bar.bandLefts(), stored);
}

TEST(CommandBar, EnterAndADoubleClickInTheQuickSearchRunFindNextEscEmptiesIt)
{
    BarFixture f;
    CommandBar& bar = f.bar;
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    QSignalSpy asked(f.commands[CommandId::FindNext], &QAction::triggered);
    QLineEdit* edit = bar.quickSearch();
    edit->setText(QStringLiteral("Šárka"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The keypad's Enter has a key code of its own, apart from Return, so it is tried separately.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::mouseDClick(edit, Qt::LeftButton);
    ASSERT_EQ(asked.count(), 3);
    EXPECT_EQ(edit->text(), QStringLiteral("Šárka"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(asked.count(), 3);
}

} // namespace
