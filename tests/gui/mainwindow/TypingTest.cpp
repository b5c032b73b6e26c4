// Editing through the real widgets, with key and mouse events, read back from what the save wrote.
#include "mainwindow/RecordList.h"
#include "mainwindow/RecordTextEdit.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ValueListEditor.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <functional>

namespace {

class TypingTest : public testing::Test {
protected:
    // Shows the window over the given records (each with its table lines) and opens the first.
    void start(const QVector<QPair<QString, QStringList>>& records)
    {
        for (const auto& [name, lines] : records)
            folder.addRecord(name, lines);
        folder.useClassicKeys();
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        key(Qt::Key_Home); // first record
        ASSERT_TRUE(w().state().RecordLoaded);
    }
    TForm1& w() { return folder.window(); }
    ValueListEditor* table() { return w().findChild<ValueListEditor*>("ListB"); }
    QPlainTextEdit* memo() { return w().findChild<QPlainTextEdit*>("Memo1"); }
    QWidget* focused()
    {
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    QLineEdit* cellEditor()
    {
        auto* editor = qobject_cast<QLineEdit*>(focused());
        if (!editor) {
            ADD_FAILURE() << "no cell editor has the focus";
            static QLineEdit none;
            return &none;
        }
        return editor;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused() ? focused() : &w(), k, modifiers);
        QApplication::processEvents();
    }
    // One key event per character, as a user types (Czech letters included).
    void type(const QString& text)
    {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        QApplication::processEvents();
    }
    int shownCellEditors()
    {
        int shown = 0;
        for (auto* editor : table()->viewport()->findChildren<QLineEdit*>())
            shown += editor->isVisible();
        return shown;
    }
    // A click at the middle of a cell reaches what lies there: the cell's editor when it is open.
    void click(int row, int column)
    {
        const QModelIndex cell = table()->model()->index(row, column);
        const QPoint at = table()->visualRect(cell).center();
        QWidget* target = table()->viewport()->childAt(at);
        if (target && target->isVisible())
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(table()->viewport(), at));
        else
            QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // Saves with F2 and returns the member as the archive holds it.
    QByteArray saved(const QString& record, const QString& member)
    {
        key(Qt::Key_F2);
        for (const auto& [name, bytes] : readZipWithPython(folder.files() + record + ".vmz")) {
            if (name == member)
                return bytes;
        }
        ADD_FAILURE() << "no member " << member.toStdString();
        return {};
    }
    QString savedTable(const QString& record = "r")
    {
        return QStringDecoder("windows-1250").decode(saved(record, record + ".tbl"));
    }

    void typeAfterALineWentAway(bool enterThenUp);

    ScriptedPromptsScope prompts;
    ProgramFolder folder;
};

TEST_F(TypingTest, TypingInsideACellKeepsTheCursorWhereTheUserPutIt)
{
    struct Row {
        const char* line;
        int column;
        QVector<Qt::Key> moves; // keys pressed after the click, which puts the cursor at the end
        const char* typed;
        const char* saved;
    };
    // The first click enters the cell, the second puts the cursor at the end of the short text;
    // Home and End are navigation commands, so the cursor is moved with the arrow keys.
    const Row rows[] = {
        {"abc=1", 0, {Qt::Key_Left, Qt::Key_Left}, "XY", "aXYbc=1\r\n"},
        {"a=abc", 1, {Qt::Key_Left}, "žš", "a=abžšc\r\n"},
        {"a=x", 1, {Qt::Key_Backspace}, "Příliš žluťoučký", "a=Příliš žluťoučký\r\n"},
        {"jméno=x",
         0,
         {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Backspace},
         "q",
         "jqéno=x\r\n"},
    };
    start({{"r", {}}});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        dropEdits(w());
        folder.addRecord("r", {QString::fromUtf8(r.line)});
        key(Qt::Key_Home);
        click(0, r.column);
        click(0, r.column);
        ASSERT_TRUE(cellEditor());
        for (Qt::Key k : r.moves)
            key(k);
        type(QString::fromUtf8(r.typed));
        EXPECT_EQ(cellEditor()->text(), QString::fromUtf8(r.saved).chopped(2).section(
                                            u'=', r.column, r.column == 0 ? 0 : -1));
        EXPECT_EQ(savedTable(), QString::fromUtf8(r.saved));
    }
}

