// The field table's rules, step by step: a row per case, the steps written as the user takes them.
#include "record/FieldTable.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using Cell = FieldTable::Cell;
using Entry = FieldTable::Entry;

// Steps separated by "|": "type:TEXT" into the current cell, "move:ROW,COLUMN", "click:ROW,COLUMN",
// "up", "down", "ins", "esc", "add" (the command and Enter), "delete", "tab", "backtab".
void run(FieldTable& table, const QString& steps)
{
    // The bar only separates steps, so typed text cannot contain one, and an empty string runs no
    // step at all.
    for (const QString& step : steps.split(u'|', Qt::SkipEmptyParts)) {
        const QString name = step.section(u':', 0, 0);
        // Everything after the first colon belongs to the argument, so typed text may hold further
        // colons. A step without a colon gets an empty argument, and "type:" types empty text.
        const QString argument = step.section(u':', 1);
        // Worked out for each step, though only move and click use it: "click:3,1" gives row 3,
        // column 1. toInt() returns 0 for what is not a number, so "add" merely yields an unused
        // {0, 0}.
        const Cell cell{argument.section(u',', 0, 0).toInt(), argument.section(u',', 1).toInt()};
        // The text becomes the whole content of whichever cell the earlier steps made current; it
        // is not appended. That is why "type:x|type:" leaves the cell empty again.
        if (name == "type")
            table.type(table.current(), argument);
        else if (name == "move")
            table.moveTo(cell, Entry::CursorAtEnd);
        else if (name == "click")
            table.moveTo(cell, Entry::SelectText);
        else if (name == "up")
            table.up();
        else if (name == "down")
            table.down();
        else if (name == "ins")
            table.insertAbove();
        else if (name == "esc")
            table.escape();
        else if (name == "add")
            table.addLine();
        else if (name == "delete")
            table.deleteLine();
        else if (name == "tab" || name == "backtab")
            table.tab(name == "tab");
        else
            ADD_FAILURE() << "no step " << step.toStdString();
    }
}

// One case: the lines loaded, the cell entered, the steps taken, and the lines and current cell
// expected afterwards. A line reads subject=value, with the subject in column 0 and the value in
// column 1, so "=" is a line with both cells empty.
struct Row {
    const char* what;
    QStringList before;
    // A table without lines still has one row to stand in, so {0, 0} and {0, 1} are usable here
    // even when before is empty.
    Cell start;
    const char* steps;
    QStringList after;
    // Counted in the lines of after, so a line dropped above the target lowers the row:
    // "add|click:3,1" from row 0 of three lines ends at {2, 1}.
    Cell current;
};

// Each case gets a table of its own, so the order of cases does not matter. The expectations do
// not stop the test: a failure is reported under the case's description and the remaining cases
// still run.
void check(const Row& r)
{
    SCOPED_TRACE(r.what);
    FieldTable table;
    table.setLines(r.before);
    table.moveTo(r.start);
    run(table, QString::fromUtf8(r.steps));
    EXPECT_EQ(table.lines(), r.after);
    EXPECT_EQ(table.current().row, r.current.row);
    EXPECT_EQ(table.current().column, r.current.column);
}

// A line comes into being only when some text is typed, and the first = divides it. A subject
// therefore loses each = typed into it ("x=y=" becomes "xy"), while a value keeps them ("=2" after
// "a" gives "a==2"). A line without = is kept as loaded until something is typed; then it is
// rewritten, and "just text" becomes "=v".
TEST(FieldTableRules, TypingIntoCells)
{
    // clang-format off
    const Row rows[] = {
        {"the empty table's row makes the first line", {}, {0, 0}, "type:Jméno", {"Jméno="}, {0, 0}},
        {"a value typed first", {}, {0, 1}, "type:Novák", {"=Novák"}, {0, 1}},
        {"nothing typed makes no line", {}, {0, 0}, "type:", {}, {0, 0}},
        {"a subject never holds =", {"a=1"}, {0, 0}, "type:x=y=", {"xy=1"}, {0, 0}},
        {"a value may", {"a=1"}, {0, 1}, "type:=2", {"a==2"}, {0, 1}},
        {"a line without = stays while untouched", {"just text"}, {0, 1}, "type:", {"just text"}, {0, 1}},
        {"and gets one when typed into", {"just text"}, {0, 1}, "type:v", {"=v"}, {0, 1}},
        {"duplicate subjects are allowed", {"a=1"}, {0, 0}, "add|type:a|tab|type:2", {"a=1", "a=2"}, {1, 1}},
    };
    // clang-format on
    for (const Row& r : rows)
        check(r);
}

