#include "mainwindow/RecordList.h"

#include "widgets/ListKeys.h"
#include "widgets/ViewColours.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

RecordList::RecordList(RecordIndex& index, QWidget* parent) : QListWidget(parent), m_index(index)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    showFocusFrameClearly(this);
    // The selection's colours follow whether the focus is here (see initViewItemOption).
    connect(qApp, &QApplication::focusChanged, viewport(), qOverload<>(&QWidget::update));
    connect(this, &QListWidget::currentRowChanged, this, &RecordList::ListChange);
    connect(&m_index, &RecordIndex::reset, this, &RecordList::fill);
    connect(&m_index, &RecordIndex::removed, this, [this](int row) { delete takeItem(row); });
    connect(&m_index, &RecordIndex::inserted, this,
            [this](int row) { insertItem(row, m_index.nameAt(row)); });
    connect(&m_index, &RecordIndex::changed, this, &RecordList::afterReading);
    fill();
}

void RecordList::fill()
{
    QSignalBlocker block(this);
    clear();
    addItems(m_index.names());
}

void RecordList::follow()
{
    // Names are remembered, not rows, since records added or removed above shift the rows. If "B"
    // was in row 1 and the record before it goes, its position becomes 1 and row 0 is selected.
    const int selected = selectedRow();
    const QString selectedName = selected >= 0 ? m_index.nameAt(selected) : QString();
    executeDelayedItemsLayout(); // the item at the top as it is shown
    const QListWidgetItem* top = itemAt(0, 0);
    const QString topName = top ? m_index.nameAt(row(top)) : QString();
    m_following = true;
    m_index.reread();
    m_following = false;
    if (const int at = selectedName.isNull() ? 0 : m_index.positionOf(selectedName); at > 0)
        setCurrentRow(at - 1, QItemSelectionModel::ClearAndSelect);
    else if (selected >= 0)
        selectRow(-1);
    if (const int at = topName.isNull() ? 0 : m_index.positionOf(topName); at > 0) {
        // Rows may just have come or gone, so the items are laid out before scrolling. This
        // follows the selection, which may scroll the view itself.
        executeDelayedItemsLayout();
        scrollToItem(item(at - 1), QAbstractItemView::PositionAtTop);
    }
    ListChange();
}

void RecordList::afterReading()
{
    if (m_following)
        return;
    // A list read again has no selection.
    QSignalBlocker block(this);
    setCurrentRow(-1);
    // Called directly, as the blocked currentRowChanged cannot reach it.
    ListChange();
}

void RecordList::ListChange()
{
    setToolTip(QStringLiteral("Celkem %1 záznamů.").arg(count()));
}

int RecordList::selectedRow() const
{
    // The selection is asked, not the current row, which can exist without being selected.
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void RecordList::selectRow(int row)
{
    // A name not found arrives here as -1 and clears the selection.
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

void RecordList::keyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && !m_pressed.contains(event->key()))
        m_pressed.append(event->key());
    if (chooseFramedItem(this, event))
        return;
    QListWidget::keyPressEvent(event);
}

void RecordList::keyReleaseEvent(QKeyEvent* event)
{
    QListWidget::keyReleaseEvent(event);
    // A held key repeats its release; the record is opened once.
    if (!event->isAutoRepeat() && m_pressed.removeOne(event->key()))
        emit keyReleased(event->key());
}

void RecordList::focusOutEvent(QFocusEvent* event)
{
    m_pressed.clear(); // the release goes elsewhere
    QListWidget::focusOutEvent(event);
}

void RecordList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void RecordList::initViewItemOption(QStyleOptionViewItem* option) const
{
    QListWidget::initViewItemOption(option);
    paleSelectionWithoutFocus(this, option);
}

void RecordList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // As the field table: the new current record is reported as focused only while the list has
    // the focus, not when a command from the table or the text moves the list on.
    if (viewHasFocus(this))
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}
