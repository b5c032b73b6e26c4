#include "mainwindow/RecordList.h"

#include <QKeyEvent>
#include <QMouseEvent>

RecordList::RecordList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, &RecordList::ListChange);
}

void RecordList::setDirectory(const QString& folder)
{
    m_folder = folder;
    reread();
}

void RecordList::reread()
{
    m_entries = RecordStore::listRecords(m_folder);
    QSignalBlocker block(this);
    clear();
    QStringList names;
    names.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        names.append(entry.name);
    addItems(names);
    setCurrentRow(-1);
    ListChange();
}

void RecordList::ListChange()
{
    setToolTip(QStringLiteral("Celkem %1 záznamů.").arg(count()));
}

QString RecordList::fileNameAt(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries[row].fileName() : QString();
}

int RecordList::positionOf(const QString& name) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

int RecordList::selectedRow() const
{
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void RecordList::selectRow(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

void RecordList::keyReleaseEvent(QKeyEvent* event)
{
    QListWidget::keyReleaseEvent(event);
    // A held key repeats its release; the record is opened once.
    if (!event->isAutoRepeat())
        emit keyReleased(event->key());
}

void RecordList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
