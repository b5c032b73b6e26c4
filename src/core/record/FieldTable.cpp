/*
 * Keeps the user's place in a list of "subject=value" lines and carries out the editing steps on
 * it. A step changes the lines through insertLine, removeLine or replaceLine, which tell the
 * observer before and after; setLines, which swaps the whole list, does so itself. Whenever
 * another row becomes current, takeSnapshot must follow, since escape puts back what it stored.
 * insertLine and removeLine leave the current row alone, so their callers set it to suit the
 * shifted rows.
 */
#include "record/FieldTable.h"

#include "record/RecordFormat.h"

#include <algorithm>

void FieldTable::setLines(const QStringList& lines)
{
    aboutToChange(Change::Reset, 0);
    m_lines = lines;
    m_current = {};
    // Shown for another record, not entered by the user: the next key adds to the subject.
    m_entry = Entry::CursorAtEnd;
    takeSnapshot();
    changed(Change::Reset, 0);
}

QString FieldTable::cell(int row, int column) const
{
    if (row < 0 || row >= m_lines.size())
        return {};
    const TableLine line = splitTableLine(m_lines[row]);
    return column == 0 ? line.subject : line.value;
}

bool FieldTable::type(Cell cell, const QString& typed)
{
    if (cell.row < 0 || cell.row >= rowCount() || cell.column < 0 || cell.column > 1)
        return false;
    QString text = typed;
    if (cell.column == 0)
        text.remove(u'=');
    // Past the row check above, this holds only for the empty table, whose one shown row has no
    // line yet.
    if (cell.row >= m_lines.size()) {
        if (text.isEmpty())
            return false;
        insertLine(cell.row, cell.column == 0 ? text + u'=' : u'=' + text);
        return true;
    }
    if (FieldTable::cell(cell.row, cell.column) == text)
        return true; // an untouched cell leaves a line without "=" as it is
    const QString subject = cell.column == 0 ? text : FieldTable::cell(cell.row, 0);
    const QString value = cell.column == 1 ? text : FieldTable::cell(cell.row, 1);
    replaceLine(cell.row, subject + u'=' + value);
    return true;
}

void FieldTable::moveTo(Cell cell, Entry entry)
{
    cell.row = std::clamp(cell.row, 0, rowCount() - 1);
    cell.column = std::clamp(cell.column, 0, 1);
    m_entry = entry;
    // Within the same row the snapshot stays, so Esc still undoes edits made in both cells.
    if (cell.row == m_current.row) {
        m_current.column = cell.column;
        return;
    }
    const int left = m_current.row;
    const bool dropLeft = left < m_lines.size() && m_lines[left] == EmptyLine;
    // Removing the row left behind moves the rows below it up by one: going from an empty row 1 to
    // row 2 ends at row 1, where the old row 2 then stands.
    if (dropLeft && cell.row > left)
        --cell.row;
    m_current = cell;
    if (dropLeft)
        removeLine(left);
    takeSnapshot();
}

void FieldTable::up()
{
    if (m_current.row > 0)
        moveTo({m_current.row - 1, m_current.column});
}

void FieldTable::down()
{
    // This is -1 for an empty table, where neither branch applies.
    const int last = int(m_lines.size()) - 1;
    if (m_current.row < last) {
        moveTo({m_current.row + 1, m_current.column});
    } else if (m_current.row == last && lineHasSubject(last)) {
        insertLine(last + 1, EmptyLine);
        m_current.row = last + 1;
        m_entry = Entry::CursorAtEnd;
        takeSnapshot();
    }
}

void FieldTable::insertAbove()
{
    if (!lineHasSubject(m_current.row))
        return;
    insertLine(m_current.row, EmptyLine); // the current row is now the new line
    m_entry = Entry::CursorAtEnd;
    // Without a new snapshot, Esc would write the old line's text into the added one.
    takeSnapshot();
}

void FieldTable::escape()
{
    m_entry = Entry::CursorAtEnd;
    if (m_current.row >= m_lines.size())
        return;
    if (m_snapshotIsNew)
        removeLine(m_current.row);
    else
        replaceLine(m_current.row, m_snapshot);
}

void FieldTable::addLine()
{
    if (m_lines.isEmpty())
        return;
    const int below = m_current.row + 1;
    insertLine(below, EmptyLine);
    // moveTo drops the line being left if it is still "=", so adding below an empty row 1 leaves a
    // single empty row 1 rather than two.
    moveTo({below, 0}, Entry::CursorAtEnd);
}

void FieldTable::deleteLine()
{
    if (m_lines.size() <= 1 || m_current.row == 0 || m_current.row >= m_lines.size())
        return;
    const int row = m_current.row;
    // The row after the deleted one becomes current, or else the new last row: with three lines,
    // deleting row 2 gives min(2, 1) = 1.
    m_current.row = std::min(row, int(m_lines.size()) - 2);
    removeLine(row);
    m_entry = Entry::CursorAtEnd;
    takeSnapshot();
}

void FieldTable::tab(bool forward)
{
    const Cell at = m_current;
    if (forward && at.column == 0)
        moveTo({at.row, 1}, Entry::CursorAtEnd);
    else if (forward && at.row + 1 < rowCount())
        moveTo({at.row + 1, 0}, Entry::CursorAtEnd);
    else if (forward && m_lines.isEmpty())
        moveTo({at.row, 0}, Entry::CursorAtEnd); // the one row there is
    else if (forward)
        addLine();
    else if (at.column == 1)
        moveTo({at.row, 0}, Entry::CursorAtEnd);
    else if (at.row > 0)
        moveTo({at.row - 1, 1}, Entry::CursorAtEnd);
}

bool FieldTable::lineHasSubject(int row) const
{
    return !cell(row, 0).isEmpty();
}

void FieldTable::takeSnapshot()
{
    // The current row lies past the lines only in the empty table; escape then removes what was
    // typed instead of restoring text.
    m_snapshotIsNew = m_current.row >= m_lines.size();
    m_snapshot = m_snapshotIsNew ? QString() : m_lines[m_current.row];
}

void FieldTable::insertLine(int row, const QString& line)
{
    // The empty table's one row becomes the first line.
    const Change::Kind kind = m_lines.isEmpty() ? Change::Update : Change::Insert;
    aboutToChange(kind, row);
    m_lines.insert(row, line);
    changed(kind, row);
}

void FieldTable::removeLine(int row)
{
    // The only line leaves the empty row behind.
    const Change::Kind kind = m_lines.size() == 1 ? Change::Update : Change::Remove;
    aboutToChange(kind, row);
    m_lines.removeAt(row);
    changed(kind, row);
}

void FieldTable::replaceLine(int row, const QString& line)
{
    // Esc on an untouched row ends here, without telling the observer of a change.
    if (m_lines[row] == line)
        return;
    aboutToChange(Change::Update, row);
    m_lines[row] = line;
    changed(Change::Update, row);
}

void FieldTable::aboutToChange(Change::Kind kind, int row)
{
    if (m_observer)
        m_observer->aboutToChange({kind, row});
}

void FieldTable::changed(Change::Kind kind, int row)
{
    if (m_observer)
        m_observer->changed({kind, row});
}
