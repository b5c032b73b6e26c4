#include "mainwindow/ValueListEditor.h"

#include "record/RecordFormat.h"
#include "widgets/ViewColours.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A subject never holds "=": typed or pasted, the sign is left out.
class SubjectValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override
    {
        const qsizetype before = input.left(position).count(u'=');
        if (before > 0 || input.contains(u'=')) {
            input.remove(u'=');
            position -= int(before);
        }
        return Acceptable;
    }
};

// Makes the cell editors and passes Enter, Esc, TAB and typed characters to the table.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(ValueListEditor* table) : QStyledItemDelegate(table), m_table(table) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setMaxLength(std::numeric_limits<int>::max()); // cells hold any length
        editor->setAcceptDrops(false);                         // dropped files belong to the window
        if (index.column() == 0)
            editor->setValidator(new SubjectValidator(editor));
        Q_UNUSED(option);
        m_table->editorOpened(editor, index);
        return editor;
    }

    // An editor that already shows the value keeps its cursor and selection.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        const QString value = index.data(Qt::EditRole).toString();
        if (line && line->text() != value)
            line->setText(value);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            model->setData(index, line->text(), Qt::EditRole);
    }

    // A cell with search matches: its text drawn as the style places it, over the marks.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const QList<TextRange> matches = m_table->matchesAt(index);
        if (matches.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget* widget = cell.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget)
                                   .adjusted(margin, 0, -margin, 0);
        const QString text = cell.text;
        cell.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

        const MatchColours colours = matchColours(cell.palette);
        QTextCharFormat marked;
        marked.setBackground(colours.fill);
        marked.setForeground(colours.text);
        QList<QTextLayout::FormatRange> formats;
        for (const TextRange& match : matches)
            formats.append({int(match.start), int(match.length), marked});
        QTextLayout layout(text, cell.font);
        QTextOption noWrap(cell.displayAlignment);
        noWrap.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(noWrap);
        layout.setFormats(formats);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(textRect.width());
        layout.endLayout();
        const QPalette::ColorGroup group =
            !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                  : QPalette::Inactive;
        painter->save();
        painter->setClipRect(textRect, Qt::IntersectClip);
        painter->setPen(cell.palette.color(group, (cell.state & QStyle::State_Selected)
                                                      ? QPalette::HighlightedText
                                                      : QPalette::Text));
        const qreal top = textRect.top() + (textRect.height() - line.height()) / 2;
        layout.draw(painter, QPointF(textRect.left(), top));
        painter->restore();
    }

protected:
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
            case Qt::Key_Tab:
            case Qt::Key_Backtab: {
                const bool forward =
                    key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                if (m_table->tabKeyNavigation())
                    m_table->moveByTab(forward);
                else
                    m_table->leaveByTab(forward);
                return true;
            }
            default:
                if (!key->text().isEmpty() &&
                    (key->text().at(0).isPrint() || key->key() == Qt::Key_Backspace))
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

ValueListModel::ValueListModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_table.setObserver(this);
}

void ValueListModel::aboutToChange(const FieldTable::Change& change)
{
    emit stringsChanging();
    switch (change.kind) {
    case FieldTable::Change::Reset:
        beginResetModel();
        break;
    case FieldTable::Change::Insert:
        beginInsertRows({}, change.row, change.row);
        break;
    case FieldTable::Change::Remove:
        beginRemoveRows({}, change.row, change.row);
        break;
    case FieldTable::Change::Update:
        break;
    }
}

void ValueListModel::changed(const FieldTable::Change& change)
{
    switch (change.kind) {
    case FieldTable::Change::Reset:
        endResetModel();
        break;
    case FieldTable::Change::Insert:
        endInsertRows();
        break;
    case FieldTable::Change::Remove:
        endRemoveRows();
        break;
    case FieldTable::Change::Update:
        emit dataChanged(index(change.row, 0), index(change.row, 1));
        break;
    }
    emit stringsChanged();
}

void ValueListModel::setTitles(const QString& first, const QString& second)
{
    m_titles[0] = first;
    m_titles[1] = second;
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

int ValueListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_table.rowCount();
}

int ValueListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ValueListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_table.cell(index.row(), index.column());
}

bool ValueListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    return m_table.type({index.row(), index.column()}, value.toString());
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
    // The editor follows the current cell, opened by each step as the step entered the cell;
    // Qt's delayed edit on clicking the current cell would swallow what is typed right after.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::EditKeyPressed);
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
    // The selection's colours follow whether the focus is here, in a cell editor included.
    connect(qApp, &QApplication::focusChanged, viewport(), qOverload<>(&QWidget::update));

    // The value takes the width the subject leaves, so that the subjects stay in view.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == 0)
            fitValueColumn();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ValueListEditor::topLeftChanged);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &ValueListEditor::topLeftChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_matches.clear();  // they were the lines before
        m_editor = nullptr; // the reset released it
        // A cell opens only while the focus is in the table: a record opened from another
        // control leaves the focus there.
        showCurrent();
    });
}

