#pragma once

#include <QCollator>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

// A record store is a folder of *.vmz files whose names are told apart without regard to case.
namespace RecordStore {

struct Entry {
    QString name;           // the record name shown in the list
    char extension[4] = {}; // ".vmz" as it is spelt on disk
    // The file name's bytes where they are no UTF-8 (a name copied from an old stick), which
    // the name shown cannot give back; empty for every other name.
    QByteArray rawName;
    // The archive's file name as it is on disk.
    QString fileName() const { return name + QLatin1String(extension, 4); }
    // The file name's bytes on disk.
    QByteArray diskName() const;
};

// The records of filesDir: plain, not hidden files whose extension is ".vmz" in any case, in the
// order of RecordOrder.
QVector<Entry> listRecords(const QString& filesDir);

// Only their file names as the folder holds them, undecoded: the quick look for a change.
std::vector<std::string> listRecordFileNames(const QString& filesDir);
// The record of a file name as the folder holds it.
Entry entryOf(std::string_view fileName);

// The order of the list: by the collation of the default locale without regard to case; names
// that it finds equal by their case-blind code points, then their code points. One comparison
// of two records gives what the sorting of the whole list gives them.
class RecordOrder {
public:
    RecordOrder();
    bool operator()(const Entry& a, const Entry& b) const;
    // The names alone by the collation, without regard to case: 0 for names the order puts
    // level, the spellings of one name in any case among them.
    int compareNames(const QString& a, const QString& b) const;
    // The collation key of a record's name: sorting many records by their keys, and the keys'
    // ties by level(), gives the order of the comparison above.
    QCollatorSortKey sortKey(const Entry& entry) const;
    static bool level(const Entry& a, const Entry& b);

private:
    QCollator m_collator;
    bool m_foldCase; // the C locale's collation compares code points, case and all
};

// The path of the file in dir whose name equals fileName without regard to case; the exact path
// when there is no such file. The exact spelling wins when it exists.
QString findFileIgnoringCase(const QString& dir, const QString& fileName);

bool existsIgnoringCase(const QString& dir, const QString& fileName);

// The paths of the record files in dir whose folder entries name that inode: read from the folder
// alone, no file asked.
QStringList recordFilesOfInode(const QString& dir, quint64 inode);

} // namespace RecordStore
