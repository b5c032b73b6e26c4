#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QTableView>

// The lines of a value list, "name=value" each, shown as a two-column table. A line without "="
// shows empty cells and stays as it is until one of its cells is edited.
class ValueListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines);
    void insertLine(int position, const QString& line);
    void deleteLine(int position);
    void setLine(int position, const QString& line);
    void setTitles(const QString& first, const QString& second);
    QString title(int column) const { return m_titles[column]; }

    static QString keyOf(const QString& line);
    static QString valueOf(const QString& line);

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
    QStringList m_lines;
    QString m_titles[2];
};

// The field table: a value-list editor whose cell editor is always shown.
class ValueListEditor : public QTableView {
    Q_OBJECT
public:
    explicit ValueListEditor(QWidget* parent = nullptr);

    ValueListModel* lines() const { return m_model; }
    // 1-based number of the current line, 0 when the table has none.
    int currentLine() const;
    void setCurrentLine(int line);
    void setTabInTable(bool on) { setTabKeyNavigation(on); }

    // Called by the cell editor for keys it receives.
    void editorKey(int key, const QString& text);
    void setActiveEditor(QWidget* editor) { m_editor = editor; }

signals:
    // A character key typed in the table, also while a cell is edited ("\r" for Enter).
    void keyTyped(const QString& text);
    // The first visible row or column changed.
    void topLeftChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void commitOpenEditor();
    void undoRowEdits();
    void openEditorLater();
    bool currentLineHasName() const;

    ValueListModel* m_model;
    QPointer<QWidget> m_editor;
    QString m_rowSnapshot;
    int m_snapshotRow = -1;
};
