#pragma once

#include <QString>
#include <QStringList>

// The record's field table: its lines, "subject=value" each, the cell the user is in, and the
// rules of every step the user takes in it. A view shows the state and forwards the steps.
//
// An empty table still shows one row, to type the first line into; rows are counted as shown.
class FieldTable {
public:
    struct Cell {
        int row = 0;
        int column = 0; // 0 the subject, 1 the value
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // How the current cell was entered: with its text selected, so that typing replaces it (a
    // click, an arrow key), or with the cursor after its text, so that typing adds to it.
    enum class Entry { SelectText, CursorAtEnd };

    // A change of the rows shown, told before and after it is made so that a view keeps step.
    struct Change {
        enum Kind { Reset, Insert, Remove, Update } kind;
        int row = 0;
    };
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void aboutToChange(const Change& change) = 0;
        virtual void changed(const Change& change) = 0;
    };

    // The line an added row holds: neither subject nor value.
    static inline const QString EmptyLine = QStringLiteral("=");

    void setObserver(Observer* observer) { m_observer = observer; }

    const QStringList& lines() const { return m_lines; }
    // Shows new lines, the first subject current; nothing of the lines before is kept.
    void setLines(const QStringList& lines);
    int rowCount() const { return qMax(1, int(m_lines.size())); }
    // A cell's text; a line without "=" shows neither subject nor value.
    QString cell(int row, int column) const;

    Cell current() const { return m_current; }
    Entry entry() const { return m_entry; }

    // The user's steps.
    // The cell's text becomes text (a subject never holds "="); typed into the empty table's
    // row, it makes the first line. False when nothing can be typed there.
    bool type(Cell cell, const QString& text);
    // Another cell becomes current; a row left holding neither subject nor value is dropped.
    void moveTo(Cell cell, Entry entry = Entry::SelectText);
    void up();
    // Down on the last line appends a line after a named one only.
    void down();
    // Insert: a line above the current one, when the current line has a subject.
    void insertAbove();
    // Esc: the current row as it was when it became current; a row typed into the empty table
    // goes again.
    void escape();
    // Add line (the command and Enter): a line below the current one, its subject current.
    void addLine();
    // Delete line: never the first line, never the only one.
    void deleteLine();
    // Tab moves cell by cell; from the last cell it adds a line, never wrapping to the first.
    void tab(bool forward);

private:
    bool lineHasSubject(int row) const;
    void takeSnapshot();
    void insertLine(int row, const QString& line);
    void removeLine(int row);
    void replaceLine(int row, const QString& line);
    void aboutToChange(Change::Kind kind, int row);
    void changed(Change::Kind kind, int row);

    QStringList m_lines;
    Cell m_current;
    Entry m_entry = Entry::CursorAtEnd;
    // The current row as it was when it became current, for Esc; a row typed into the empty
    // table did not exist then.
    QString m_snapshot;
    bool m_snapshotIsNew = false;
    Observer* m_observer = nullptr;
};