TEST_F(TypingTest, EnteringAnotherCellAndTypingReplacesItsValue)
{
    struct Row {
        const char* how;
        QPoint from;           // the cell clicked first (column, row)
        QVector<Qt::Key> keys; // then these keys
        QPoint to;             // the cell clicked last, if any
        const char* saved;
    };
    const Row rows[] = {
        {"click", {1, 0}, {}, {1, 1}, "jméno=Novák\r\nvěk=Černá\r\n"},
        {"click on a name", {1, 1}, {}, {0, 0}, "Černá=Novák\r\nvěk=42\r\n"},
        {"down", {1, 0}, {Qt::Key_Down}, {-1, -1}, "jméno=Novák\r\nvěk=Černá\r\n"},
        {"up", {0, 1}, {Qt::Key_Up}, {-1, -1}, "Černá=Novák\r\nvěk=42\r\n"},
        // Tab enters a cell with the cursor after its text: filling a table by keys never
        // types over a value the user did not choose.
        {"tab", {0, 1}, {Qt::Key_Tab}, {-1, -1}, "jméno=Novák\r\nvěk=42Černá\r\n"},
        {"shift+tab", {0, 1}, {Qt::Key_Backtab}, {-1, -1}, "jméno=NovákČerná\r\nvěk=42\r\n"},
    };
    start({{"r", {}}});
    table()->setTabInTable(true);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        dropEdits(w());
        folder.addRecord("r", {"jméno=Novák", "věk=42"});
        key(Qt::Key_Home);
        click(r.from.y(), r.from.x());
        for (Qt::Key k : r.keys)
            key(k);
        if (r.to.x() >= 0)
            click(r.to.y(), r.to.x());
        type(QString::fromUtf8("Černá"));
        EXPECT_EQ(savedTable(), QString::fromUtf8(r.saved));
    }
}

// By keys alone, from the record list into the table: Tab and Enter ("\t", "\n") move on, and
// what is typed never replaces a value the user did not choose.
TEST_F(TypingTest, FillingATableByKeysNeverTypesOverAValue)
{
    const struct {
        const char* how;
        QStringList lines;
        const char* keys;
        const char* saved;
    } rows[] = {
        {"an empty record", {}, "Místo\tPraha\nRok\t1930", "Místo=Praha\r\nRok=1930\r\n"},
        {"Tab from the last value adds a line",
         {"Země=Česko", "Rok=1912"},
         "\t\t\t\tAutor\tČapek",
         "Země=Česko\r\nRok=1912\r\nAutor=Čapek\r\n"},
        {"the first cell is entered with the cursor after its text",
         {"Země=Česko"},
         "!",
         "Země!=Česko\r\n"},
        {"five lines with Czech letters",
         {},
         "Jméno\tŽofie\tPříjmení\tŘezníčková\nMěsto\tČeské Budějovice\tUlice\tÚzká\tPSČ\t370 01",
         "Jméno=Žofie\r\nPříjmení=Řezníčková\r\nMěsto=České Budějovice\r\nUlice=Úzká\r\n"
         "PSČ=370 01\r\n"},
    };
    start({{"r", {}}});
    auto* list = w().findChild<RecordList*>("List");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.how);
        dropEdits(w());
        folder.addRecord("r", r.lines);
        key(Qt::Key_Home);
        list->setFocus();
        key(Qt::Key_Tab);
        ASSERT_TRUE(table()->isAncestorOf(focused()));
        for (QChar ch : QString::fromUtf8(r.keys)) {
            if (ch == u'\t')
                key(Qt::Key_Tab);
            else if (ch == u'\n')
                key(Qt::Key_Return);
            else
                type(ch);
        }
        EXPECT_EQ(savedTable(), QString::fromUtf8(r.saved));
    }
}