// Adding goes to the subject of the new line whatever the column was: from {1, 1} to {2, 0}.
// Deleting keeps the column and the row number, so the next line becomes current, unless the last
// line went; then the line above does. Row 0 cannot be deleted. Adding from an empty line leaves
// just one empty line, not two.
TEST(FieldTableRules, AddAndDeleteLine)
{
    // clang-format off
    const Row rows[] = {
        {"no line: add does nothing", {}, {0, 0}, "add", {}, {0, 0}},
        {"below the current line", {"a=1", "b=2", "c=3"}, {1, 1}, "add", {"a=1", "b=2", "=", "c=3"}, {2, 0}},
        {"at the end", {"a=1"}, {0, 0}, "add", {"a=1", "="}, {1, 0}},
        {"an empty line added to again moves down", {"a=1", "="}, {1, 0}, "add", {"a=1", "="}, {1, 0}},
        {"the first line is never deleted", {"a=1", "b=2", "c=3"}, {0, 0}, "delete", {"a=1", "b=2", "c=3"}, {0, 0}},
        {"nor the only one", {"a=1"}, {0, 0}, "delete", {"a=1"}, {0, 0}},
        {"the last line", {"a=1", "b=2"}, {1, 0}, "delete", {"a=1"}, {0, 0}},
        {"a middle line, the next current", {"a=1", "b=2", "c=3"}, {1, 1}, "delete", {"a=1", "c=3"}, {1, 1}},
        {"an added line deleted again", {"a=1", "b=2"}, {1, 0}, "add|delete", {"a=1", "b=2"}, {1, 0}},
        {"a middle one too", {"a=1", "b=2"}, {0, 0}, "add|delete", {"a=1", "b=2"}, {1, 0}},
        {"no line: delete does nothing", {}, {0, 0}, "delete", {}, {0, 0}},
    };
    // clang-format on
    for (const Row& r : rows)
        check(r);
}

// Leaving a row whose two cells are empty removes its line, and a target further down moves up by
// one. After "add" on row 0 of a=1, b=2, c=3 the empty line is row 1 and c=3 is row 3; a click on
// 3,1 removes row 1 and ends at {2, 1}. Text in either cell keeps the line, and moving between its
// two cells does not count as leaving.
TEST(FieldTableRules, AnEmptyLineLeftIsDropped)
{
    // clang-format off
    const Row rows[] = {
        {"up from an added line", {"a=1", "b=2"}, {0, 0}, "add|up", {"a=1", "b=2"}, {0, 0}},
        {"down from one: the row below moves up", {"a=1", "b=2"}, {0, 0}, "add|down", {"a=1", "b=2"}, {1, 0}},
        {"a click further down", {"a=1", "b=2", "c=3"}, {0, 0}, "add|click:3,1", {"a=1", "b=2", "c=3"}, {2, 1}},
        {"typed into, it stays", {"a=1", "b=2"}, {0, 0}, "add|type:c|down", {"a=1", "c=", "b=2"}, {2, 0}},
        {"a value typed keeps it too", {"a=1"}, {0, 0}, "add|tab|type:x|up", {"a=1", "=x"}, {0, 1}},
        {"moving within the row keeps it", {"a=1"}, {0, 0}, "add|tab|backtab", {"a=1", "="}, {1, 0}},
        {"typed and emptied again: dropped", {"a=1"}, {0, 0}, "add|type:x|type:|up", {"a=1"}, {0, 0}},
        {"a loaded empty line is dropped when left", {"=", "a=1"}, {0, 0}, "down", {"a=1"}, {0, 0}},
    };
    // clang-format on
    for (const Row& r : rows)
        check(r);
}

// Both keys need a subject in the current row before they make a new line. This is what stops a
// repeated down: the first appends "=" below a=1 and moves there, the second finds no subject and
// stays. Down keeps the column, so {1, 1} becomes {2, 1}, while insert makes the new line above
// current.
TEST(FieldTableRules, InsertAndDownOnTheLastLine)
{
    // clang-format off
    const Row rows[] = {
        {"insert above a named line", {"a=1", "=x"}, {0, 0}, "ins", {"=", "a=1", "=x"}, {0, 0}},
        {"left again, dropped", {"a=1", "=x"}, {0, 0}, "ins|down", {"a=1", "=x"}, {0, 0}},
        {"no subject: no insert", {"a=1", "=x"}, {1, 0}, "ins", {"a=1", "=x"}, {1, 0}},
        {"no subject: down on the last adds nothing", {"a=1", "=x"}, {1, 1}, "down", {"a=1", "=x"}, {1, 1}},
        {"down on the last named line appends", {"a=1", "b=2"}, {1, 1}, "down", {"a=1", "b=2", "="}, {2, 1}},
        {"but not twice", {"a=1"}, {0, 0}, "down|down", {"a=1", "="}, {1, 0}},
        {"down in the middle moves", {"a=1", "b=2"}, {0, 1}, "down", {"a=1", "b=2"}, {1, 1}},
        {"up on the first stays", {"a=1", "b=2"}, {0, 1}, "up", {"a=1", "b=2"}, {0, 1}},
        {"no line: neither key adds one", {}, {0, 0}, "ins|down", {}, {0, 0}},
    };
    // clang-format on
    for (const Row& r : rows)
        check(r);
}

