// The program as a screen reader and a keyboard alone meet it: every control a user acts on has
// a name and a key that reaches it, and no control keeps the focus for itself.
#include "VelmoraForms.h"
#include "dialogs/AboutForm.h"
#include "dialogs/AddForm.h"
#include "dialogs/DelForm.h"
#include "dialogs/FindForm.h"
#include "dialogs/FontColorDialog.h"
#include "dialogs/PrintForm.h"
#include "dialogs/SetForm.h"
#include "mainwindow/PictureView.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "widgets/LinkLabel.h"
#include "widgets/ViewColours.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

class KeyboardAccessTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder.addRecord("Anna", {"Jméno=Anna", "Město=Brno"}, "Poznámka");
        w().show();
        w().activateWindow();
        w().activateWindow(); // as the window manager does when the dialog is gone
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        w().findChild<RecordList*>("List")->selectRow(0);
        w().ListDblClick();
        ASSERT_TRUE(w().state().RecordLoaded);
    }
    TForm1& w() { return folder.window(); }
    VelmoraForms& forms() { return folder.forms(); }
    QWidget* control(const char* name) { return w().findChild<QWidget*>(name); }
    QWidget* focus() { return QApplication::focusWidget(); }
    // A key pressed where the focus is, as the keyboard sends it.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    // Whether the focus is on control or inside it (the table's cell editor).
    bool focusIn(const char* name)
    {
        QWidget* c = control(name);
        return focus() && (focus() == c || c->isAncestorOf(focus()));
    }

    ScriptedPromptsScope prompts;
    ProgramFolder folder;
};

// The controls a user acts on or reads: buttons, boxes, lists, tables, texts, links, the
// picture, a progress bar.
bool actedOn(QWidget* widget)
{
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
           qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QComboBox*>(widget) ||
           qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget) ||
           qobject_cast<LinkLabel*>(widget) || qobject_cast<PictureView*>(widget) ||
           qobject_cast<QProgressBar*>(widget);
}

// The role a reader must know a control by, and whether a press action must activate it.
std::optional<QAccessible::Role> roleOf(QWidget* widget)
{
    if (qobject_cast<LinkLabel*>(widget))
        return QAccessible::Link;
    if (qobject_cast<PictureView*>(widget))
        return QAccessible::Button;
    return std::nullopt;
}

// Walks the accessibility tree of a shown window as a screen reader does; returns what is
// wrong with the controls found in it.
QStringList faultsOf(QWidget* window)
{
    QStringList faults;
    QHash<QString, QString> named; // name → the control that has it
    QStringList focused;           // what reports the focus
    int checked = 0;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        auto* widget = qobject_cast<QWidget*>(node->object());
        if (widget && widget->isVisible() && widget->isEnabled() && actedOn(widget)) {
            ++checked;
            const QString what = QStringLiteral("%1 %2 (%3)")
                                     .arg(QString::fromLatin1(widget->metaObject()->className()),
                                          widget->objectName(), node->text(QAccessible::Name));
            const QString name = node->text(QAccessible::Name).trimmed();
            if (name.isEmpty())
                faults << what + QStringLiteral(": no name");
            else if (named.contains(name))
                faults << what + QStringLiteral(": the same name as ") + named[name];
            named.insert(name, what);
            // The tool bar and the list's buttons are reached by their menu items' keys.
            const QWidget* panel = widget->parentWidget();
            const bool byMenu =
                panel && (panel->objectName() == QLatin1String("Panel9") ||
                          (panel->parentWidget() &&
                           panel->parentWidget()->objectName() == QLatin1String("CBar")));
            // A progress bar, and a read-only text or box that takes no focus, are only read.
            const auto* text = qobject_cast<QTextEdit*>(widget);
            const auto* box = qobject_cast<QLineEdit*>(widget);
            const bool readOnly =
                qobject_cast<QProgressBar*>(widget) ||
                (text && text->isReadOnly() && text->focusPolicy() == Qt::NoFocus) ||
                (box && box->isReadOnly() && box->focusPolicy() == Qt::NoFocus);
            if (!(widget->focusPolicy() & Qt::TabFocus) && !byMenu && !readOnly)
                faults << what + QStringLiteral(": no key reaches it");
            if (const auto role = roleOf(widget)) {
                if (node->role() != *role)
                    faults << what + QStringLiteral(": role %1").arg(int(node->role()));
                QAccessibleActionInterface* actions = node->actionInterface();
                if (!actions ||
                    !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
                    faults << what + QStringLiteral(": no press action");
            }
        }
        // A frame is a top-level window to a reader.
        if (widget && widget != window && node->role() == QAccessible::Border)
            faults << widget->objectName() + QStringLiteral(": a frame inside the window");
        if (widget && node->state().focused)
            focused << widget->objectName() + u' ' + widget->metaObject()->className();
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* child = node->child(i))
                walk(child);
    };
    walk(QAccessible::queryAccessibleInterface(window));
    if (checked == 0)
        faults << QStringLiteral("nothing to check in ") + window->objectName();
    if (focused.size() > 1)
        faults << QStringLiteral("focused at once: ") + focused.join(u", ");
    // What Tab reaches is seen: shown, and not behind another control.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisible() && w->visibleRegion().isEmpty())
            faults << w->objectName() + QStringLiteral(": in the Tab chain, not seen");
    }
    return faults;
}