TEST_F(TypingTest, KeypadNavigationKeysMoveBetweenRecordsFromEveryEditor)
{
    start({{"a", {"x=1"}}, {"b", {"x=1"}}, {"c", {"x=1"}}});
    auto* list = w().findChild<RecordList*>("List");
    const struct {
        const char* where;
        std::function<void()> focus;
    } places[] = {
        {"table", [&] { click(0, 1); }},
        {"text", [&] { memo()->setFocus(); }},
        {"list", [&] { list->setFocus(); }},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        const struct {
            Qt::Key key;
            const char* opened;
        } moves[] = {{Qt::Key_End, "c"},
                     {Qt::Key_PageUp, "b"},
                     {Qt::Key_Home, "a"},
                     {Qt::Key_PageDown, "b"}};
        for (const auto& move : moves) {
            place.focus();
            key(move.key, Qt::KeypadModifier); // NumLock off
            EXPECT_EQ(w().state().CurrentRecordName, QString::fromUtf8(move.opened));
        }
    }
}

TEST_F(TypingTest, TheSubjectNeverTakesAnEqualsSign)
{
    start({{"r", {"a=1"}}});
    click(0, 0);
    click(0, 0);
    type("x=y");
    EXPECT_EQ(cellEditor()->text(), QStringLiteral("axy"));
    QApplication::clipboard()->setText(QStringLiteral("p=q="));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cellEditor()->text(), QStringLiteral("axypq"));
    EXPECT_EQ(savedTable(), QStringLiteral("axypq=1\r\n"));

    // In the value the sign is an ordinary character.
    click(0, 1);
    type("=2");
    EXPECT_EQ(savedTable(), QStringLiteral("axypq==2\r\n"));
}

// Records R1 and R2 with lines a, b, c: in R1 line b goes away, then R2 is edited by clicks.
void TypingTest::typeAfterALineWentAway(bool enterThenUp)
{
    const QStringList abc{"a=1", "b=2", "c=3"};
    start({{"R1", abc}, {"R2", abc}});
    click(1, 1);
    if (enterThenUp) {
        key(Qt::Key_Return);
        key(Qt::Key_Up);
    } else {
        key(Qt::Key_D, Qt::ControlModifier);
    }
    key(Qt::Key_F2);
    key(Qt::Key_PageDown);
    ASSERT_EQ(w().state().CurrentRecordName, QStringLiteral("R2"));
    EXPECT_EQ(shownCellEditors(), 1); // none left over from the record before
    click(2, 0);
    type("X");
    click(0, 0);
    type("Y");
    EXPECT_EQ(table()->currentIndex(), table()->model()->index(0, 0));
    EXPECT_EQ(cellEditor()->text(), QStringLiteral("Y"));
    EXPECT_EQ(savedTable("R2"), QStringLiteral("Y=1\r\nb=2\r\nX=3\r\n"));
}

TEST_F(TypingTest, TheClickedCellTakesTheTypingAfterMovingOnFromAnEditedCell)
{
    const QStringList abc{"a=1", "b=2", "c=3"};
    start({{"R1", abc}, {"R2", abc}});
    click(1, 1);
    ASSERT_TRUE(table()->isAncestorOf(focused())); // the cell editor has the focus
    key(Qt::Key_PageDown);
    ASSERT_EQ(w().state().CurrentRecordName, QStringLiteral("R2"));
    EXPECT_EQ(shownCellEditors(), 1); // none left over from the record before
    click(2, 0);
    type("X");
    click(0, 1);
    type("Y");
    EXPECT_EQ(table()->currentIndex(), table()->model()->index(0, 1));
    EXPECT_EQ(savedTable("R2"), QStringLiteral("a=Y\r\nb=2\r\nX=3\r\n"));
}

TEST_F(TypingTest, TheClickedCellTakesTheTypingAfterALineWasDeletedBefore)
{
    typeAfterALineWentAway(false);
}

TEST_F(TypingTest, TheClickedCellTakesTheTypingAfterAnEmptyLineWasDroppedBefore)
{
    typeAfterALineWentAway(true);
}