// Esc puts back what the row held when it became current, in both cells, and leaves the current
// cell where it is. Rows left earlier keep their typing: x=1 stays while b=2 returns. After a
// delete the content to restore must be that of the row that moved up, c=3, not the deleted b=2.
TEST(FieldTableRules, EscRestoresTheRow)
{
    // clang-format off
    const Row rows[] = {
        {"both cells of the row", {"a=1", "b=2"}, {0, 0}, "type:xyz|tab|type:9|esc", {"a=1", "b=2"}, {0, 1}},
        {"only the current row", {"a=1", "b=2"}, {0, 0}, "type:x|down|type:y|esc", {"x=1", "b=2"}, {1, 0}},
        {"the empty table's new row goes again", {}, {0, 0}, "type:nový|tab|type:řádek|esc", {}, {0, 1}},
        {"an added line stays empty", {"a=1"}, {0, 0}, "add|type:x|esc", {"a=1", "="}, {1, 0}},
        {"after a delete, the row that took its place", {"a=1", "b=2", "c=3"}, {1, 0}, "delete|type:q|esc", {"a=1", "c=3"}, {1, 0}},
        {"nothing typed: nothing changes", {"a=1"}, {0, 1}, "esc", {"a=1"}, {0, 1}},
    };
    // clang-format on
    for (const Row& r : rows)
        check(r);
}

// Filling a table by keys alone never types over what is there.
TEST(FieldTableRules, TabAndEnterFillATable)
{
    // clang-format off
    const Row rows[] = {
        {"a new table by Tab and Enter", {}, {0, 0}, "type:Místo|tab|type:Praha|add|type:Rok|tab|type:1930", {"Místo=Praha", "Rok=1930"}, {1, 1}},
        {"Tab from the last cell adds a line", {"Země=Česko", "Rok=1912"}, {1, 1}, "tab|type:Autor", {"Země=Česko", "Rok=1912", "Autor="}, {2, 0}},
        {"five lines by Tab alone", {}, {0, 0}, "type:a|tab|type:1|tab|type:b|tab|type:2|tab|type:c|tab|type:3|tab|type:d|tab|type:4|tab|type:e|tab|type:5", {"a=1", "b=2", "c=3", "d=4", "e=5"}, {4, 1}},
        {"Tab on through an empty last line adds no second one", {"a=1", "="}, {1, 0}, "tab|tab", {"a=1", "="}, {1, 0}},
        {"the empty table: Tab stays in its one row", {}, {0, 1}, "tab", {}, {0, 0}},
        {"Tab goes from subject to value", {"a=1", "b=2"}, {0, 0}, "tab", {"a=1", "b=2"}, {0, 1}},
        {"and from a value to the next subject", {"a=1", "b=2"}, {0, 1}, "tab", {"a=1", "b=2"}, {1, 0}},
        {"Shift+Tab back", {"a=1", "b=2"}, {1, 0}, "backtab", {"a=1", "b=2"}, {0, 1}},
        {"Shift+Tab on the first cell stays", {"a=1", "b=2"}, {0, 0}, "backtab", {"a=1", "b=2"}, {0, 0}},
    };
    // clang-format on
    for (const Row& r : rows)
        check(r);
}

TEST(FieldTableRules, TabEnterAndOpeningPutTheCursorAfterTheText)
{
    // One table goes through all the steps, so their order matters. The clicks between them set
    // SelectText again, so that each CursorAtEnd expected afterwards has to come from the step
    // itself.
    FieldTable table;
    table.setLines({"a=1", "b=2"});
    // Checked before any step, so it covers the state right after loading.
    EXPECT_EQ(table.entry(), Entry::CursorAtEnd);
    const struct {
        const char* step;
        Entry entry;
    } rows[] = {{"click:1,1", Entry::SelectText}, {"up", Entry::SelectText},
                {"down", Entry::SelectText},      {"tab", Entry::CursorAtEnd},
                {"click:0,0", Entry::SelectText}, {"ins", Entry::CursorAtEnd},
                {"click:1,0", Entry::SelectText}, {"add", Entry::CursorAtEnd},
                {"click:0,1", Entry::SelectText}, {"esc", Entry::CursorAtEnd},
                {"click:0,1", Entry::SelectText}, {"backtab", Entry::CursorAtEnd}};
    for (const auto& r : rows) {
        run(table, QString::fromUtf8(r.step));
        EXPECT_EQ(table.entry(), r.entry) << r.step;
    }
}

