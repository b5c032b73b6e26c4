// What a screen reader hears of the focus, with Qt's AT-SPI bridge active (the test runs under
// scripts/with-screen-reader-bus.sh): only the control that has the focus says it has it, also
// when a record opened from another control moves the record list and the table.
#include "VelmoraForms.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QList<QObject*>* focusReports = nullptr;

// The objects of the focus events sent.
void recordFocus(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && focusReports && event->object())
        *focusReports << event->object();
}

// The objects reported that are neither control nor inside it, by class.
QStringList outside(const QList<QObject*>& objects, const QWidget* control)
{
    QStringList found;
    for (QObject* object : objects) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget != control && !control->isAncestorOf(widget))
            found << QString::fromLatin1(object->metaObject()->className()) + u' ' +
                         object->objectName();
    }
    return found;
}

class ScreenReaderEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder.addRecord("Anna", {"Jméno=Anna"}, "První");
        folder.addRecord("Bára", {"Jméno=Bára"}, "Druhá");
        folder.addRecord("Cyril", {"Jméno=Cyril"}, "Třetí");
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        // A session without the bridge would hear nothing, and so prove nothing.
        ASSERT_TRUE(QAccessible::isActive()) << "no accessibility bus";
        focusReports = &reports;
        QAccessible::installUpdateHandler(recordFocus);
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(nullptr);
        focusReports = nullptr;
    }
    TForm1& w() { return folder.window(); }
    QWidget* control(const char* name) { return w().findChild<QWidget*>(name); }
    void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        reports.clear();
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }

    ScriptedPromptsScope prompts;
    ProgramFolder folder;
    QList<QObject*> reports;
};

TEST_F(ScreenReaderEventsTest, OnlyTheControlWithTheFocusReportsIt)
{
    QWidget* list = control("List");
    list->setFocus();
    QApplication::processEvents();
    press(list, Qt::Key_Down); // the first record chosen
    press(list, Qt::Key_Down); // the list's own move is reported
    EXPECT_EQ(reports, QList<QObject*>{list});
    press(list, Qt::Key_Return); // opened: the table's first cell becomes current
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("Bára"));
    EXPECT_EQ(outside(reports, list), QStringList());

    struct Case {
        const char* focus;
        Qt::Key key;
        const char* opened;
    };
    for (const Case& c :
         {Case{"Memo1", Qt::Key_PageDown, "Cyril"}, Case{"Memo1", Qt::Key_Home, "Anna"},
          Case{"ListB", Qt::Key_End, "Cyril"}, Case{"ListB", Qt::Key_PageUp, "Bára"}}) {
        SCOPED_TRACE(c.opened);
        QWidget* focus = control(c.focus);
        focus->setFocus();
        QApplication::processEvents();
        press(focus, c.key, Qt::ControlModifier);
        EXPECT_EQ(w().state().CurrentRecordName, QString::fromUtf8(c.opened));
        // The focus stays (in the table, in the editor of its first cell).
        QWidget* now = QApplication::focusWidget();
        EXPECT_TRUE(now == focus || focus->isAncestorOf(now));
        EXPECT_EQ(outside(reports, focus), QStringList());
    }
}

} // namespace