TEST_F(TypingTest, TabLeavesTheTableWhileACellIsEditedUnlessTabInTable)
{
    start({{"r", {"a=1", "b=2"}}});
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        table()->setTabInTable(on);
        click(0, 0);
        ASSERT_TRUE(cellEditor());
        key(Qt::Key_Tab);
        const bool inTable = table()->isAncestorOf(focused()) || table()->hasFocus();
        EXPECT_EQ(inTable, on);
        if (on) {
            EXPECT_EQ(table()->currentIndex(), table()->model()->index(0, 1));
        }
    }
}

TEST_F(TypingTest, EscOnTheFirstRowOfAnEmptyTableLeavesItEmpty)
{
    start({{"r", {}}});
    click(0, 0);
    type("nový");
    key(Qt::Key_Tab);
    type("řádek");
    key(Qt::Key_Escape);
    EXPECT_EQ(saved("r", "r.tbl"), QByteArray());
    EXPECT_FALSE(w().state().RecordModified);

    // Esc after the row was saved once takes it back as well.
    click(0, 0);
    type("x");
    key(Qt::Key_F2);
    key(Qt::Key_Escape);
    EXPECT_EQ(saved("r", "r.tbl"), QByteArray());
}

TEST_F(TypingTest, CellsHoldValuesOfAnyLength)
{
    const QString longValue(40000, u'ř');
    start({{"r", {"k=" + longValue, "b=2"}}});
    click(0, 1);
    click(1, 1);
    EXPECT_FALSE(w().state().RecordModified);
    click(0, 1);
    click(0, 1);
    type("!"); // where the second click put the cursor
    const QStringList lines = savedTable().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 2 + 40000 + 1);
    EXPECT_EQ(lines[0].count(u'ř'), 40000);
    EXPECT_EQ(lines[0].count(u'!'), 1);
    EXPECT_EQ(lines[1], QStringLiteral("b=2"));
}

TEST_F(TypingTest, TheTextIsSavedExactlyAsTheEditorHoldsIt)
{
    // Non-breaking spaces, a line separator and a paragraph separator.
    const QString text = QString::fromUtf8("v\u00A0Praze\r\nřádek\u2028dál\u2029konec");
    const QByteArray member = "\xEF\xBB\xBF" + text.toUtf8();
    writeZipWithPython(folder.files() + "r.vmz", {{"r.tbl", {}}, {"r.txt", member}});
    start({});
    EXPECT_EQ(saved("r", "r.txt"), member);

    // Typed into, the rest of the text keeps its characters.
    memo()->setFocus();
    key(Qt::Key_Home, Qt::ControlModifier);
    type("V");
    key(Qt::Key_Delete);
    QString expected = text;
    expected[0] = u'V';
    expected.replace(QChar(0x2029), QStringLiteral("\r\n"));
    EXPECT_EQ(saved("r", "r.txt"), "\xEF\xBB\xBF" + expected.toUtf8());
}

TEST_F(TypingTest, ShiftEnterAndPastedSeparatorsBreakTheLineAsEnterDoes)
{
    writeZipWithPython(folder.files() + "r.vmz",
                       {{"r.tbl", {}}, {"r.txt", cp1250(QStringLiteral("Kůň"))}});
    start({});
    memo()->setFocus();
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Return, Qt::ShiftModifier);
    type(QStringLiteral("úpěl"));
    QApplication::clipboard()->setText(QStringLiteral("\u2028ďábelské\u2029ódy"));
    key(Qt::Key_V, Qt::ControlModifier);

    // Still Windows-1250 without a mark, as the record was read.
    EXPECT_EQ(saved("r", "r.txt"), cp1250(QStringLiteral("Kůň\r\núpěl\r\nďábelské\r\nódy")));
    key(Qt::Key_Z, Qt::ControlModifier); // the paste is one step
    EXPECT_EQ(saved("r", "r.txt"), cp1250(QStringLiteral("Kůň\r\núpěl")));
}