TEST_F(KeyboardAccessTest, EveryControlOfEveryWindowHasANameAndAKeyThatReachesIt)
{
    const auto check = [](QWidget* window) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QStringList faults = faultsOf(window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        if (window != static_cast<QWidget*>(window->window()) || window->isModal())
            window->hide();
    };
    // The main window with a record open and its cell editor shown, then with the focus in
    // the text.
    check(&w());
    control("Memo1")->setFocus();
    check(&w());
    forms().FindForm->SearchRecords("Anna"); // the result view
    for (QWidget* dialog : std::initializer_list<QWidget*>{
             forms().AddForm.get(), forms().DelForm.get(), forms().FindForm.get(),
             forms().SetForm.get(), forms().AboutForm.get()})
        check(dialog);
    forms().PrintForm->setPrintMode(PrintMode::Soubor, "Anna");
    check(forms().PrintForm.get());
    forms().PrintForm->hide();
    FontColorDialog font(w().font(), 0, &w());
    font.setObjectName(QStringLiteral("FontColorDialog"));
    check(&font);

    // A card index with no record open shows the welcome screen and its links.
    ProgramFolder empty;
    check(&empty.window());
}

// A reader's press action follows a link and chooses a picture, as Enter does.
TEST_F(KeyboardAccessTest, APressActionFollowsALinkAndClicksThePicture)
{
    LinkLabel link(QStringLiteral("Nápověda"));
    PictureView picture;
    for (QWidget* control : std::initializer_list<QWidget*>{&link, &picture}) {
        SCOPED_TRACE(control->metaObject()->className());
        QSignalSpy clicked(control, SIGNAL(clicked()));
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(control)->actionInterface();
        ASSERT_TRUE(actions);
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(clicked.wait(1000));
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&link)->text(QAccessible::Name),
              QStringLiteral("Nápověda"));
}

TEST_F(KeyboardAccessTest, TabGoesThroughTheWindowAndCtrlTabLeavesTheTableAndTheText)
{
    w().quickSearch()->setFocus();
    press(Qt::Key_Tab);
    EXPECT_TRUE(focusIn("List"));
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("ListB"));

    // In the table Tab moves between cells (the default setting) and Ctrl+Tab leaves it.
    press(Qt::Key_Tab);
    EXPECT_TRUE(focusIn("ListB"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(focusIn("Memo1"));
    // The text takes Tab as a character; Ctrl+Tab leaves it for the picture.
    press(Qt::Key_Tab);
    EXPECT_TRUE(focusIn("Memo1"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(focusIn("Image1"));
    // On to the quick search: the welcome screen's links, hidden with a record open, take no
    // focus.
    press(Qt::Key_Tab);
    EXPECT_TRUE(focusIn("Edit2"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focusIn("Image1"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focusIn("Memo1"));
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(focusIn("ListB"));
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(focusIn("List"));

    // The text got a tab character, nothing else.
    EXPECT_EQ(w().printedRecord().text, QStringLiteral("\tPoznámka"));
}

TEST_F(KeyboardAccessTest, KeysOpenTheMenuBarThePopUpMenusAndThePicture)
{
    // F10 in the standard scheme gives the keys to the menu bar, its first menu highlighted;
    // the arrows lead to "Nastavení", which has no menu, and Enter runs it.
    control("Memo1")->setFocus();
    // Esc leaves the bar for the control the keys came from.
    press(Qt::Key_F10);
    press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusIn("Memo1"); }, 2000));
    press(Qt::Key_F10);
    EXPECT_EQ(w().menuBar()->activeAction(), w().menuBar()->actions().first());
    // ... and shows it: the title is drawn in the highlight, as an open menu's title is.
    const QImage bar = w().menuBar()->grab().toImage();
    const QRect title = w().menuBar()->actionGeometry(w().menuBar()->actions().first());
    const QColor highlight = w().menuBar()->palette().color(QPalette::Highlight);
    int highlighted = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x)
            highlighted += bar.pixelColor(x, y) == highlight;
    EXPECT_GT(highlighted, title.width() * title.height() / 2);
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Right);
    EXPECT_EQ(w().menuBar()->activeAction()->text(), QStringLiteral("Nastavení"));
    bool settingsShown = false;
    QTimer::singleShot(0, [&] {
        settingsShown = forms().SetForm->isVisible();
        forms().SetForm->reject();
    });
    press(Qt::Key_Return);
    EXPECT_TRUE(settingsShown);
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    // The dialog closed, the focus is back in the text, not on the bar where typing is lost.
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusIn("Memo1"); }, 2000))
        << (focus() ? focus()->objectName().toStdString() : "none");

    // Shift+F10 and the menu key open the pop-up menu of the table and of the picture.
    const struct {
        const char* control;
        const char* menu;
        int key;
        Qt::KeyboardModifiers modifiers;
    } popups[] = {{"ListB", "PopupMenu1", Qt::Key_F10, Qt::ShiftModifier},
                  {"Image1", "PopupMenu3", Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& p : popups) {
        SCOPED_TRACE(p.control);
        control(p.control)->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return focusIn(p.control); }));
        press(p.key, p.modifiers);
        auto* menu = w().findChild<QMenu*>(p.menu);
        EXPECT_TRUE(menu->isVisible());
        menu->hide();
    }

    // Enter on the picture chooses one, as a click does.
    int asked = 0;
    w().choosePictureFile = [&] {
        ++asked;
        return QString();
    };
    control("Image1")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusIn("Image1"); }));
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_EQ(asked, 2);
}

