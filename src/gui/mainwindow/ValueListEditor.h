#pragma once

#include "record/FieldTable.h"
#include "search/RecordSearch.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>

// The field table's lines shown as a two-column table: each row a line, its subject and value the
// cells. The rules of the user's steps are the table's own; this model only shows it.
class ValueListModel : public QAbstractTableModel, private FieldTable::Observer {
    Q_OBJECT
public:
    explicit ValueListModel(QObject* parent = nullptr);

    FieldTable& table() { return m_table; }
    const QStringList& lines() const { return m_table.lines(); }
    void setLines(const QStringList& lines) { m_table.setLines(lines); }
    void setTitles(const QString& first, const QString& second);
    QString title(int column) const { return m_titles[column]; }

    QModelIndex cellIndex(FieldTable::Cell cell) const { return index(cell.row, cell.column); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void stringsChanging();
    void stringsChanged();

private:
    void aboutToChange(const FieldTable::Change& change) override;
    void changed(const FieldTable::Change& change) override;

    FieldTable m_table;
    QString m_titles[2];
};

class QLineEdit;

// The field table: a value-list editor whose cell editor is always shown. What is typed into a
// cell reaches the lines when the cell is left or when commitPendingEdit() is called, so the
// editor the user types in is never rewritten under the cursor.
class ValueListEditor : public QTableView {
    Q_OBJECT
public:
    explicit ValueListEditor(QWidget* parent = nullptr);

    ValueListModel* lineModel() const { return m_model; }
    // Shows new lines; what the open cell editor held is dropped, not committed.
    void setLines(const QStringList& lines);
    // Puts what the open cell editor shows into the lines; the editor stays open.
    void commitPendingEdit();
    // 1-based number of the current line, 0 when the table has none.
    int currentLine() const;
    void setCurrentLine(int line);
    void setTabInTable(bool on) { setTabKeyNavigation(on); }

    // The line commands: "=" below the current line, and removing the current line.
    void insertLineBelowCurrent();
    void deleteCurrentLine();

    // Marks where a search found its query: for each cell (row, column), the stretches of its
    // text; the first marked row is scrolled into view. The marks are no part of the lines and
    // go with the next lines shown.
    using CellMatches = QHash<std::pair<int, int>, QList<TextRange>>;
    void showMatches(const CellMatches& matches);
    void clearMatches();
    const CellMatches& matches() const { return m_matches; }
    QList<TextRange> matchesAt(const QModelIndex& index) const;

    // Called by the cell delegate.
    void editorOpened(QLineEdit* editor, const QModelIndex& index);
    void editorKey(int key, const QString& text);
    void leaveByTab(bool forward);
    void moveByTab(bool forward);

signals:
    // A character key typed in the table, also while a cell is edited ("\r" for Enter).
    void keyTyped(const QString& text);
    // The text of a cell was changed by typing, pasting or deleting.
    void cellEdited();
    // The first visible row or column changed.
    void topLeftChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool editorIsOpen() const;
    void closePendingEdit();
    void fitValueColumn();
    // One step of the user's in the table: what is being typed reaches the lines first, and the
    // view shows where the step left the user.
    void step(const std::function<void(FieldTable&)>& what);
    void showCurrent();
    // Opens the current cell's editor as the table says the cell was entered, while the focus is
    // in the table.
    void openEditor(FieldTable::Entry entry);
    // Shows the marks of the cell being edited in its editor, which covers the cell.
    void markEditor();

    ValueListModel* m_model;
    QPointer<QLineEdit> m_editor;
    QPersistentModelIndex m_editorIndex;
    // The view is moving its current cell to the table's: no step of the user's.
    bool m_following = false;
    // The mouse went down on a cell whose editor was not open: the click enters the cell.
    bool m_clickEntersCell = false;
    CellMatches m_matches;
};