// A line far longer than the editor lays out at once is shown in pieces; the user edits it as
// one line, and the save writes it as one line.
TEST_F(TypingTest, AVeryLongLineIsEditedAndSavedAsOneLine)
{
    QString line;
    for (int i = 0; line.size() < 3 * RecordTextEdit::MaxBlockLength; ++i)
        line += QString::fromUtf8(i % 3 ? "žluťoučký kůň " : "úpěl ďábelské ódy ");
    const QString text = line + QStringLiteral("\ndruhý řádek");
    struct Case {
        const char* what;
        std::function<void()> edit; // with the cursor at the first soft break
        std::function<QString(const QString&, qsizetype)> expected; // of the text and break
    };
    const Case cases[] = {
        {"opened and saved", [] {}, [](const QString& t, qsizetype) { return t; }},
        {"typed at the break", [this] { type("X"); },
         [](QString t, qsizetype b) { return t.insert(b, u'X'); }},
        {"Backspace at the break", [this] { key(Qt::Key_Backspace); },
         [](QString t, qsizetype b) { return t.remove(b - 1, 1); }},
        {"Delete before the break",
         [this] {
             key(Qt::Key_Left);
             key(Qt::Key_Delete);
             key(Qt::Key_Delete);
         },
         [](QString t, qsizetype b) { return t.remove(b - 1, 2); }},
        {"Left over the break, then typed",
         [this] {
             key(Qt::Key_Left);
             type("Y");
         },
         [](QString t, qsizetype b) { return t.insert(b - 1, u'Y'); }},
        {"Right over the break from the end of a display line, then typed",
         [this] {
             // As a click after the last character of the display line before the break.
             QTextCursor cursor = memo()->textCursor();
             cursor.movePosition(QTextCursor::PreviousBlock);
             cursor.movePosition(QTextCursor::EndOfBlock);
             memo()->setTextCursor(cursor);
             key(Qt::Key_Right);
             type("Y");
         },
         [](QString t, qsizetype b) { return t.insert(b + 1, u'Y'); }},
        {"Enter after the break, and again",
         [this] {
             key(Qt::Key_Right);
             key(Qt::Key_Return);
             key(Qt::Key_Return);
         },
         [](QString t, qsizetype b) { return t.insert(b + 1, QStringLiteral("\n\n")); }},
        {"Enter undone",
         [this] {
             key(Qt::Key_Right);
             key(Qt::Key_Return);
             key(Qt::Key_Z, Qt::ControlModifier);
         },
         [](const QString& t, qsizetype) { return t; }},
        {"a selection over the break copied and pasted at the end",
         [this] {
             for (int i = 0; i < 3; ++i)
                 key(Qt::Key_Left);
             for (int i = 0; i < 6; ++i)
                 key(Qt::Key_Right, Qt::ShiftModifier);
             key(Qt::Key_C, Qt::ControlModifier);
             key(Qt::Key_End, Qt::ControlModifier);
             key(Qt::Key_V, Qt::ControlModifier);
         },
         [](const QString& t, qsizetype b) { return t + t.mid(b - 3, 6); }},
        {"two lines pasted after the break",
         [this] {
             QApplication::clipboard()->setText(QStringLiteral("a\nb"));
             key(Qt::Key_Right);
             key(Qt::Key_V, Qt::ControlModifier);
         },
         [](QString t, qsizetype b) { return t.insert(b + 1, QStringLiteral("a\nb")); }},
    };
    QVector<QPair<QString, QStringList>> records;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString name = QStringLiteral("r%1").arg(i);
        writeZipWithPython(folder.files() + name + ".vmz",
                           {{name + ".tbl", {}}, {name + ".txt", cp1250(text)}});
    }
    start({});
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("r%1").arg(i);
        w().findChild<RecordList*>("List")->selectRow(i);
        w().ListDblClick();
        ASSERT_EQ(w().state().CurrentRecordName, name);
        EXPECT_FALSE(w().state().RecordModified);
        // The cursor where a click puts it: at the start of the line's second piece.
        const QTextBlock second = memo()->document()->findBlockByNumber(1);
        ASSERT_LE(second.length() - 1, RecordTextEdit::MaxBlockLength);
        const qsizetype softBreak = second.position() - 1;
        ASSERT_LT(softBreak, line.size());
        memo()->setFocus();
        memo()->setTextCursor(QTextCursor(second));
        c.edit();
        QString expected = c.expected(text, softBreak);
        expected.replace(u'\n', QStringLiteral("\r\n"));
        EXPECT_EQ(saved(name, name + ".txt"), cp1250(expected));
    }
}

} // namespace