TEST_F(KeyboardAccessTest, DialogsPutTheFocusWhereTheNextKeyIsExpected)
{
    // The focus moves once the window system has activated the dialog.
    const auto focusComesTo = [&](QWidget* expected) {
        return QTest::qWaitFor([&] { return focus() == expected; }, 2000);
    };
    // "Odstranit ?" on "Ano".
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(focusComesTo(forms().DelForm->findChild<QWidget*>("SpeedButton3")));
        // With its focus frame shown, as after a Tab.
        EXPECT_TRUE(forms().DelForm->testAttribute(Qt::WA_KeyboardFocusChange));
        forms().DelForm->reject();
    });
    w().SpeedButton6Click();

    // After a search, on its results.
    QTimer::singleShot(0, [&] {
        auto* query = forms().FindForm->findChild<QLineEdit*>("Edit1");
        EXPECT_TRUE(focusComesTo(query));
        query->setText("Anna");
        QTest::keyClick(query, Qt::Key_Return);
        EXPECT_TRUE(focusComesTo(forms().FindForm->results()));
        forms().FindForm->close();
    });
    w().SpeedButton13Click();
}

} // namespace

namespace {

// After a record is opened by a key pressed in the text, the next letter typed goes where the
// focus was; no cell of the table is left with its value selected for typing over.
TEST_F(KeyboardAccessTest, AKeyTypedAfterOpeningReplacesNothing)
{
    folder.addRecord("Bára", {"Jméno=Bára"}, "Text");
    w().rereadRecordList();
    control("Memo1")->setFocus();
    press(Qt::Key_End, Qt::ControlModifier); // the last record, standard scheme
    ASSERT_EQ(w().state().CurrentRecordName, QStringLiteral("Bára"));
    press(Qt::Key_X);
    EXPECT_TRUE(focusIn("Memo1"));
    EXPECT_EQ(w().printedRecord().rows.value(0).subject, QStringLiteral("Jméno"));
    EXPECT_EQ(w().printedRecord().rows.value(0).value, QStringLiteral("Bára"));

    // From the table the focus stays in the table, with nothing selected to type over.
    control("ListB")->setFocus();
    QApplication::processEvents();
    press(Qt::Key_Home, Qt::ControlModifier); // the first record
    ASSERT_EQ(w().state().CurrentRecordName, QStringLiteral("Anna"));
    EXPECT_TRUE(focusIn("ListB"));
    press(Qt::Key_X);
    press(Qt::Key_Tab);
    EXPECT_EQ(w().printedRecord().rows.value(0).subject, QStringLiteral("Jménox"));
}

} // namespace

