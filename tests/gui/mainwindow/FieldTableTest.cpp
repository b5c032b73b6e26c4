#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ValueListEditor.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A record open in a shown window, its table holding the given lines.
class FieldTableTest : public testing::Test {
protected:
    void open(const QStringList& lines)
    {
        folder.addRecord("r", lines);
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        w().findChild<RecordList*>("List")->selectRow(0);
        w().ListDblClick();
        ASSERT_FALSE(w().state().RecordModified);
    }
    // Opens the record again with new lines; the edits made so far are dropped, not saved.
    void reopen(const QStringList& lines)
    {
        dropEdits(w());
        folder.addRecord("r", lines);
        w().ListDblClick();
    }
    TForm1& w() { return folder.window(); }
    ValueListEditor* table() { return w().findChild<ValueListEditor*>("ListB"); }
    QStringList lines() { return table()->lineModel()->lines(); }
    void current(int line)
    {
        dropEdits(w());
        table()->setFocus();
        table()->setCurrentLine(line);
    }
    // Types text into the cell editor, one key event per character.
    void type(const QString& text)
    {
        QApplication::processEvents();
        QWidget* target = QApplication::focusWidget();
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    ScriptedPromptsScope prompts;
    ProgramFolder folder;
};

TEST_F(FieldTableTest, AddLine)
{
    open({});
    w().Addline1Click(); // an empty table gets no line from the command
    EXPECT_TRUE(lines().isEmpty());

    current(1);
    type("Jméno");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(lines(), QStringList{"Jméno="});

    reopen({"a=1", "b=2", "c=3"});
    current(2);
    w().Addline1Click();
    EXPECT_EQ(lines(), (QStringList{"a=1", "b=2", "=", "c=3"}));
    EXPECT_EQ(table()->currentLine(), 3);
    EXPECT_TRUE(w().state().RecordModified);
}

TEST_F(FieldTableTest, DeleteLine)
{
    struct Row {
        QStringList before;
        int current;
        QStringList after;
    };
    const Row rows[] = {{{"a=1", "b=2", "c=3"}, 1, {"a=1", "b=2", "c=3"}},
                        {{"a=1"}, 1, {"a=1"}},
                        {{"a=1", "b=2"}, 2, {"a=1"}},
                        {{"a=1", "b=2", "c=3"}, 2, {"a=1", "c=3"}}};
    open({});
    for (const Row& r : rows) {
        reopen(r.before);
        current(r.current);
        w().Delete2Click();
        EXPECT_EQ(lines(), r.after);
    }
}

// The empty line that "+" adds is current; "−" takes it out, and the table's own rule that drops
// an empty line when the current row leaves it must not take out a second line meanwhile.
TEST_F(FieldTableTest, TheLineButtonsAddAnEmptyLineAndTakeItOutAgain)
{
    open({"a=1", "b=2"});
    auto* add = w().findChild<QWidget*>("SpeedButton1");
    auto* remove = w().findChild<QWidget*>("SpeedButton2");
    for (int line : {2, 1}) { // at the end, and in the middle
        SCOPED_TRACE(line);
        current(line);
        QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
        EXPECT_EQ(lines().size(), 3);
        QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
        EXPECT_EQ(lines(), (QStringList{"a=1", "b=2"}));
    }
    QTest::keyClick(table(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w().state().RecordModified);
    // From here on this local hides the fixture's table().
    QByteArray table;
    for (const auto& [name, bytes] : readZipWithPython(folder.files() + "r.vmz")) {
        if (name == QStringLiteral("r.tbl"))
            table = bytes;
    }
    // Each line ends in CR LF, the last one too, and the lines added and removed leave no trace.
    EXPECT_EQ(table, QByteArray("a=1\r\nb=2\r\n"));
}

TEST_F(FieldTableTest, EnterAddsALineThatLeavingDropsAgain)
{
    open({"a=1", "b=2"});
    current(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(lines(), (QStringList{"a=1", "=", "b=2"}));
    EXPECT_EQ(table()->currentLine(), 2);
    EXPECT_TRUE(w().state().RecordModified);

    // Leaving a line that still has neither name nor value drops it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(lines(), (QStringList{"a=1", "b=2"}));

    // Typed into, the new line stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    type("c");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(lines(), (QStringList{"a=1", "c=", "b=2"}));
}

TEST_F(FieldTableTest, InsertAndDownOnTheLastLine)
{
    // The second line has a value but no name, so it is not the empty "=" that gets dropped.
    open({"a=1", "=x"});
    current(1);
    // Insert puts the new line above the current one, where Return puts it below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_EQ(lines(), (QStringList{"=", "a=1", "=x"}));
    EXPECT_EQ(table()->currentLine(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // leaves the empty line: dropped
    EXPECT_EQ(lines(), (QStringList{"a=1", "=x"}));

    current(2); // no name: neither key adds a line
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(lines(), (QStringList{"a=1", "=x"}));

    reopen({"a=1", "b=2"});
    current(2);
    // On a last line that has a name, Down appends an empty line and moves to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(lines(), (QStringList{"a=1", "b=2", "="}));
    EXPECT_EQ(table()->currentLine(), 3);
}

TEST_F(FieldTableTest, EscUndoesTheRowAndMarksModified)
{
    open({"a=1", "b=2"});
    current(1);
    type("xyz"); // replaces the name in the open editor
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type("9");
    // Tab had already taken the name, yet Esc brings back both cells of the row; the record still
    // counts as modified.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(lines(), (QStringList{"a=1", "b=2"}));
    EXPECT_TRUE(w().state().RecordModified);
}

TEST_F(FieldTableTest, SavingTakesTheCellBeingTyped)
{
    open({"a=1"});
    current(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type("dva");                       // after the value: Tab puts the cursor there
    actionOf(w(), "Save1")->trigger(); // F2 while the cell is still being edited
    EXPECT_EQ(readZipWithPython(folder.files() + "r.vmz")[0].second, QByteArray("a=1dva\r\n"));
}

TEST_F(FieldTableTest, TabInTable)
{
    open({"a=1", "b=2"});
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        table()->setTabInTable(on);
        current(1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        // The focus may sit in a cell editor, which is a child of the table, or on the table
        // itself; both count as inside.
        const bool inTable =
            table()->isAncestorOf(QApplication::focusWidget()) || table()->hasFocus();
        EXPECT_EQ(inTable, on);
        if (on) {
            EXPECT_EQ(table()->currentIndex().column(), 1);
        }
    }
}

TEST_F(FieldTableTest, DuplicateNamesAndLinesWithoutEqualsSign)
{
    open({"a=1", "a=2", "just text"});
    // A line without "=" shows an empty name, and its text is kept as it stands until a cell is
    // written.
    EXPECT_EQ(table()->model()->data(table()->model()->index(2, 0)).toString(), QString());
    current(3);
    current(1); // moving across leaves the line as it is
    EXPECT_EQ(lines(), (QStringList{"a=1", "a=2", "just text"}));
    // Writing a value rebuilds the line from its two cells: the name is empty, so "just text"
    // becomes "=v".
    table()->model()->setData(table()->model()->index(2, 1), QStringLiteral("v"));
    EXPECT_EQ(lines().last(), QStringLiteral("=v"));
}

TEST_F(FieldTableTest, MenuShortcutsWinOverTheFocusedText)
{
    // The key set is chosen before open() first asks for the window.
    folder.useClassicKeys();
    open({"a=1"});
    auto* memo = w().findChild<QPlainTextEdit*>("Memo1");
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier); // add line, not select all
    EXPECT_EQ(lines(), (QStringList{"a=1", "="}));
    // An empty selection shows that the memo did not get Ctrl+A, which would have selected its
    // text.
    EXPECT_EQ(memo->textCursor().selectedText(), QString());
}

// A line edit outside the record keeps its own Ctrl+A (select all); in the table and the text the
// command wins.
TEST_F(FieldTableTest, CtrlAInTheQuickSearchSelectsItsText)
{
    folder.useClassicKeys();
    open({"a=1"});
    QLineEdit* search = w().quickSearch();
    search->setFocus();
    type("kůň");
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(search->selectedText(), QStringLiteral("kůň"));
    EXPECT_EQ(lines(), QStringList{"a=1"});
    type("pes"); // replaces the selected text
    EXPECT_EQ(search->text(), QStringLiteral("pes"));
    EXPECT_EQ(QApplication::focusWidget(), search);
    EXPECT_FALSE(w().state().RecordModified);
}

// The value column takes the width the subject leaves: a narrow table shows both columns and
// never scrolls the subjects out of view, whichever cell is current.
TEST_F(FieldTableTest, TheSubjectStaysInViewInANarrowTable)
{
    open({"Plemeno=" + QString(200, u'x'), "Barva=bílá"});
    w().resize(560, w().height()); // the table narrower than the designed 167 + 387
    QApplication::processEvents();
    ASSERT_LT(table()->viewport()->width(), 167 + 387);
    ASSERT_GT(table()->viewport()->width(), 167);
    for (int row : {0, 1}) {
        table()->setFocus();
        table()->setCurrentIndex(table()->model()->index(row, 1));
        QApplication::processEvents();
        EXPECT_EQ(table()->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(table()->columnViewportPosition(0), 0);
        EXPECT_EQ(table()->columnWidth(0), 167);
        EXPECT_EQ(table()->columnWidth(0) + table()->columnWidth(1), table()->viewport()->width());
    }
}

TEST_F(FieldTableTest, PopUpMenuOfTheTable)
{
    open({"a=1"});
    auto* menu = w().findChild<QMenu*>("PopupMenu1");
    ASSERT_TRUE(menu);
    QStringList captions;
    for (QAction* item : menu->actions())
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(captions, (QStringList{"Přidat řádek (Ctrl+A) ", "Odstranit řádek (Ctrl+D)", "-",
                                     "Uložit soubor (F2)"}));
    EXPECT_EQ(table()->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Předmět"));
    EXPECT_EQ(table()->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Hodnota"));
    EXPECT_EQ(table()->columnWidth(0), 167);
    // The value takes the width the subject leaves.
    EXPECT_EQ(table()->columnWidth(0) + table()->columnWidth(1), table()->viewport()->width());
}

} // namespace
