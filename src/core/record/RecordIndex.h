#pragma once

#include "record/RecordStore.h"
#include "record/SafeFile.h"

#include <QObject>
#include <QStringList>
#include <QVector>

#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_set>

// The records of the record folder, in the order of the list: what the list shows, what the
// search reads and what the list printout prints.
class RecordIndex : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Points the index at a folder (ending in '/') and reads it; reset() follows.
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    // Reads the folder again and takes in what changed there since, whoever changed it: removed()
    // and inserted() for each record, or reset() when much changed; then changed().
    void reread();

    // Whether files came or went in the folder since it was last read (its modification time).
    bool folderChanged() const;

    int count() const { return int(m_entries.size()); }
    // The archive's file name of record row, as it is on disk.
    QString fileNameAt(int row) const;
    QString nameAt(int row) const { return m_entries.value(row).name; }
    QStringList names() const;
    QStringList fileNames() const;
    // 1-based position of the record name, 0 when absent. The name spelt exactly wins; else the
    // first spelt in another case (a folder copied from elsewhere may hold both).
    int positionOf(const QString& name) const;

signals:
    // The list was read whole.
    void reset();
    // The record at row left the list; rows after it moved up.
    void removed(int row);
    // A record came into the list at row.
    void inserted(int row);
    // The reading is done.
    void changed();

private:
    // The row of a record that is in the list.
    int rowOf(const RecordStore::Entry& entry) const;
    // Fills m_fileNames from the records held, if it is not filled yet.
    void rememberFileNames();

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const
        {
            return std::hash<std::string_view>()(name);
        }
    };

    QString m_folder;
    // The folder as it was when last read: taken before the reading, so that a change during it
    // is seen the next time.
    FileStamp m_folderRead;
    QVector<RecordStore::Entry> m_entries;
    RecordStore::RecordOrder m_order; // the entries' order
    // The archives' file names as the folder held them at the last reading, undecoded; kept in
    // one arena, so that a large folder costs few allocations. Made after the start, when the
    // program waits for the user, or at the first reading again.
    std::pmr::monotonic_buffer_resource m_arena;
    std::pmr::unordered_set<std::pmr::string, NameHash, std::equal_to<>> m_fileNames{&m_arena};
    bool m_fileNamesKnown = false;
};