namespace {

// A cell of the table is spoken with its column's title, a value with its line's subject too.
TEST_F(KeyboardAccessTest, ATableCellIsNamedByItsColumnAndItsLine)
{
    control("ListB")->setFocus();
    const auto spoken = [&] {
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(focus());
        return qobject_cast<QLineEdit*>(focus()) && cell ? cell->text(QAccessible::Name)
                                                         : QString();
    };
    // The cell editor opens once the current cell has changed.
    const auto speaks = [&](const QString& name) {
        return QTest::qWaitFor([&] { return spoken() == name; }, 1000);
    };
    EXPECT_TRUE(speaks(QStringLiteral("Předmět"))) << spoken().toStdString();
    press(Qt::Key_Tab);
    EXPECT_TRUE(speaks(QStringLiteral("Hodnota (Jméno)"))) << spoken().toStdString();
    press(Qt::Key_Down);
    EXPECT_TRUE(speaks(QStringLiteral("Hodnota (Město)"))) << spoken().toStdString();
    // The opening was said wherever the focus was, as a notification that has no size.
    auto* announcer = w().findChild<QLabel*>("Announcer");
    ASSERT_TRUE(announcer);
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->text(QAccessible::Name), QStringLiteral("Záznam 1: Anna"));
    EXPECT_TRUE(announcer->isVisible());
    EXPECT_TRUE(announcer->size().isEmpty());
    // Each control of the editor says which record it belongs to.
    for (const char* name : {"ListB", "Memo1", "Image1"})
        EXPECT_EQ(control(name)->accessibleDescription(), QStringLiteral("Záznam 1: Anna"));
    EXPECT_EQ(focus()->accessibleDescription(), QStringLiteral("Záznam 1: Anna"));
}

// The list and the table show their selection bright only while they have the focus, so that
// the user can tell where the keys go.
TEST_F(KeyboardAccessTest, OnlyTheViewWithTheFocusShowsItsSelectionBright)
{
    auto* list = w().findChild<QAbstractItemView*>("List");
    auto* table = w().findChild<QAbstractItemView*>("ListB");
    const QColor highlight = list->palette().color(QPalette::Highlight);
    // The colour behind the selected item, right of its text.
    const auto selection = [](QAbstractItemView* view) {
        QApplication::processEvents();
        const QImage shot = view->viewport()->grab().toImage();
        const QRect item = view->visualRect(view->currentIndex());
        return shot.pixelColor(item.right() - 3, item.center().y());
    };
    // The style shades its fill a little.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               12;
    };
    control("Memo1")->setFocus();
    const QColor paleList = selection(list);
    EXPECT_FALSE(near(paleList, highlight)) << paleList.name().toStdString();
    EXPECT_FALSE(near(paleList, list->palette().color(QPalette::Base))); // still seen selected
    EXPECT_FALSE(near(selection(table), highlight));
    list->setFocus();
    EXPECT_TRUE(near(selection(list), highlight)) << selection(list).name().toStdString();
}

// The current item of a list is framed at 3:1 at least against the list, as WCAG asks of a focus
// indicator: here the first result, current but not chosen after a search.
TEST_F(KeyboardAccessTest, TheCurrentItemOfAListIsFramedClearly)
{
    TFindForm& find = *forms().FindForm;
    find.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&find));
    find.SearchRecords(QStringLiteral("Anna"));
    QListWidget* results = find.results();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return results->hasFocus() && results->currentIndex().isValid(); }, 2000));
    ASSERT_FALSE(results->currentItem()->isSelected());
    const QImage shot = results->viewport()->grab().toImage();
    const QRect item = results->visualRect(results->currentIndex());
    const QColor frame = shot.pixelColor(item.center().x(), item.top());
    EXPECT_GE(contrastRatio(frame, results->palette().color(QPalette::Base)), 3.0)
        << frame.name().toStdString();
    find.hide();
}

// "Nastavení" opens with the focus shown on its first control, whatever had it last time.
TEST_F(KeyboardAccessTest, TheSettingsDialogOpensWithItsFocusShownOnItsFirstControl)
{
    QWidget* dialog = forms().SetForm.get();
    QWidget* firstControl = dialog->findChild<QWidget*>("CheckBox1");
    ASSERT_TRUE(firstControl);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return focus() == firstControl; }, 2000))
                << (focus() ? focus()->objectName().toStdString() : "none");
            EXPECT_TRUE(dialog->testAttribute(Qt::WA_KeyboardFocusChange));
            // Left on "Zrušit", which the next opening must not take up.
            dialog->findChild<QWidget*>("SpeedButton3")->setFocus();
            static_cast<QDialog*>(dialog)->reject();
        });
        actionOf(w(), "Language1")->trigger();
    }
}

} // namespace
