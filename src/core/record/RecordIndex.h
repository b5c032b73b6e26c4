#pragma once

#include "record/RecordStore.h"

#include <QObject>
#include <QStringList>
#include <QVector>

// The records of the record folder, in the order of the list: what the list shows, what the
// search reads and what the list printout prints.
class RecordIndex : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Points the index at a folder (ending in '/') and reads it.
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    // Reads the folder again; changed() follows.
    void reread();

    int count() const { return int(m_entries.size()); }
    // The archive's file name of record row, as it is on disk.
    QString fileNameAt(int row) const;
    QStringList names() const;
    QStringList fileNames() const;
    // 1-based position of the record name, 0 when absent. The name spelt exactly wins; else the
    // first spelt in another case (a folder copied from elsewhere may hold both).
    int positionOf(const QString& name) const;

signals:
    void changed();

private:
    QString m_folder;
    QVector<RecordStore::Entry> m_entries;
};