void ValueListEditor::showMatches(const CellMatches& matches)
{
    m_matches = matches;
    markEditor();
    viewport()->update();
    if (matches.isEmpty())
        return;
    // The first match in the order of the lines, its row scrolled into view.
    const auto first = std::min_element(matches.keyBegin(), matches.keyEnd());
    executeDelayedItemsLayout(); // the rows of lines just shown are placed
    scrollTo(m_model->index(first->first, first->second));
}

void ValueListEditor::clearMatches()
{
    if (m_matches.isEmpty())
        return;
    m_matches.clear();
    markEditor();
    viewport()->update();
}

QList<TextRange> ValueListEditor::matchesAt(const QModelIndex& index) const
{
    return m_matches.value({index.row(), index.column()});
}

void ValueListEditor::markEditor()
{
    if (!editorIsOpen())
        return;
    // The marks of a cell editor are those an input method gives the text it is composing;
    // they are drawn under the text and change nothing in it. They are placed from the cursor.
    const MatchColours colours = matchColours(palette());
    QTextCharFormat marked;
    marked.setBackground(colours.fill);
    marked.setForeground(colours.text);
    QList<QInputMethodEvent::Attribute> marks;
    const int cursor = m_editor->cursorPosition();
    for (const TextRange& match : matchesAt(m_editorIndex))
        marks.append(
            {QInputMethodEvent::TextFormat, int(match.start) - cursor, int(match.length), marked});
    QInputMethodEvent event(QString(), marks);
    QCoreApplication::sendEvent(m_editor, &event);
}

void ValueListEditor::fitValueColumn()
{
    // A hidden table has no width of its own: it keeps the width given until it shows.
    if (!isVisible())
        return;
    const int left = viewport()->width() - columnWidth(0);
    setColumnWidth(1, std::max(horizontalHeader()->minimumSectionSize(), left));
}

void ValueListEditor::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitValueColumn();
}

void ValueListEditor::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    fitValueColumn();
}

void ValueListEditor::changeEvent(QEvent* event)
{
    // The rows follow the window's font.
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QTableView::changeEvent(event);
}

void ValueListEditor::editorOpened(QLineEdit* editor, const QModelIndex& index)
{
    m_editor = editor;
    m_editorIndex = index;
    // Spoken as the column it edits, a value with the subject of its line: moving through the
    // cells, a screen reader says what each value is.
    QString name =
        m_model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
    const QString subject = m_model->index(index.row(), 0).data().toString();
    if (index.column() == 1 && !subject.isEmpty())
        name += QStringLiteral(" (%1)").arg(subject);
    editor->setAccessibleName(name);
    editor->setAccessibleDescription(accessibleDescription()); // the record it belongs to
    connect(editor, &QLineEdit::textEdited, this, &ValueListEditor::cellEdited);
    if (m_matches.contains({index.row(), index.column()}))
        QTimer::singleShot(0, this, [this, editor] {
            if (editor == m_editor)
                markEditor(); // once the editor holds the cell's text
        });
}

bool ValueListEditor::editorIsOpen() const
{
    // An editor the view released (its row went away) is hidden and no longer ours.
    return m_editor && !m_editor->isHidden() && m_editorIndex.isValid();
}

void ValueListEditor::commitPendingEdit()
{
    if (editorIsOpen())
        itemDelegate()->setModelData(m_editor, m_model, m_editorIndex);
}

void ValueListEditor::setLines(const QStringList& lines)
{
    // Closed here, the editor hands its focus back to the table. Released by the model's reset
    // while focused, it would pass the focus on with a TAB, opening a new editor during the
    // reset that the view then forgets: typing would go into a cell that nothing saves.
    const QScopedValueRollback following(m_following, true);
    if (editorIsOpen())
        closeEditor(m_editor, QAbstractItemDelegate::RevertModelCache);
    if (state() == EditingState)
        setState(NoState);
    m_model->setLines(lines);
}

void ValueListEditor::closePendingEdit()
{
    const QScopedValueRollback following(m_following, true);
    if (editorIsOpen()) {
        commitPendingEdit();
        closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    }
    // A view whose editor went away with its row would refuse every later edit.
    if (state() == EditingState)
        setState(NoState);
}

int ValueListEditor::currentLine() const
{
    if (m_model->lines().isEmpty())
        return 0;
    return m_model->table().current().row + 1;
}

void ValueListEditor::setCurrentLine(int line)
{
    step([line](FieldTable& table) { table.moveTo({line - 1, table.current().column}); });
}

void ValueListEditor::insertLineBelowCurrent()
{
    step([](FieldTable& table) { table.addLine(); });
}

void ValueListEditor::deleteCurrentLine()
{
    step([](FieldTable& table) { table.deleteLine(); });
}

