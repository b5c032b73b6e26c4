#include "mainwindow/CommandBar.h"

#include "settings/Commands.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Button {
    const char* name;
    const char* item;
};
const Button Buttons[] = {
    {"SpeedButton4", "Add1"},
    {"SpeedButton6", "Delete1"},
    {"SpeedButton14", "Najtdal1"},
    {"SpeedButton13", "search1"},
    {"SpeedButton11", "printSelected1"},
    {"SpeedButton3", "Save1"},
    {"SpeedButton12", "Undo1"},
    {"SpeedButton1", "Addline1"},
    {"SpeedButton2", "Deleteline1"},
    {"SpeedButton10", "help1"},
    {"SpeedButton5", "exit1"},
};

TEST(CommandBar, EachButtonAsksForTheCommandOfItsMenuItemAndNamesItsKey)
{
    CommandBar bar;
    bar.resize(793, 38);
    bar.hideCaptions(); // shows Undo too
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy asked(&bar, &CommandBar::commandClicked);
    for (const Button& b : Buttons) {
        SCOPED_TRACE(b.name);
        auto* button = bar.findChild<QToolButton*>(b.name);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->toolTip(), Commands::toolTip(Commands::of(b.item)));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        ASSERT_EQ(asked.count(), 1);
        EXPECT_EQ(asked.takeFirst().at(0).toString(), QLatin1String(b.item));
    }
}

TEST(CommandBar, TheRecordButtonsFollowTheOpenRecordAndTheOthersStay)
{
    CommandBar bar;
    const QStringList recordButtons = {"SpeedButton1", "SpeedButton2",  "SpeedButton3",
                                       "SpeedButton6", "SpeedButton11", "SpeedButton12"};
    for (bool open : {false, true}) {
        bar.setRecordOpen(open);
        for (const Button& b : Buttons) {
            SCOPED_TRACE(b.name);
            const bool followsRecord = recordButtons.contains(QLatin1String(b.name));
            EXPECT_EQ(bar.findChild<QToolButton*>(b.name)->isEnabled(), !followsRecord || open);
        }
    }
}

TEST(CommandBar, TheIconOnlyLayoutAndTheStoredBandPlaces)
{
    CommandBar bar;
    bar.resize(793, 38);
    EXPECT_TRUE(bar.hasCaptions());
    bar.hideCaptions();
    EXPECT_FALSE(bar.hasCaptions());
    // The search dialog's ">>" is a caption and an icon at once: it stays.
    for (const Button& b : Buttons)
        EXPECT_EQ(bar.findChild<QToolButton*>(b.name)->text().isEmpty(),
                  QLatin1String(b.name) != QLatin1String("SpeedButton13"))
            << b.name;

    // In the layout file's order: Panel2, Panel3, Panel1, Panel5, Panel6, Panel4.
    const QVector<int> stored = {0, 300, 700, 600, 400, 100};
    bar.placeStoredBands(stored);
    EXPECT_EQ(bar.bandLefts(), stored);
}

TEST(CommandBar, EnterAndADoubleClickInTheQuickSearchAskForItEscEmptiesIt)
{
    CommandBar bar;
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy asked(&bar, &CommandBar::commandClicked);
    QLineEdit* edit = bar.quickSearch();
    edit->setText(QStringLiteral("Šárka"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::mouseDClick(edit, Qt::LeftButton);
    ASSERT_EQ(asked.count(), 3);
    for (const QList<QVariant>& call : asked)
        EXPECT_EQ(call.at(0).toString(), QStringLiteral("Najtdal1"));
    EXPECT_EQ(edit->text(), QStringLiteral("Šárka"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(asked.count(), 3);
}

} // namespace