// A view that follows the changes told keeps the same rows, whatever the steps.
TEST(FieldTableRules, TheChangesToldKeepAViewInStep)
{
    // Keeps its own copy of the rows, altered only by what the table reports, the way a view
    // would. Comparing the copy with the table after each step shows a change that was not told,
    // or was told with the wrong kind or row.
    class Mirror : public FieldTable::Observer {
    public:
        explicit Mirror(const FieldTable& table) : m_table(table) {}
        void aboutToChange(const FieldTable::Change& change) override
        {
            // Changes may not nest: each announcement has to be closed by its changed() before the
            // next one comes.
            EXPECT_FALSE(m_open);
            m_open = true;
            m_pending = change;
            // The copy still holds the old rows at this point, so a row to be removed or updated
            // has to exist in it. An inserted row may equal the size, which means appending.
            const bool existing = change.kind == FieldTable::Change::Remove ||
                                  change.kind == FieldTable::Change::Update;
            if (existing) {
                EXPECT_LT(change.row, rows.size());
            }
        }
        void changed(const FieldTable::Change& change) override
        {
            EXPECT_TRUE(m_open);
            EXPECT_EQ(change.kind, m_pending.kind);
            EXPECT_EQ(change.row, m_pending.row);
            m_open = false;
            switch (change.kind) {
            case FieldTable::Change::Reset:
                // A reset names no single row, so the copy is read afresh from the table, which
                // already holds its new content.
                rows.clear();
                for (int row = 0; row < m_table.rowCount(); ++row)
                    rows.append(m_table.cell(row, 0) + u'|' + m_table.cell(row, 1));
                return;
            case FieldTable::Change::Insert:
                // Only makes room; the text is filled in after the switch, by the same line that
                // serves an update.
                rows.insert(change.row, QString());
                break;
            case FieldTable::Change::Remove:
                // Returns without reading the table, since after removing the last row this number
                // is past its end.
                rows.removeAt(change.row);
                return;
            case FieldTable::Change::Update:
                break;
            }
            rows[change.row] = m_table.cell(change.row, 0) + u'|' + m_table.cell(change.row, 1);
        }
        QStringList rows;

    private:
        const FieldTable& m_table;
        bool m_open = false;
        // A placeholder until the first aboutToChange() overwrites it.
        FieldTable::Change m_pending{FieldTable::Change::Reset, 0};
    };

    FieldTable table;
    Mirror mirror(table);
    table.setObserver(&mirror);
    // Chosen to reach the edges too: "type:ž=" has an = that a subject drops, and "click:3,0"
    // often points past the last row.
    const QStringList steps{"type:x",  "type:",     "type:ž=",  "up",     "down",
                            "ins",     "esc",       "add",      "delete", "tab",
                            "backtab", "click:0,1", "click:3,0"};
    // The fixed seed gives the same steps on each run, so a failure can be repeated.
    QRandomGenerator random(52);
    for (int round = 0; round < 40; ++round) {
        // Even rounds start from a table without lines, odd ones from two lines, each replacing
        // whatever the previous round left behind.
        table.setLines(round % 2 ? QStringList{"a=1", "b=2"} : QStringList{});
        for (int i = 0; i < 100; ++i) {
            const QString step = steps[random.bounded(int(steps.size()))];
            run(table, step);
            // Stops the test at once on a mismatch, because the loop below indexes the copy by the
            // table's row count.
            ASSERT_EQ(mirror.rows.size(), table.rowCount()) << step.toStdString();
            for (int row = 0; row < table.rowCount(); ++row)
                ASSERT_EQ(mirror.rows[row], table.cell(row, 0) + u'|' + table.cell(row, 1));
            // Holds for a table without lines as well, so rowCount() has to be at least 1 there.
            ASSERT_LT(table.current().row, table.rowCount());
            // An empty line stands only where the user is.
            for (int row = 0; row < table.lines().size(); ++row) {
                // The loop runs over lines(), not rowCount(), as the one row of a table without
                // lines has no line to look at.
                if (row != table.current().row) {
                    ASSERT_NE(table.lines()[row], FieldTable::EmptyLine) << step.toStdString();
                }
            }
        }
    }
}

} // namespace
