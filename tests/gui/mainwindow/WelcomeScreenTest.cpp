/*
 * Clicks the links of a WelcomeScreen built on a plain widget, checking that each emits its own
 * signal, then checks where its labels sit. Both parts use one instance, so place() and follow()
 * run before the area is shown and clicked.
 */
#include "mainwindow/WelcomeScreen.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WelcomeScreen, EachLinkAnswersWithItsSignalAndFollowsItsSentence)
{
    QWidget area;
    area.resize(600, 500);
    WelcomeScreen welcome(&area, QSize(793, 530));
    welcome.place(203);
    welcome.follow(QPoint(190, 30));
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    const struct {
        const char* link;
        void (WelcomeScreen::*signal)();
    } links[] = {{"Label9", &WelcomeScreen::addRecordClicked},
                 {"Label10", &WelcomeScreen::helpClicked},
                 {"Label5", &WelcomeScreen::homePageClicked},
                 {"DonateButton", &WelcomeScreen::donateClicked}};
    for (const auto& l : links) {
        SCOPED_TRACE(l.link);
        // A new spy for each link, so the count of 1 covers this click alone.
        QSignalSpy spy(&welcome, l.signal);
        auto* label = area.findChild<QLabel*>(l.link);
        ASSERT_TRUE(label);
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        EXPECT_EQ(spy.count(), 1);
    }
    // A link stands one space after its sentence, on its line; places follow the area's origin.
    auto* sentence = area.findChild<QLabel*>("Label6");
    auto* add = area.findChild<QLabel*>("Label9");
    EXPECT_EQ(add->y(), sentence->y());
    EXPECT_EQ(add->x(),
              sentence->x() + sentence->width() + sentence->fontMetrics().horizontalAdvance(u' '));
    // With the origin at (190, 30) the label lands at (247, 206) in the area.
    EXPECT_EQ(sentence->pos(), QPoint(437, 236) - QPoint(190, 30));
    auto* version = area.findChild<QLabel*>("Label2");
    // right() is left + width - 1, so adding 1 gives the outer edge: 593 + 10 = 603 = 793 - 190.
    EXPECT_EQ(version->geometry().right() + 1 + 10, 793 - 190);
}

} // namespace
