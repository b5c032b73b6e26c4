#pragma once

#include "store/RecordStore.h"

#include <QListWidget>

// The record list: the archives of the record folder by name, one selection, a single click only
// selects. Key releases are reported so that the window can act on Enter and Delete.
class RecordList : public QListWidget {
    Q_OBJECT
public:
    explicit RecordList(QWidget* parent = nullptr);

    // Points the list at a folder and reads it.
    void setDirectory(const QString& folder);
    void reread();
    QString directory() const { return m_folder; }

    // The archive's file name of item row, as it is on disk.
    QString fileNameAt(int row) const;
    // 1-based position of the record name (compared without regard to case), 0 when absent.
    int positionOf(const QString& name) const;
    int selectedRow() const;
    void selectRow(int row);

signals:
    void keyReleased(int key);
    // A double click anywhere on the list, on an item or not.
    void doubleClicked();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ListChange();

    QString m_folder;
    QVector<RecordStore::Entry> m_entries;
};