void ValueListEditor::moveByTab(bool forward)
{
    step([forward](FieldTable& table) { table.tab(forward); });
}

void ValueListEditor::step(const std::function<void(FieldTable&)>& what)
{
    commitPendingEdit();
    {
        const QScopedValueRollback following(m_following, true);
        what(m_model->table());
    }
    showCurrent();
}

void ValueListEditor::showCurrent()
{
    const QModelIndex current = m_model->cellIndex(m_model->table().current());
    if (currentIndex() != current) {
        const QScopedValueRollback following(m_following, true);
        setCurrentIndex(current);
    }
    openEditor(m_model->table().entry());
}

void ValueListEditor::openEditor(FieldTable::Entry entry)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !viewHasFocus(this))
        return;
    if (!editorIsOpen() || m_editorIndex != current) {
        closePendingEdit();
        const QScopedValueRollback following(m_following, true);
        edit(current);
    }
    if (!editorIsOpen())
        return;
    if (entry == FieldTable::Entry::SelectText) {
        m_editor->selectAll();
    } else {
        m_editor->deselect();
        m_editor->end(false);
    }
}

void ValueListEditor::editorKey(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit keyTyped(QStringLiteral("\r"));
        break;
    case Qt::Key_Escape:
        // What the editor holds is dropped, not committed: the row goes back as it was.
        if (editorIsOpen()) {
            const QScopedValueRollback following(m_following, true);
            closeEditor(m_editor, QAbstractItemDelegate::RevertModelCache);
        }
        step([](FieldTable& table) { table.escape(); });
        emit keyTyped(QString(QChar(27)));
        break;
    default:
        emit keyTyped(text);
        break;
    }
}

void ValueListEditor::leaveByTab(bool forward)
{
    closePendingEdit();
    setFocus(Qt::TabFocusReason);
    QAbstractScrollArea::focusNextPrevChild(forward);
}

void ValueListEditor::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitPendingEdit(); // the first line of an empty table may be in the editor still
        editorKey(event->key(), event->text());
        return;
    case Qt::Key_Escape:
        editorKey(event->key(), event->text());
        return;
    case Qt::Key_Insert:
        step([](FieldTable& table) { table.insertAbove(); });
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (plain) {
            const bool down = event->key() == Qt::Key_Down;
            step([down](FieldTable& table) { down ? table.down() : table.up(); });
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Reached only with TAB navigation on: the view's own wraps to the first cell.
        moveByTab(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    default:
        if (!event->text().isEmpty() && event->text().at(0).isPrint())
            emit keyTyped(event->text());
        break;
    }
    QTableView::keyPressEvent(event);
}

void ValueListEditor::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    const bool following = m_following;
    {
        // The previous cell's editor, closed here, gives the focus back to the view.
        const QScopedValueRollback closing(m_following, true);
        // Qt's table tells a screen reader that its new current cell has the focus, even while
        // the focus is in another control (a record opened from the list or the text): the
        // reader would leave that control for the table. The item view's own handler does all
        // the rest.
        if (viewHasFocus(this))
            QTableView::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
    if (following || !current.isValid())
        return;
    // Moved by the mouse or by the view's own keys: a step of the user's.
    const FieldTable::Cell cell{current.row(), current.column()};
    step([cell](FieldTable& table) { table.moveTo(cell); });
}

void ValueListEditor::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == m_editor)
        m_editor = nullptr;
    QTableView::closeEditor(editor, hint);
}

void ValueListEditor::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    m_clickEntersCell = !(editorIsOpen() && m_editorIndex == pressed);
    QTableView::mousePressEvent(event);
}

void ValueListEditor::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    const QModelIndex clicked = indexAt(at);
    if (event->button() != Qt::LeftButton || !clicked.isValid() || clicked != currentIndex())
        return;
    if (!editorIsOpen() || m_editorIndex != clicked) {
        closePendingEdit();
        edit(clicked);
    }
    if (!editorIsOpen())
        return;
    // A click that enters a cell selects its text, so that typing replaces it, as in any grid;
    // a click into the cell being edited puts the cursor where the user clicked.
    if (m_clickEntersCell) {
        m_editor->selectAll();
    } else {
        m_editor->deselect();
        m_editor->setCursorPosition(m_editor->cursorPositionAt(m_editor->mapFrom(viewport(), at)));
    }
}

void ValueListEditor::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // The mouse enters the cell it clicks. Focus given back (a dialog or a menu closed) or
    // arriving by Tab is no entering of the cell: it opens as it was, for the next key to add to.
    if (!m_following && event->reason() != Qt::MouseFocusReason)
        openEditor(FieldTable::Entry::CursorAtEnd);
}

void ValueListEditor::initViewItemOption(QStyleOptionViewItem* option) const
{
    QTableView::initViewItemOption(option);
    paleSelectionWithoutFocus(this, option);
}
