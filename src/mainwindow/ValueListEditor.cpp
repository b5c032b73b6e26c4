/*
 * Edits a list of "name=value" lines in a two-column table that reopens a cell editor when the
 * current cell changes or the focus returns. Typing goes from the cell editor through the delegate
 * into the model's setData, which rebuilds the whole line; the delegate also passes keys to the
 * table, which emits them as keyTyped. The model wraps changes to its lines in stringsChanging and
 * stringsChanged. It shows one row even without lines, so a row number must be checked against the
 * line count before use.
 */
#include "mainwindow/ValueListEditor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// The line a freshly added row holds: empty name and value.
const QString EmptyLine = QStringLiteral("=");

// Lets the table see Enter, Esc and every typed character while a cell is edited.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(ValueListEditor* table) : QStyledItemDelegate(table), m_table(table) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->setAcceptDrops(false); // dropped files belong to the window
        // The cell takes every keystroke at once, so a save or a print sees what is being typed.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // Emitting commitData needs a non-const delegate, but createEditor is const.
            // textEdited fires for typing and not for setText, so writing the model's value back
            // into the editor starts no loop.
            auto* self = const_cast<CellDelegate*>(this);
            connect(line, &QLineEdit::textEdited, self,
                    [self, line] { emit self->commitData(line); });
        }
        m_table->setActiveEditor(editor);
        return editor;
    }

protected:
    // Enter and Esc return true to keep them from the base filter, which would close the editor on
    // either key.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* editor = qobject_cast<QWidget*>(object);
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                emit commitData(editor);
                m_table->editorKey(key->key(), key->text());
                return true;
            case Qt::Key_Escape:
                m_table->editorKey(key->key(), key->text());
                return true;
            default:
                // The character is reported before the editor has taken it, so the model still
                // holds the old text when keyTyped is emitted.
                if (!key->text().isEmpty() && key->text().at(0).isPrint())
                    m_table->editorKey(key->key(), key->text());
                break;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    ValueListEditor* m_table;
};

} // namespace

void ValueListModel::setLines(const QStringList& lines)
{
    emit stringsChanging();
    beginResetModel();
    m_lines = lines;
    endResetModel();
    emit stringsChanged();
}

// The position runs from 0 to the line count, which appends. With an empty list it is ignored, and
// as rowCount stays 1, no row insertion may be announced.
void ValueListModel::insertLine(int position, const QString& line)
{
    emit stringsChanging();
    if (m_lines.isEmpty()) {
        // The table already shows one empty row; it becomes this line.
        m_lines.append(line);
        emit dataChanged(index(0, 0), index(0, 1));
    } else {
        beginInsertRows({}, position, position);
        m_lines.insert(position, line);
        endInsertRows();
    }
    emit stringsChanged();
}

void ValueListModel::deleteLine(int position)
{
    if (position < 0 || position >= m_lines.size())
        return;
    emit stringsChanging();
    // Removing the last line leaves rowCount at 1, so views are told of changed data instead of a
    // removed row.
    if (m_lines.size() == 1) {
        m_lines.clear();
        emit dataChanged(index(0, 0), index(0, 1));
    } else {
        beginRemoveRows({}, position, position);
        m_lines.removeAt(position);
        endRemoveRows();
    }
    emit stringsChanged();
}

void ValueListModel::setLine(int position, const QString& line)
{
    if (position < 0 || position >= m_lines.size() || m_lines[position] == line)
        return;
    emit stringsChanging();
    m_lines[position] = line;
    emit dataChanged(index(position, 0), index(position, 1));
    emit stringsChanged();
}

void ValueListModel::setTitles(const QString& first, const QString& second)
{
    m_titles[0] = first;
    m_titles[1] = second;
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

// The first "=" divides the line: "a=b=c" has the name "a" and the value "b=c".
QString ValueListModel::keyOf(const QString& line)
{
    const qsizetype at = line.indexOf(u'=');
    return at < 0 ? QString() : line.left(at);
}

QString ValueListModel::valueOf(const QString& line)
{
    const qsizetype at = line.indexOf(u'=');
    return at < 0 ? QString() : line.mid(at + 1);
}

int ValueListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // An empty table still shows one row to type the first line into.
    return qMax<int>(1, int(m_lines.size()));
}

int ValueListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ValueListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.row() >= m_lines.size())
        return QString();
    const QString& line = m_lines[index.row()];
    return index.column() == 0 ? keyOf(line) : valueOf(line);
}

bool ValueListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString text = value.toString();
    // Typing into the extra row of an empty list creates its first line: "x" gives "x=" in the
    // name column and "=x" in the value column. Empty text creates nothing.
    if (index.row() >= m_lines.size()) {
        if (text.isEmpty())
            return false;
        insertLine(int(m_lines.size()), index.column() == 0 ? text + u'=' : u'=' + text);
        return true;
    }
    const QString& line = m_lines[index.row()];
    if (data(index, Qt::EditRole).toString() == text)
        return true; // an untouched cell leaves a line without "=" as it is
    // The other half comes from the old line: "a=1" with the value "2" becomes "a=2". A line "abc"
    // has two empty halves, so the value "5" makes it "=5".
    const QString key = index.column() == 0 ? text : keyOf(line);
    const QString val = index.column() == 1 ? text : valueOf(line);
    setLine(index.row(), key + u'=' + val);
    return true;
}

Qt::ItemFlags ValueListModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant ValueListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
        return m_titles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

ValueListEditor::ValueListEditor(QWidget* parent)
    : QTableView(parent), m_model(new ValueListModel(this))
{
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    m_model->setTitles(QStringLiteral("Předmět"), QStringLiteral("Hodnota"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultSectionSize(173);
    horizontalHeader()->setHighlightSections(false);
    setColumnWidth(0, 167);
    setColumnWidth(1, 387);
    setTabKeyNavigation(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ValueListEditor::topLeftChanged);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &ValueListEditor::topLeftChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A snapshot of the old list must not be restored into the new one. Making the first cell
        // current then takes a fresh snapshot and asks for an editor.
        m_snapshotRow = -1;
        m_editor = nullptr; // the reset released it
        setCurrentIndex(m_model->index(0, 0));
    });
}

int ValueListEditor::currentLine() const
{
    // The extra row of an empty list has a valid index but no line behind it, so it counts as 0.
    if (m_model->lines().isEmpty())
        return 0;
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void ValueListEditor::setCurrentLine(int line)
{
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(m_model->index(line - 1, column));
}

bool ValueListEditor::currentLineHasName() const
{
    const int line = currentLine();
    return line > 0 && !ValueListModel::keyOf(m_model->lines().at(line - 1)).isEmpty();
}

void ValueListEditor::commitOpenEditor()
{
    // An editor the view released (its row went away) is hidden and no longer ours.
    if (m_editor && !m_editor->isHidden() && state() == EditingState) {
        // Committing comes first, because closeEditor clears m_editor.
        commitData(m_editor);
        closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    }
}

// Esc takes back the edits of the whole row: "a=1" typed over to "b=2" returns to "a=1". The open
// editor is closed without a commit, so its text cannot overwrite the restored line.
void ValueListEditor::undoRowEdits()
{
    const QModelIndex current = currentIndex();
    if (m_editor && !m_editor->isHidden() && state() == EditingState)
        closeEditor(m_editor, QAbstractItemDelegate::RevertModelCache);
    if (current.isValid() && current.row() == m_snapshotRow &&
        m_snapshotRow < m_model->lines().size())
        m_model->setLine(m_snapshotRow, m_rowSnapshot);
    openEditorLater();
}

void ValueListEditor::editorKey(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit keyTyped(QStringLiteral("\r"));
        break;
    case Qt::Key_Escape:
        undoRowEdits();
        emit keyTyped(QString(QChar(27)));
        break;
    default:
        emit keyTyped(text);
        break;
    }
}

void ValueListEditor::keyPressEvent(QKeyEvent* event)
{
    const int lineCount = int(m_model->lines().size());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        editorKey(event->key(), event->text());
        return;
    case Qt::Key_Insert:
        commitOpenEditor();
        if (currentLineHasName()) {
            const int at = currentLine() - 1;
            m_model->insertLine(at, EmptyLine);
            setCurrentLine(at + 1);
        }
        return;
    case Qt::Key_Down:
        commitOpenEditor();
        if (currentLine() == lineCount && lineCount > 0) {
            if (currentLineHasName()) {
                m_model->insertLine(lineCount, EmptyLine);
                setCurrentLine(lineCount + 1);
            }
            return;
        }
        break;
    default:
        if (!event->text().isEmpty() && event->text().at(0).isPrint())
            emit keyTyped(event->text());
        break;
    }
    QTableView::keyPressEvent(event);
}

void ValueListEditor::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (previous.isValid() && current.row() != previous.row()) {
        // The size test covers the extra row of an empty list. "a=" and "=x" are kept.
        const int left = previous.row();
        // A line left with neither name nor value is dropped, as soon as another row is current.
        if (left < m_model->lines().size() && m_model->lines().at(left) == EmptyLine)
            m_model->deleteLine(left);
    }
    // The index is read again because a deletion above shifts it: going from an empty row 2 to row
    // 3 ends at row 2.
    const QModelIndex now = currentIndex();
    if (now.isValid() &&
        (!previous.isValid() || previous.row() != current.row() || m_snapshotRow < 0)) {
        // Moving between the two cells of a row keeps the snapshot, so Esc undoes both.
        m_snapshotRow = now.row();
        m_rowSnapshot =
            now.row() < m_model->lines().size() ? m_model->lines().at(now.row()) : QString();
    }
    openEditorLater();
}

void ValueListEditor::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == m_editor)
        m_editor = nullptr;
    QTableView::closeEditor(editor, hint);
}

void ValueListEditor::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    openEditorLater();
}

void ValueListEditor::openEditorLater()
{
    // The editor opens from the event loop, after the running change of cell has finished. Focus,
    // index and state are tested at that time; once one queued call has opened the editor, the
    // others find EditingState and do nothing.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && currentIndex().isValid() && state() != EditingState)
            edit(currentIndex());
    });
}
